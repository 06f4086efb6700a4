#include "platform/qt/helpwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/cp850.h"
#include "platform/helppage.h"
#include "platform/qt/decoration.h"

#include <algorithm>
#include <vector>

namespace pmqt {

namespace {
constexpr int kPanelRole = Qt::UserRole + 1;

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Qt::WindowFlags HelpWindowFlags()
{
    return OwnDecoration() ? Qt::Window | Qt::FramelessWindowHint : Qt::WindowFlags(Qt::Window);
}
} // namespace

// One help window: contents and index on the left, the panel on the right.
class HelpWindow : public QWidget {
public:
    HelpWindow(const std::string &title, const pm::HelpLibrary &library) : library_(library)
    {
        setWindowTitle(FromUtf8(pm::Cp850ToUtf8(title)));
        setObjectName("helpWindow");
        resize(760, 560);
        tabs_ = new QTabWidget;
        tabs_->addTab(BuildContents(), QStringLiteral("Inhalt"));
        tabs_->addTab(BuildIndex(), QStringLiteral("Index"));
        text_ = new QTextBrowser;
        text_->setObjectName("helpText");
        text_->setOpenLinks(false);
        Arrange();
        ConnectLists();
    }

    void ShowPanel(int id)
    {
        Go(id);
        Raise();
    }
    void ShowContents()
    {
        tabs_->setCurrentIndex(0);
        if (!library_.Panels().empty())
            Go(library_.Panels().front().id);
        contents_->setFocus();
        Raise();
    }
    void ShowIndex()
    {
        tabs_->setCurrentIndex(1);
        if (current_ < 0 && !library_.Panels().empty())
            Go(library_.Panels().front().id);
        search_->setFocus();
        Raise();
    }

protected:
    // The keyboard goes back to the window help was asked from (without a window manager nobody
    // else would give it back, and Escape in the dialog underneath would do nothing).
    void closeEvent(QCloseEvent *event) override
    {
        wanted_ = false;
        QWidget::closeEvent(event);
        if (event->isAccepted() && returnTo_ != nullptr && returnTo_->isVisible())
            returnTo_->activateWindow();
    }

    // Back to a window of its own when the modal dialog it was lent to goes away.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            QRect where = geometry();
            setParent(nullptr, HelpWindowFlags());
            setGeometry(where);
            if (wanted_)
                show();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // The contents tree: a panel of level n+1 lies below the last panel of level n before it.
    QWidget *BuildContents()
    {
        contents_ = new QTreeWidget;
        contents_->setHeaderHidden(true);
        contents_->setObjectName("helpContents");
        std::vector<QTreeWidgetItem *> parents; // the last item of each level
        for (const pm::HelpPanel &panel : library_.Panels()) {
            auto *item = new QTreeWidgetItem(QStringList(FromUtf8(panel.title)));
            item->setData(0, kPanelRole, panel.id);
            std::size_t level =
                std::min<std::size_t>(static_cast<std::size_t>(panel.level), parents.size() + 1);
            parents.resize(level - 1);
            if (parents.empty())
                contents_->addTopLevelItem(item);
            else
                parents.back()->addChild(item);
            parents.push_back(item);
        }
        contents_->expandAll();
        return contents_;
    }

    // The index page: the search field above the sorted index terms.
    QWidget *BuildIndex()
    {
        auto *page = new QWidget;
        search_ = new QLineEdit;
        search_->setPlaceholderText(QStringLiteral("Stichwort suchen"));
        search_->setObjectName("helpSearch");
        index_ = new QListWidget;
        index_->setObjectName("helpIndex");
        for (const pm::HelpIndexEntry &entry : library_.Index()) {
            auto *item = new QListWidgetItem(FromUtf8(entry.term));
            item->setData(kPanelRole, entry.panel);
            index_->addItem(item);
        }
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(search_);
        layout->addWidget(index_);
        return page;
    }

    // As the program's frames: the window manager's decoration where one runs, else frameless
    // with the platform's own title bar; the grip sizes it.
    void Arrange()
    {
        auto *splitter = new QSplitter;
        splitter->addWidget(tabs_);
        splitter->addWidget(text_);
        splitter->setStretchFactor(1, 3);
        splitter->setSizes({230, 530});
        QHBoxLayout *buttons = BuildButtons();
        setWindowFlags(HelpWindowFlags());
        auto *outer = new QVBoxLayout(this);
        outer->setSpacing(0);
        if (OwnDecoration()) {
            setAttribute(Qt::WA_StyledBackground);
            setStyleSheet(QStringLiteral("QWidget#helpWindow { border: 1px solid #808080; }"));
            outer->setContentsMargins(1, 1, 1, 1);
            outer->addWidget(new CaptionBar(this, true));
        }
        auto *layout = new QVBoxLayout;
        outer->addLayout(layout);
        layout->addWidget(splitter);
        layout->addLayout(buttons);
    }

    // "Zurück", "Hilfe verwenden", "Schließen" (also Escape) and the size grip.
    QHBoxLayout *BuildButtons()
    {
        back_ = new QPushButton(QStringLiteral("&Zurück"));
        back_->setEnabled(false);
        auto *usingHelp = new QPushButton(QStringLiteral("&Hilfe verwenden"));
        auto *closeButton = new QPushButton(QStringLiteral("&Schließen"));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(back_);
        buttons->addWidget(usingHelp);
        buttons->addStretch();
        buttons->addWidget(closeButton);
        buttons->addWidget(new QSizeGrip(this));
        connect(back_, &QPushButton::clicked, this, [this] { Back(); });
        connect(usingHelp, &QPushButton::clicked, this, [this] { Go(0); });
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
        return buttons;
    }

    // A click or Enter on a contents item or an index term, Enter in the search field (the
    // first term shown) and a link in the text each show their panel.
    void ConnectLists()
    {
        connect(contents_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { Go(item->data(0, kPanelRole).toInt()); });
        connect(contents_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { Go(item->data(0, kPanelRole).toInt()); });
        connect(index_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { Go(item->data(kPanelRole).toInt()); });
        connect(index_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { Go(item->data(kPanelRole).toInt()); });
        connect(
            search_, &QLineEdit::textChanged, this, [this](const QString &text) { Filter(text); });
        connect(search_, &QLineEdit::returnPressed, this, [this] {
            for (int i = 0; i < index_->count(); ++i) {
                if (!index_->item(i)->isHidden()) {
                    Go(index_->item(i)->data(kPanelRole).toInt());
                    return;
                }
            }
        });
        connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (url.scheme() == QLatin1String("panel"))
                Go(url.path().toInt());
        });
    }

    // Shows the window in front, remembering the window the keyboard goes back to.
    void Raise()
    {
        if (QWidget *active = QApplication::activeWindow(); active != nullptr && active != this)
            returnTo_ = active;
        FollowModal();
        if (!placed_)
            Place();
        wanted_ = true;
        show();
        raise();
        activateWindow();
    }

    // The first time: beside the active window where there is room (narrower if need be), so
    // the dialog that asked for help stays visible; else centred on the screen.
    void Place()
    {
        placed_ = true;
        QScreen *screen = QGuiApplication::primaryScreen();
        if (screen == nullptr)
            return;
        const QRect avail = screen->availableGeometry();
        constexpr int kGap = 10;
        constexpr int kMinWidth = 420;
        QWidget *active = QApplication::activeModalWidget();
        if (active == nullptr)
            active = QApplication::activeWindow();
        if (active != nullptr && active != this) {
            const QRect a = active->frameGeometry();
            const int right = avail.right() - a.right() - kGap;
            const int left = a.left() - avail.left() - kGap;
            if (std::max(right, left) >= kMinWidth) {
                const int w = std::min(width(), std::max(right, left));
                const int h = std::min(height(), avail.height());
                const int x = right >= left ? a.right() + kGap : a.left() - kGap - w;
                const int y =
                    std::clamp(a.top(), avail.top(), std::max(avail.top(), avail.bottom() - h));
                setGeometry(x, y, w, h);
                return;
            }
        }
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(avail.center());
        move(frame.topLeft());
    }

    // A modal dialog blocks every other window; a help window asked for while one runs becomes
    // a window of that dialog, so the person can read and scroll it meanwhile.
    void FollowModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == this || modal == parentWidget())
            return;
        if (parentWidget() != nullptr)
            parentWidget()->removeEventFilter(this);
        QRect where = geometry();
        setParent(modal, HelpWindowFlags());
        setGeometry(where);
        if (modal != nullptr)
            modal->installEventFilter(this);
    }

    // Shows panel id (0: the help on using help); the panel left is kept for "Zurück".
    void Go(int id)
    {
        const pm::HelpPanel *panel =
            id == 0 ? &pm::HelpForHelpPanel() : library_.Find(static_cast<USHORT>(id));
        if (panel == nullptr)
            return;
        if (current_ >= 0 && current_ != id)
            history_.push_back(current_);
        current_ = id;
        back_->setEnabled(!history_.empty());
        text_->setHtml(FromUtf8(pm::HelpPanelHtml(*panel)));
        SelectInContents(id);
    }

    void Back()
    {
        if (history_.empty())
            return;
        int id = history_.back();
        history_.pop_back();
        current_ = -1; // do not push the panel we leave
        Go(id);
        back_->setEnabled(!history_.empty());
    }

    void SelectInContents(int id)
    {
        QTreeWidgetItemIterator it(contents_);
        for (; *it != nullptr; ++it) {
            if ((*it)->data(0, kPanelRole).toInt() == id) {
                contents_->setCurrentItem(*it);
                return;
            }
        }
        contents_->clearSelection();
    }

    // Shows the terms with a word that starts with the text.
    void Filter(const QString &text)
    {
        const QString wanted = text.trimmed();
        for (int i = 0; i < index_->count(); ++i) {
            QListWidgetItem *item = index_->item(i);
            bool match = wanted.isEmpty();
            const QStringList words = item->text().split(
                QRegularExpression(QStringLiteral("[\\s(),]+")), Qt::SkipEmptyParts);
            for (const QString &word : words)
                match = match || word.startsWith(wanted, Qt::CaseInsensitive);
            match = match || item->text().startsWith(wanted, Qt::CaseInsensitive);
            item->setHidden(!match);
        }
    }

    const pm::HelpLibrary &library_;
    QTabWidget *tabs_;
    QTreeWidget *contents_;
    QLineEdit *search_;
    QListWidget *index_;
    QTextBrowser *text_;
    QPushButton *back_;
    int current_ = -1;
    std::vector<int> history_;
    bool wanted_ = false;        // shown by a request and not closed since
    QPointer<QWidget> returnTo_; // the window that was active at the last request
    bool placed_ = false;
};

QtHelpViewer::QtHelpViewer() = default;
QtHelpViewer::~QtHelpViewer()
{
    for (auto &[instance, window] : windows_)
        delete window.data();
}

HelpWindow &QtHelpViewer::WindowFor(
    HWND instance, const std::string &title, const pm::HelpLibrary &library)
{
    QPointer<HelpWindow> &window = windows_[instance];
    if (window.isNull())
        window = new HelpWindow(title, library);
    return *window;
}

void QtHelpViewer::ShowPanel(HWND instance, const std::string &title,
    const pm::HelpLibrary &library, const pm::HelpPanel &panel)
{
    WindowFor(instance, title, library).ShowPanel(panel.id);
}

void QtHelpViewer::ShowContents(
    HWND instance, const std::string &title, const pm::HelpLibrary &library)
{
    WindowFor(instance, title, library).ShowContents();
}

void QtHelpViewer::ShowIndex(
    HWND instance, const std::string &title, const pm::HelpLibrary &library)
{
    WindowFor(instance, title, library).ShowIndex();
}

void QtHelpViewer::Close(HWND instance)
{
    auto it = windows_.find(instance);
    if (it == windows_.end())
        return;
    delete it->second.data();
    windows_.erase(it);
}

QWidget *QtHelpViewer::Window(HWND instance) const
{
    auto it = windows_.find(instance);
    return it == windows_.end() ? nullptr : it->second.data();
}

bool QtHelpViewer::IsWindowShown(HWND instance) const
{
    const QWidget *window = Window(instance);
    return window && window->isVisible();
}

bool QtHelpViewer::IsWindowTopLevel(HWND instance) const
{
    const QWidget *window = Window(instance);
    return window && window->parentWidget() == nullptr;
}

ScopedQtHelpViewer::ScopedQtHelpViewer() : previous_(pm::InstallHelpViewer(&viewer_)) { }
ScopedQtHelpViewer::~ScopedQtHelpViewer() { pm::InstallHelpViewer(previous_); }

} // namespace pmqt
