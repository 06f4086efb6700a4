/*
 * Keeps an ordered list of pages and shows one of them in a stack, with tab bars for major and
 * minor pages, a status line and two page buttons. Callers name pages by id, which IndexOf turns
 * into a position in pages_; the private methods work on positions. Tab clicks, page buttons and
 * calls that turn or change the shown page end in ShowIndex, which sets current_ and brings the
 * widgets into line with it. Inserting or deleting a page shifts positions, so RebuildMajorTabs
 * must run and minorSection_ must be set to -2 before ShowIndex.
 */
#include "platform/qt/notebook_widget.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

#include "platform/pmwinconst.h"

namespace pmqt {

// ---- Tab bar ---------------------------------------------------------------------------------

NotebookTabBar::NotebookTabBar(QWidget *parent) : QTabBar(parent)
{
    setDrawBase(false);
    // Tabs keep the size from tabSizeHint instead of being stretched over the bar's whole length.
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // QTabBar sends no currentChanged for a click on the tab it already holds as current, yet that
    // tab may be drawn as not selected, so clicks are heard as well. A click beside the tabs
    // arrives as -1.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && onActivated)
            onActivated(index);
    });
    // Catches changes made by the keyboard. After a click that onActivated has already answered
    // through SetShownTab, the index is set and no second change follows.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && onActivated)
            onActivated(index);
    });
}

void NotebookTabBar::SetTabSize(QSize size)
{
    size_ = size;
    updateGeometry();
    update();
}

// Keeps QTabBar's own current index in step, so that keyboard moves start from the shown tab. With
// -1 QTabBar retains its old current tab and only the drawing shows none.
void NotebookTabBar::SetShownTab(int index)
{
    shown_ = index;
    if (index >= 0 && index != currentIndex()) {
        // Without the blocker currentChanged would call onActivated, and the notebook would enter
        // ShowIndex again while still inside it.
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    update();
}

// With size_ 120x25, a text of 130x16 asks for 142x22 with its padding, and all tabs become
// 142x25: width and height grow separately, and the widest text sets the size for the whole bar.
QSize NotebookTabBar::TabSize() const
{
    constexpr int kPaddingX = 12, kPaddingY = 6;
    QSize size = size_;
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < count(); ++i) {
        const QSize text = metrics.size(Qt::TextShowMnemonic, tabText(i));
        size = size.expandedTo(text + QSize(kPaddingX, kPaddingY));
    }
    return size;
}

// The hint's width is the bar's thickness on a vertical side, the tab's length on a horizontal
// one; either way every tab has the one size with horizontal text.
QSize NotebookTabBar::tabSizeHint(int) const { return TabSize(); }
QSize NotebookTabBar::minimumTabSizeHint(int) const { return TabSize(); }

// Draws only the tab shapes through the style and the texts directly, because a style turns the
// text of a tab on a vertical side.
void NotebookTabBar::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // initStyleOption marks QTabBar's current tab as selected; shown_ overrides that, so -1
        // leaves no tab selected.
        if (i == shown_)
            option.state |= QStyle::State_Selected;
        else
            option.state &= ~QStyle::State_Selected;
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.drawItemText(tabRect(i), Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
            isTabEnabled(i), tabText(i), QPalette::WindowText);
    }
}

// The base class runs first, so currentIndex() is already the tab of the mnemonic. If that also
// sent currentChanged, onActivated runs twice with the same index, which only repeats ShowIndex
// for the same page.
bool NotebookTabBar::event(QEvent *event)
{
    const bool handled = QTabBar::event(event);
    // A mnemonic chooses its tab even when that tab is already the bar's current one.
    if (event->type() == QEvent::Shortcut && currentIndex() >= 0 && onActivated)
        onActivated(currentIndex());
    return handled;
}

// ---- Notebook ----------------------------------------------------------------------------------

NotebookWidget::NotebookWidget(QWidget *parent)
    : QWidget(parent), stack_(new QStackedWidget(this)), empty_(new QWidget),
      majorBar_(new NotebookTabBar(this)), minorBar_(new NotebookTabBar(this)),
      status_(new QLabel(this)), previous_(new QToolButton(this)), next_(new QToolButton(this))
{
    stack_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    stack_->setAutoFillBackground(true);
    // Shown when there is no page or the current page has no widget. addWidget gives the stack
    // ownership of it.
    stack_->addWidget(empty_);
    majorBar_->setShape(QTabBar::RoundedEast);
    minorBar_->setShape(QTabBar::RoundedSouth);
    majorBar_->SetTabSize(majorSize_);
    minorBar_->SetTabSize(minorSize_);
    previous_->setArrowType(Qt::LeftArrow);
    next_->setArrowType(Qt::RightArrow);
    // A click on a page button must not take the keyboard focus away from the page's controls.
    previous_->setFocusPolicy(Qt::NoFocus);
    next_->setFocusPolicy(Qt::NoFocus);
    // A tab number is a place in majorPages_, not in pages_. The bound check matters if the bar
    // ever holds more tabs than the list.
    majorBar_->onActivated = [this](int tab) {
        if (tab < static_cast<int>(majorPages_.size()))
            ShowIndex(majorPages_[tab]);
    };
    minorBar_->onActivated = [this](int tab) {
        if (tab < static_cast<int>(minorPages_.size()))
            ShowIndex(minorPages_[tab]);
    };
    connect(previous_, &QToolButton::clicked, this, [this] {
        if (current_ > 0)
            ShowIndex(current_ - 1);
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        if (current_ + 1 < PageCount())
            ShowIndex(current_ + 1);
    });
    Layout();
    ShowIndex(-1);
}

// Linear search by id. Ids are handed out from 1, so the 0 that CurrentPage returns for "no page"
// finds nothing.
int NotebookWidget::IndexOf(ULONG page) const
{
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[i].id == page)
            return i;
    return -1;
}

// Walks back from index, starting with the page itself, so a major page is its own section. Pages
// before the first major page, and index -1, give -1.
int NotebookWidget::SectionOf(int index) const
{
    for (int i = index; i >= 0; --i)
        if (pages_[i].style & BKA_MAJOR)
            return i;
    return -1;
}

// Position flags are tested in a fixed order, so BKA_FIRST wins over the others; `after` is read
// only for BKA_NEXT and BKA_PREV. With the reference page at 2, BKA_NEXT inserts at 3, while
// BKA_PREV inserts at 2 and pushes the reference to 3.
ULONG NotebookWidget::InsertPage(ULONG after, USHORT style, USHORT order)
{
    int at;
    if (order & BKA_FIRST) {
        at = 0;
    } else if (order & (BKA_LAST | BKA_END)) {
        at = PageCount();
    } else if (order & (BKA_NEXT | BKA_PREV)) {
        const int ref = IndexOf(after);
        if (ref < 0)
            return 0;
        at = (order & BKA_NEXT) ? ref + 1 : ref;
    } else {
        return 0;
    }
    const ULONG id = nextId_++;
    // Remembered as an id, because the insertion may shift the position held in current_.
    const ULONG shown = CurrentPage();
    pages_.insert(pages_.begin() + at, Page {id, style, QString(), QString(), nullptr});
    RebuildMajorTabs();
    // No section has the number -2 (SectionOf gives -1 or more), so RebuildMinorTabs cannot take
    // its early return.
    minorSection_ = -2;
    // The first page is shown as soon as it exists; later insertions keep the page shown.
    ShowIndex(shown ? IndexOf(shown) : 0);
    return id;
}

bool NotebookWidget::SetTabText(ULONG page, const QString &text)
{
    const int i = IndexOf(page);
    if (i < 0)
        return false;
    pages_[i].tab = text;
    RebuildMajorTabs();
    // The section stays the same when only a text changes, so the minor bar would otherwise keep
    // the old text.
    minorSection_ = -2;
    ShowIndex(current_);
    return true;
}

bool NotebookWidget::SetStatusText(ULONG page, const QString &text)
{
    const int i = IndexOf(page);
    if (i < 0)
        return false;
    pages_[i].status = text;
    if (i == current_)
        ShowIndex(current_);
    return true;
}

bool NotebookWidget::SetPageWidget(ULONG page, QWidget *widget)
{
    const int i = IndexOf(page);
    if (i < 0)
        return false;
    // Taking a widget out of the stack leaves it a child of the stack, so it is hidden explicitly
    // and still dies with the stack unless it is given another parent.
    if (pages_[i].widget && pages_[i].widget != widget) {
        stack_->removeWidget(pages_[i].widget);
        pages_[i].widget->hide();
    }
    pages_[i].widget = widget;
    if (widget) {
        // The page fills the page area (BKA_AUTOPAGESIZE) and shows the page colour.
        stack_->addWidget(widget);
        widget->setAutoFillBackground(true);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, stack_->palette().color(QPalette::Window));
        widget->setPalette(palette);
    }
    // Shows the new widget at once if this is the current page, or the empty one after a detach.
    ShowIndex(current_);
    return true;
}

QWidget *NotebookWidget::PageWidget(ULONG page) const
{
    const int i = IndexOf(page);
    return i < 0 ? nullptr : pages_[i].widget.data();
}

bool NotebookWidget::TurnToPage(ULONG page)
{
    const int i = IndexOf(page);
    if (i < 0)
        return false;
    ShowIndex(i);
    return true;
}

ULONG NotebookWidget::CurrentPage() const
{
    return current_ >= 0 && current_ < PageCount() ? pages_[current_].id : 0;
}

QString NotebookWidget::TabText(ULONG page) const
{
    const int i = IndexOf(page);
    return i < 0 ? QString() : pages_[i].tab;
}

QString NotebookWidget::StatusText(ULONG page) const
{
    const int i = IndexOf(page);
    return i < 0 ? QString() : pages_[i].status;
}

QString NotebookWidget::ShownStatusText() const { return status_->text(); }

bool NotebookWidget::SetDimensions(USHORT which, int width, int height)
{
    // At least one pixel each way, so that Layout never works with an empty or negative size.
    const QSize size(std::max(width, 1), std::max(height, 1));
    if (which == BKA_MAJORTAB) {
        majorSize_ = size;
        majorBar_->SetTabSize(size);
    } else if (which == BKA_MINORTAB) {
        minorSize_ = size;
        minorBar_->SetTabSize(size);
    } else if (which == BKA_PAGEBUTTON) {
        buttonSize_ = size;
    } else {
        return false;
    }
    Layout();
    return true;
}

// The stack's palette also serves as the store of the colour: SetPageWidget reads it from there
// for widgets attached later.
void NotebookWidget::SetPageColor(const QColor &color)
{
    QPalette palette = stack_->palette();
    palette.setColor(QPalette::Window, color);
    stack_->setPalette(palette);
    for (Page &page : pages_) {
        if (!page.widget)
            continue;
        QPalette own = page.widget->palette();
        own.setColor(QPalette::Window, color);
        page.widget->setPalette(own);
    }
}

// First, last and top are answered before `page` is looked up, so for them it may be an unknown
// id. The ends do not wrap around: BKA_NEXT of the last page gives 0.
ULONG NotebookWidget::QueryPageId(ULONG page, USHORT order) const
{
    if (pages_.empty())
        return 0;
    if (order & BKA_FIRST)
        return pages_.front().id;
    if (order & BKA_LAST)
        return pages_.back().id;
    if (order & BKA_TOP)
        return CurrentPage();
    const int i = IndexOf(page);
    if (i < 0)
        return 0;
    if ((order & BKA_NEXT) && i + 1 < PageCount())
        return pages_[i + 1].id;
    if ((order & BKA_PREV) && i > 0)
        return pages_[i - 1].id;
    return 0;
}

USHORT NotebookWidget::PageStyle(ULONG page) const
{
    const int i = IndexOf(page);
    return i < 0 ? 0 : pages_[i].style;
}

bool NotebookWidget::DeletePage(ULONG page)
{
    const int i = IndexOf(page);
    if (i < 0)
        return false;
    if (pages_[i].widget) {
        stack_->removeWidget(pages_[i].widget);
        pages_[i].widget->hide();
    }
    const ULONG shown = CurrentPage();
    pages_.erase(pages_.begin() + i);
    RebuildMajorTabs();
    minorSection_ = -2;
    // Another page that was shown stays shown at its new position. If the shown page itself went,
    // the one that moved into its place follows: deleting position 2 of 3 shows min(2, 1) = 1, and
    // deleting the only page gives -1.
    const int again = IndexOf(shown);
    ShowIndex(again >= 0 ? again : std::min(i, PageCount() - 1));
    return true;
}

void NotebookWidget::DeleteAllPages()
{
    for (Page &page : pages_) {
        if (page.widget) {
            stack_->removeWidget(page.widget);
            page.widget->hide();
        }
    }
    pages_.clear();
    RebuildMajorTabs();
    minorSection_ = -2;
    ShowIndex(-1);
}

void NotebookWidget::RebuildMajorTabs()
{
    // Removing and adding tabs changes QTabBar's current index; unblocked, that would turn pages
    // by way of a half-built majorPages_.
    const QSignalBlocker quiet(majorBar_);
    while (majorBar_->count() > 0)
        majorBar_->removeTab(0);
    majorPages_.clear();
    for (int i = 0; i < PageCount(); ++i) {
        if (!(pages_[i].style & BKA_MAJOR))
            continue;
        majorBar_->addTab(pages_[i].tab);
        majorPages_.push_back(i);
    }
    Layout(); // a longer text may widen the tabs
}

// Works from current_, which must be set before. With pages major, minor, plain, minor, major and
// current_ at 3, the section is 0 and minorPages_ becomes {1, 3}; the plain page gets no tab and
// the next major page ends the loop.
void NotebookWidget::RebuildMinorTabs()
{
    const int section = SectionOf(current_);
    if (section == minorSection_)
        return;
    minorSection_ = section;
    const QSignalBlocker quiet(minorBar_);
    while (minorBar_->count() > 0)
        minorBar_->removeTab(0);
    minorPages_.clear();
    if (current_ < 0)
        return;
    // In section -1 this starts at 0, so minor pages ahead of the first major page have tabs too.
    for (int i = section + 1; i < PageCount() && !(pages_[i].style & BKA_MAJOR); ++i) {
        if (!(pages_[i].style & BKA_MINOR))
            continue;
        minorBar_->addTab(pages_[i].tab);
        minorPages_.push_back(i);
    }
}

// Accepts -1 for no page and cuts an index past the end to the last page, which is -1 for an empty
// list. The order counts: current_ is set before RebuildMinorTabs reads it, and minorPages_ is
// rebuilt before the shown tab is looked up in it.
void NotebookWidget::ShowIndex(int index)
{
    if (index >= PageCount())
        index = PageCount() - 1;
    current_ = index;
    RebuildMinorTabs();
    QWidget *page = index >= 0 && pages_[index].widget ? pages_[index].widget.data() : empty_;
    stack_->setCurrentWidget(page);
    const int section = SectionOf(index);
    const auto major = std::find(majorPages_.begin(), majorPages_.end(), section);
    majorBar_->SetShownTab(
        major == majorPages_.end() ? -1 : static_cast<int>(major - majorPages_.begin()));
    // A major page is not in minorPages_, which starts behind it, so the minor bar then shows
    // none.
    const auto minor = std::find(minorPages_.begin(), minorPages_.end(), index);
    minorBar_->SetShownTab(
        minor == minorPages_.end() ? -1 : static_cast<int>(minor - minorPages_.begin()));
    minorBar_->setVisible(!minorPages_.empty());
    status_->setText(
        index >= 0 && (pages_[index].style & BKA_STATUSTEXTON) ? pages_[index].status : QString());
    previous_->setEnabled(index > 0);
    next_->setEnabled(index >= 0 && index + 1 < PageCount());
    Layout(); // the minor tabs of another section may be higher
}

void NotebookWidget::resizeEvent(QResizeEvent *) { Layout(); }
// Layout depends on y(), so a move alone can change how much of the top is hidden.
void NotebookWidget::moveEvent(QMoveEvent *) { Layout(); }

// Major tabs on the right, the page area left of them; below the page area the status line with
// the page buttons at its right end, and below that the minor tabs. A frame's size includes its
// title bar, so a notebook placed near a dialog's top edge reaches under it: only the part
// inside the parent is laid out, so no tab is hidden.
void NotebookWidget::Layout()
{
    const int margin = 4;
    // With y() at -20 and a height of 300, 20 rows are hidden and 280 are laid out. The upper
    // bound leaves at least one row and is never below 0, as std::clamp requires.
    const int hidden = parentWidget() ? std::clamp(-y(), 0, std::max(0, height() - 1)) : 0;
    const int w = width();
    const int h = height() - hidden;
    const int majorW = majorBar_->TabSize().width();
    const int tabsX = std::max(margin, w - majorW - margin);
    const int pageW = std::max(1, tabsX - margin);
    const int minorH = minorBar_->TabSize().height();
    const int lineH = std::max(buttonSize_.height(), fontMetrics().height() + 4);
    // With h 300, lineH 20 and minorH 25 this is 300 - 8 - 20 - 25 - 2 = 245: the status line
    // starts at 250 and the minor tabs cover 270 to 294, inside the lower margin.
    const int pageH = std::max(1, h - 2 * margin - lineH - minorH - 2);
    stack_->setGeometry(margin, hidden + margin, pageW, pageH);
    majorBar_->setGeometry(tabsX, hidden + margin, majorW, std::max(1, h - 2 * margin));
    const int lineY = hidden + margin + pageH + 1;
    next_->setGeometry(
        margin + pageW - buttonSize_.width(), lineY, buttonSize_.width(), buttonSize_.height());
    previous_->setGeometry(margin + pageW - 2 * buttonSize_.width() - 2, lineY, buttonSize_.width(),
        buttonSize_.height());
    // The 10 covers the inset of 4, the gap of 2 between the buttons and 4 pixels before them:
    // pageW 272 with buttons 30 wide leaves 202.
    status_->setGeometry(
        margin + 4, lineY, std::max(1, pageW - 2 * buttonSize_.width() - 10), lineH);
    minorBar_->setGeometry(margin, lineY + lineH, pageW, minorH);
}

} // namespace pmqt
