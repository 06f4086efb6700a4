// The views of frames, dialogs and client windows: the title bar and border the platform
// draws for a frame, the frame's own behaviour (closing, moving, sizing, dialog keys) and the
// client area that the window procedure paints.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QWindow>

#include "platform/pm.h"
#include "platform/qt/captionbar.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

namespace {

// The title bar the platform draws for a frame: system menu icon, title, minimise, maximise
// and close buttons; dragging it moves the window.
class TitleBar : public QWidget {
public:
    // A child of the frame widget, so window() leads to the frame it moves, minimises and closes.
    // The flags are a copy taken here and decide which buttons exist for the bar's whole life.
    TitleBar(HWND hwnd, ULONG frameFlags, QWidget *frame)
        : QWidget(frame), hwnd_(hwnd), flags_(frameFlags)
    {
        // Qt does not erase the bar before a paint, so paintEvent has to start with the
        // background.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // None means that no press is pending; PartAt never returns it, so a release cannot match it.
    // Title is all of the bar outside the menu icon and buttons.
    enum class Part { None, Menu, Minimize, Maximize, Close, Title };

    QRect ButtonRect(int index) const
    { // index 0 is the rightmost button
        // Squares with 2 pixels around them. In a bar 300 wide and 24 high the size is 20, so
        // index 0 starts at x 276 and index 1 at 254, a step of 22.
        int size = height() - 4;
        return QRect(width() - 2 - (index + 1) * (size + 2), 2, size, size);
    }
    QRect MenuRect() const { return QRect(2, 2, height() - 4, height() - 4); }
    // Listed from right to left, matching ButtonRect's index. A missing button leaves no gap, as
    // the next one takes its place. Painting and hit testing both use this list, so they agree.
    std::vector<Part> Buttons() const
    {
        std::vector<Part> parts;
        if (flags_ & FCF_SYSMENU)
            parts.push_back(Part::Close);
        if (flags_ & FCF_MAXBUTTON)
            parts.push_back(Part::Maximize);
        if (flags_ & FCF_MINBUTTON)
            parts.push_back(Part::Minimize);
        return parts;
    }
    Part PartAt(QPoint p) const
    {
        if ((flags_ & FCF_SYSMENU) && MenuRect().contains(p))
            return Part::Menu;
        std::vector<Part> parts = Buttons();
        for (size_t i = 0; i < parts.size(); ++i)
            if (ButtonRect(static_cast<int>(i)).contains(p))
                return parts[i];
        return Part::Title;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PaintTitleBackground(p, *this, window()->isActiveWindow());
        // Keeps the title clear of icon and buttons: at 300 by 24 with the icon and three buttons
        // it runs from 24 to 230, since each button takes height - 2 = 22 pixels.
        int left = (flags_ & FCF_SYSMENU) ? height() : 4;
        int right = width() - static_cast<int>(Buttons().size()) * (height() - 2) - 4;
        // A very narrow bar would give a negative width.
        const int room = std::max(0, right - left);
        // A title too long for the bar is shortened at its end rather than cut on both sides.
        p.drawText(QRect(left, 0, room, height()), Qt::AlignCenter,
            p.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, room));
        if (flags_ & FCF_SYSMENU) {
            QRect m = MenuRect();
            QIcon icon = window()->windowIcon();
            if (!icon.isNull())
                icon.paint(&p, m);
            else
                DrawButton(p, m, Part::Menu);
        }
        std::vector<Part> parts = Buttons();
        for (size_t i = 0; i < parts.size(); ++i)
            DrawButton(p, ButtonRect(static_cast<int>(i)), parts[i]);
    }
    // The default branch draws the system menu's bar, used when the window has no icon.
    void DrawButton(QPainter &p, QRect r, Part part)
    {
        QRect g = PaintTitleButtonFace(p, r);
        switch (part) {
        case Part::Close: PaintCloseGlyph(p, g); break;
        case Part::Minimize: p.drawLine(g.bottomLeft(), g.bottomRight()); break;
        case Part::Maximize: p.drawRect(g); break;
        default: p.drawLine(g.left(), g.center().y(), g.right(), g.center().y()); break;
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Buttons act on release, and only if the release is on the same part; this remembers
        // where the press began.
        pressed_ = PartAt(event->position().toPoint());
        if (pressed_ == Part::Menu) {
            ShowSystemMenu();
            // The menu has run to its end by now; clearing the part keeps a following release from
            // acting.
            pressed_ = Part::None;
        } else if (pressed_ == Part::Title) {
            QWindow *handle = window()->windowHandle();
            // The window system is asked to do the move first. Only when it declines, or there is
            // no native window, does mouseMoveEvent move the frame by hand.
            dragging_ = !(handle && handle->startSystemMove());
            // Measured from the corner of the outer frame, because QWidget::move places that
            // corner; the grabbed point so stays under the mouse.
            dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A maximised frame stays put, otherwise normal_ would no longer describe where it
        // belongs.
        if (dragging_ && !maximized_)
            window()->move(event->globalPosition().toPoint() - dragOffset_);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        dragging_ = false;
        Part part = PartAt(event->position().toPoint());
        // Sliding off a button before letting go cancels the click. A press and release on the
        // title also match, but Act does nothing for it.
        if (part == pressed_)
            Act(part);
        pressed_ = Part::None;
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Honours the same flag as the maximise button, so a frame without that button cannot be
        // maximised by double click.
        if (PartAt(event->position().toPoint()) == Part::Title && (flags_ & FCF_MAXBUTTON))
            Act(Part::Maximize);
    }

    // Shared by the buttons, the double click and the system menu. Closing only sends WM_CLOSE,
    // leaving the decision to the window's procedure, while the other parts act on the widget
    // directly.
    void Act(Part part)
    {
        QWidget *frame = window();
        switch (part) {
        case Part::Close:
            if (QtWindows *ws = QtWindows::Instance())
                ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
            break;
        case Part::Minimize: frame->showMinimized(); break;
        case Part::Maximize:
            // By hand, so that it also works where no window manager maximises.
            if (maximized_) {
                frame->setGeometry(normal_);
            } else if (QScreen *screen = frame->screen()) {
                // Saved before the size changes; the next maximise action returns to exactly this
                // rectangle. The available geometry leaves out areas such as task bars.
                normal_ = frame->geometry();
                frame->setGeometry(screen->availableGeometry());
            }
            maximized_ = !maximized_;
            break;
        default: break;
        }
    }
    // Blocks in the menu's own event loop until a choice is made. Leaving the menu without one
    // gives null, which equals none of the actions, so nothing happens.
    void ShowSystemMenu()
    {
        QMenu menu(this);
        QAction *restore = menu.addAction(QStringLiteral("Wiederherstellen"));
        restore->setEnabled(maximized_);
        QAction *minimize = menu.addAction(QStringLiteral("Minimieren"));
        minimize->setEnabled(flags_ & FCF_MINBUTTON);
        QAction *maximize = menu.addAction(QStringLiteral("Maximieren"));
        maximize->setEnabled((flags_ & FCF_MAXBUTTON) && !maximized_);
        menu.addSeparator();
        QAction *close = menu.addAction(QStringLiteral("Schlie\u00DFen\tAlt+F4"));
        QAction *chosen = menu.exec(mapToGlobal(QPoint(0, height())));
        if (chosen == close)
            Act(Part::Close);
        if (chosen == minimize)
            Act(Part::Minimize);
        // Both entries may share the toggle because only one is ever enabled: restore while
        // maximised, maximise otherwise.
        if (chosen == maximize || chosen == restore)
            Act(Part::Maximize);
    }

private:
    HWND hwnd_;
    ULONG flags_;
    Part pressed_ = Part::None;
    bool dragging_ = false;
    // Tracks only what Act did by hand; it is not read from Qt's window state.
    bool maximized_ = false;
    QPoint dragOffset_;
    // Meaningful only while maximized_ is set.
    QRect normal_;
};

// The widget behind frames and dialogs. It holds just the handle and looks the record up again for
// each event, so an event that arrives when the record is gone is dropped or left to Qt.
class FrameView : public QWidget {
public:
    explicit FrameView(HWND hwnd, QWidget *parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), hwnd_(hwnd)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The window's procedure decides; the framework destroys the window when it may close.
        event->ignore();
        if (QtWindows *ws = QtWindows::Instance())
            ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
    }
    // Carries a size change from the user or the window system into the record. Frames inside
    // another window return early; only top-level ones are handled.
    void resizeEvent(QResizeEvent *) override
    {
        QtWindows *ws = QtWindows::Instance();
        Window *w = ws ? ws->Find(hwnd_) : nullptr;
        if (!w || !isWindow())
            return;
        // Done before the comparison below, since the decoration must follow the widget even when
        // the record already has the new size.
        ws->LayoutDecoration(*w);
        LONG cx = width(), cy = height();
        // When the record already has this size there is nothing to report; this stops a second
        // WM_SIZE for the same numbers.
        if (cx == w->cx && cy == w->cy)
            return;
        // The record is updated before children are placed and WM_SIZE is sent, so code reached
        // from either finds the new size in it.
        w->cx = cx;
        w->cy = cy;
        for (HWND child : w->children)
            if (Window *c = ws->Find(child))
                ws->Place(*c);
        ws->SendMsg(hwnd_, WM_SIZE, nullptr,
            MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    }
    void moveEvent(QMoveEvent *) override
    {
        QtWindows *ws = QtWindows::Instance();
        Window *w = ws ? ws->Find(hwnd_) : nullptr;
        if (!w || !isWindow())
            return;
        QRect g = geometry();
        QScreen *screen = QGuiApplication::primaryScreen();
        LONG sh = screen ? screen->geometry().height() : 768;
        w->x = g.x();
        // Record positions count from the bottom of the screen to the window's lower edge, Qt's
        // from the top to the upper edge. On a screen 768 high, a window at y 100 with height 200
        // gets 768 - 100 - 200 = 468.
        w->y = sh - g.y() - g.height();
    }
    // The title bar paints the title text and the active look itself, so it has to be redrawn when
    // either changes.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
            if (QtWindows *ws = QtWindows::Instance())
                if (Window *w = ws->Find(hwnd_); w && w->titleBar)
                    w->titleBar->update();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QtWindows *ws = QtWindows::Instance();
        Window *w = ws ? ws->Find(hwnd_) : nullptr;
        if (!w || w->border <= 0)
            return;
        // A raised border around the frame, as the platform draws it.
        QPainter p(this);
        // drawRect with a one-pixel pen reaches one pixel past the given width and height. Taking
        // 1 off puts the dark line on the outermost pixels; the light one lies directly inside it.
        QRect r = rect();
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // Receives keys that the focused control did not use. What is not handled here goes on to
    // QWidget, including F1 or Enter when no enabled button fits.
    void keyPressEvent(QKeyEvent *event) override
    {
        QtWindows *ws = QtWindows::Instance();
        Window *w = ws ? ws->Find(hwnd_) : nullptr;
        // Alt+F4 closes, as the system menu's accelerator does.
        if (w && isWindow() && event->key() == Qt::Key_F4 &&
            (event->modifiers() & Qt::AltModifier)) {
            ws->SendMsg(hwnd_, WM_CLOSE, nullptr, nullptr);
            return;
        }
        if (w && w->kind == Kind::Dialog) {
            if (event->key() == Qt::Key_Escape) {
                // Sent as a command, just like a cancel button's, so the dialog's procedure can
                // treat both alike.
                ws->SendMsg(hwnd_, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                    MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
                return;
            }
            if (event->key() == Qt::Key_F1) {
                // F1 asks the dialog's help button.
                for (HWND child : w->children)
                    if (Window *c = ws->Find(child); c && c->kind == Kind::Button &&
                        (c->id == 0x3010 || (c->style & BS_HELP)) && c->widget &&
                        c->widget->isEnabled()) {
                        static_cast<QAbstractButton *>(c->widget.data())->click();
                        return;
                    }
            }
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                // The first enabled match in child order wins. Using click() makes the key take
                // the same path as the mouse, including the button's own signals.
                for (HWND child : w->children)
                    if (Window *c = ws->Find(child); c && c->kind == Kind::Button &&
                        (c->style & BS_DEFAULT) && c->widget && c->widget->isEnabled()) {
                        static_cast<QAbstractButton *>(c->widget.data())->click();
                        return;
                    }
            }
        }
        QWidget::keyPressEvent(event);
    }

private:
    HWND hwnd_;
};

// The area whose content comes from the window procedure: paints go to PaintWindow and left button
// events become messages. Other mouse buttons are ignored.
class ClientView : public QWidget {
public:
    ClientView(HWND hwnd, QWidget *parent) : QWidget(parent), hwnd_(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QtWindows *ws = QtWindows::Instance();
        // Passes on just the exposed rectangle, so a small update need not repaint the whole
        // client area.
        if (Window *w = ws ? ws->Find(hwnd_) : nullptr)
            ws->PaintWindow(*w, this, event->rect());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Send(WM_BUTTON1DOWN, event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Send(WM_BUTTON1UP, event);
    }

private:
    // Turns the y axis over, as window coordinates start at the bottom: in a view 100 high, Qt's y
    // 0 becomes 99 and y 99 becomes 0. The x value goes in the low half of the parameter, y in the
    // high half.
    void Send(ULONG msg, QMouseEvent *event)
    {
        QPoint p = event->position().toPoint();
        if (QtWindows *ws = QtWindows::Instance())
            ws->SendMsg(hwnd_, msg,
                MPFROM2SHORT(static_cast<USHORT>(p.x()), static_cast<USHORT>(height() - 1 - p.y())),
                nullptr);
    }
    HWND hwnd_;
};

} // namespace

// The view classes are private to this file, so callers see a plain QWidget. A given parent owns
// the result; without one the caller has to see to its deletion.
QWidget *MakeFrameView(HWND hwnd, QWidget *parent, Qt::WindowFlags flags)
{
    return new FrameView(hwnd, parent, flags);
}

QWidget *MakeClientView(HWND hwnd, QWidget *parent) { return new ClientView(hwnd, parent); }

// Needs w.widget to exist already, as title bar and size grip become its children and are deleted
// with it.
void QtWindows::Decorate(Window &w)
{
    ULONG flags = w.frameFlags;
    // Dialogs never get these two buttons, whatever their flags say. Only the local copy is
    // changed; w.frameFlags keeps its value.
    if (w.kind == Kind::Dialog)
        flags &= ~(FCF_MINBUTTON | FCF_MAXBUTTON);
    if (flags & FCF_TITLEBAR)
        w.titleBar = new TitleBar(w.handle, flags, w.widget);
    if (flags & FCF_SIZEBORDER)
        w.sizeGrip = new QSizeGrip(w.widget);
    LayoutDecoration(w);
}

// Can be called at any time and repeatedly: it computes everything from the current widget size
// and skips parts the window does not have.
void QtWindows::LayoutDecoration(Window &w)
{
    if (!w.widget)
        return;
    int width = w.widget->width(), height = w.widget->height();
    if (w.titleBar) {
        // titleHeight counts from the widget's top edge and includes the border. With border 4 and
        // titleHeight 24 the bar starts at 4 and is 20 high, ending at 24, where the menu bar
        // begins.
        w.titleBar->setGeometry(w.border, w.border, width - 2 * w.border, w.titleHeight - w.border);
        // Siblings made later lie above earlier ones, so the bar is brought back to the top on
        // each layout.
        w.titleBar->raise();
    }
    if (w.menuBar)
        w.menuBar->setGeometry(
            w.border, w.titleHeight, width - 2 * w.border, w.menuBar->sizeHint().height());
    if (w.sizeGrip) {
        QSize size = w.sizeGrip->sizeHint();
        // Sits in the lower right corner, over the border, and is raised so that a client area
        // reaching there does not cover it.
        w.sizeGrip->setGeometry(
            width - size.width(), height - size.height(), size.width(), size.height());
        w.sizeGrip->raise();
    }
}

} // namespace pmqt
