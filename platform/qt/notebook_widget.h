// The notebook control on Qt: pages in order, each with a tab text, a status line text and a
// page window; major tabs in a column on the right, the minor tabs of the current major section
// along the bottom, the status line and the two page buttons below the page area.
//
// A major page (BKA_MAJOR) opens a section; the minor pages (BKA_MINOR) after it belong to that
// section and have tabs only while it is shown. The major page itself has no minor tab, so on
// it no minor tab is drawn as current. Texts arrive converted (Unicode, "&" mnemonics).
#pragma once

#include <QPointer>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <vector>

#include "platform/pmtypes.h"

class QLabel;
class QStackedWidget;
class QToolButton;

namespace pmqt {

// A tab bar whose tabs have one size and horizontal text whatever the side, and whose "current"
// tab may be none: the notebook decides what is drawn as selected.
class NotebookTabBar : public QTabBar {
public:
    explicit NotebookTabBar(QWidget *parent);
    void SetTabSize(QSize size);
    // The size set, grown where a tab's text in the bar's font would not fit into it.
    QSize TabSize() const;
    // The tab drawn as selected; -1 for none.
    void SetShownTab(int index);
    // Called with the tab index when a tab is clicked, chosen by its mnemonic or by the keyboard.
    std::function<void(int)> onActivated;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QSize size_ {120, 25};
    int shown_ = -1;
};

class NotebookWidget : public QWidget {
public:
    explicit NotebookWidget(QWidget *parent);

    // BKM_INSERTPAGE: order BKA_FIRST, BKA_LAST (or BKA_END), BKA_NEXT or BKA_PREV relative to
    // page `after`. Returns the new page id, 0 when `after` is needed and unknown.
    ULONG InsertPage(ULONG after, USHORT style, USHORT order);
    bool SetTabText(ULONG page, const QString &text);
    bool SetStatusText(ULONG page, const QString &text);
    // Attaches the page window (reparented into the page area, sized to it); null detaches.
    bool SetPageWidget(ULONG page, QWidget *widget);
    QWidget *PageWidget(ULONG page) const;
    bool TurnToPage(ULONG page);
    ULONG CurrentPage() const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    QString TabText(ULONG page) const;
    QString StatusText(ULONG page) const;
    // The status line as shown now.
    QString ShownStatusText() const;
    // BKA_MAJORTAB, BKA_MINORTAB, BKA_PAGEBUTTON in pixels.
    bool SetDimensions(USHORT which, int width, int height);
    void SetPageColor(const QColor &color);
    // The page at order BKA_FIRST, BKA_LAST, BKA_TOP (shown now), or BKA_NEXT / BKA_PREV of
    // page; 0 when there is none.
    ULONG QueryPageId(ULONG page, USHORT order) const;
    USHORT PageStyle(ULONG page) const;
    // Removes a page; its widget is detached (not deleted).
    bool DeletePage(ULONG page);
    // Removes every page; the page widgets are detached (not deleted).
    void DeleteAllPages();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct Page {
        ULONG id;
        USHORT style;
        QString tab;
        QString status;
        QPointer<QWidget> widget; // cleared when the page window is destroyed
    };
    int IndexOf(ULONG page) const;
    int SectionOf(int index) const; // index of the section's major page, -1 when none
    void ShowIndex(int index);
    void RebuildMajorTabs();
    void RebuildMinorTabs();
    void Layout();

    std::vector<Page> pages_;
    ULONG nextId_ = 1;
    int current_ = -1;
    int minorSection_ = -2;       // section whose minor tabs are in the bar
    std::vector<int> majorPages_; // page index per major tab
    std::vector<int> minorPages_; // page index per minor tab
    QSize majorSize_ {120, 25};
    QSize minorSize_ {150, 25};
    QSize buttonSize_ {30, 20};

    QStackedWidget *stack_;
    QWidget *empty_;
    NotebookTabBar *majorBar_;
    NotebookTabBar *minorBar_;
    QLabel *status_;
    QToolButton *previous_;
    QToolButton *next_;
};

} // namespace pmqt
