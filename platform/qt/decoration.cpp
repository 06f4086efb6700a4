/*
 * Draws and lays out the parts of a top-level window that a window manager would otherwise supply,
 * and turns mouse input on them into moves, messages and size changes. Decorate creates the title
 * bar and size grip from the frame record's flags, and LayoutDecoration places them by the metrics
 * stored in that record. TitleBar derives painting, hit testing and the rectangles it reports from
 * one list of buttons, so the three agree. CaptionBar is the simpler bar for windows without such
 * a record and shares the painting helpers. Those helpers leave font and pen set in the painter,
 * so the order of painting calls matters.
 */
#include "platform/qt/decoration.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSizeGrip>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/qt/display.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/minimized.h"
#include "platform/qt/window_table.h"

namespace pmqt {

namespace {

// The title bar of a frame: system menu icon, title, minimise, maximise and close buttons.
class TitleBar : public QWidget {
public:
    // The flags are copied, so a later change in the frame record does not reach a bar that
    // already exists. Decorate has already removed the minimise and maximise flags for dialogs.
    TitleBar(HWND hwnd, ULONG frameFlags, QWidget *frame)
        : QWidget(frame), hwnd_(hwnd), flags_(frameFlags)
    {
        // Qt does not clear the background for this widget, so paintEvent has to fill the whole
        // bar itself, which PaintTitleBackground does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QRect RectOf(TitleButton button) const
    {
        const Part part = button == TitleButton::Minimize ? Part::Minimize
            : button == TitleButton::Maximize             ? Part::Maximize
                                                          : Part::Close;
        std::vector<Part> parts = Buttons();
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i] == part)
                return ButtonRect(static_cast<int>(i));
        return QRect();
    }

protected:
    // None means that no press is pending. Title is what PartAt answers for every point outside
    // the menu icon and the buttons.
    enum class Part { None, Menu, Minimize, Maximize, Close, Title };

    // With the bar 22 high and 200 wide, size is 18 and the pitch 20: index 0 starts at x = 178,
    // index 1 at 158 and index 2 at 138.
    QRect ButtonRect(int index) const
    { // index 0 is the rightmost button
        int size = height() - 4;
        return QRect(width() - 2 - (index + 1) * (size + 2), 2, size, size);
    }
    QRect MenuRect() const { return QRect(2, 2, height() - 4, height() - 4); }
    // The buttons from right to left, so that a position in the list is the index for ButtonRect.
    // A missing button leaves no gap: without FCF_MAXBUTTON the minimise button moves to index 1.
    // The close button and the menu icon depend on the same flag.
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
        // This must come before the title is drawn, as it sets the bold font by which the text is
        // measured and shortened.
        PaintTitleBackground(p, *this, window()->isActiveWindow());
        int left = (flags_ & FCF_SYSMENU) ? height() : 4;
        // Each button takes height() - 2 pixels. With three buttons on a bar 200 wide and 22 high,
        // right is 200 - 60 - 4 = 136, just short of the leftmost button at 138; with left at 22,
        // the title has 114 pixels.
        int right = width() - static_cast<int>(Buttons().size()) * (height() - 2) - 4;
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
        // The buttons follow the title because PaintTitleButtonFace replaces the text pen.
        std::vector<Part> parts = Buttons();
        for (size_t i = 0; i < parts.size(); ++i)
            DrawButton(p, ButtonRect(static_cast<int>(i)), parts[i]);
    }
    void DrawButton(QPainter &p, QRect r, Part part)
    {
        QRect g = PaintTitleButtonFace(p, r);
        switch (part) {
        case Part::Close: PaintCloseGlyph(p, g); break;
        case Part::Minimize: p.drawLine(g.bottomLeft(), g.bottomRight()); break;
        case Part::Maximize: p.drawRect(g); break;
        // Reached for Part::Menu when the window has no icon: a plain bar across the middle of the
        // face.
        default: p.drawLine(g.left(), g.center().y(), g.right(), g.center().y()); break;
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        pressed_ = PartAt(event->position().toPoint());
        if (pressed_ == Part::Menu) {
            ShowSystemMenu();
            pressed_ = Part::None;
        } else if (pressed_ == Part::Title) {
            // The move is first offered to the windowing system. Only if it declines, or there is
            // no native window yet, does dragging_ let mouseMoveEvent move the window itself.
            QWindow *handle = window()->windowHandle();
            dragging_ = !(handle && handle->startSystemMove());
            dragOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (dragging_ && !maximized_)
            window()->move(event->globalPosition().toPoint() - dragOffset_);
    }
    // A button acts on release, and only when press and release hit the same part, so sliding off
    // it cancels the click. A release on the title reaches Act too, which does nothing for it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        dragging_ = false;
        Part part = PartAt(event->position().toPoint());
        if (part == pressed_)
            Act(part);
        pressed_ = Part::None;
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (PartAt(event->position().toPoint()) == Part::Title && (flags_ & FCF_MAXBUTTON))
            Act(Part::Maximize);
    }

    // Buttons, double click and system menu all end here. Maximize is a toggle: it also restores a
    // maximised frame.
    void Act(Part part)
    {
        QWidget *frame = window();
        switch (part) {
        // The message goes to the window's procedure, which decides what closing means; the bar
        // destroys nothing itself.
        case Part::Close: Send(hwnd_, WM_CLOSE, nullptr, nullptr); break;
        case Part::Minimize:
            if (Window *w = FindWindow(hwnd_))
                Minimize(*w);
            break;
        case Part::Maximize:
            // By hand, so that it also works where no window manager maximises.
            if (maximized_) {
                frame->setGeometry(normal_);
            } else if (QScreen *screen = frame->screen()) {
                normal_ = frame->geometry();
                frame->setGeometry(screen->availableGeometry());
            }
            maximized_ = !maximized_;
            break;
        default: break;
        }
    }
    void ShowSystemMenu()
    {
        QMenu menu(this);
        QAction *restore = menu.addAction(QStringLiteral("Wiederherstellen"));
        // Restore and maximise are never enabled together, which is why both can call the same
        // toggle below.
        restore->setEnabled(maximized_);
        QAction *minimize = menu.addAction(QStringLiteral("Minimieren"));
        minimize->setEnabled(flags_ & FCF_MINBUTTON);
        QAction *maximize = menu.addAction(QStringLiteral("Maximieren"));
        maximize->setEnabled((flags_ & FCF_MAXBUTTON) && !maximized_);
        menu.addSeparator();
        QAction *close = menu.addAction(QStringLiteral("Schlie\u00DFen\tAlt+F4"));
        // Blocks until the menu closes. The result is null when nothing was chosen, and then none
        // of the comparisons below matches.
        QAction *chosen = menu.exec(mapToGlobal(QPoint(0, height())));
        if (chosen == close)
            Act(Part::Close);
        if (chosen == minimize)
            Act(Part::Minimize);
        if (chosen == maximize || chosen == restore)
            Act(Part::Maximize);
    }

private:
    HWND hwnd_;
    ULONG flags_;
    Part pressed_ = Part::None;
    bool dragging_ = false;
    bool maximized_ = false;
    // The pointer's distance from the frame's top left corner at the press. With the frame at
    // (100, 100) and a press at (150, 110) it is (50, 10); moving the pointer to (170, 130) puts
    // the frame at (120, 120).
    QPoint dragOffset_;
    // The geometry to return to, meaningful only while maximized_ is set.
    QRect normal_;
};

} // namespace

bool OwnDecoration() { return !WindowManagerRuns(); }

Qt::WindowFlags FrameWindowFlags(bool dialog, ULONG frameFlags)
{
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    if (OwnDecoration())
        return flags | Qt::FramelessWindowHint;
    const bool bordered = frameFlags & (FCF_DLGBORDER | FCF_SIZEBORDER | FCF_BORDER);
    if (!(frameFlags & FCF_TITLEBAR) && !bordered)
        return flags | Qt::FramelessWindowHint;
    // Switches off Qt's default title bar hints, so that only those added below appear.
    flags |= Qt::CustomizeWindowHint;
    if (frameFlags & FCF_TITLEBAR)
        flags |= Qt::WindowTitleHint;
    if (frameFlags & FCF_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!dialog && (frameFlags & FCF_MINBUTTON))
        flags |= Qt::WindowMinimizeButtonHint;
    if (!dialog && (frameFlags & FCF_MAXBUTTON))
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// For a managed frame with border 2 and title height 24 the margins are 2 left, 24 top, 2 right
// and 2 bottom. Adding them to the widget's rectangle gives the platform rectangle.
QMargins WidgetInset(const Window &w)
{
    const FrameRecord *frame = FrameOf(w);
    if (!frame || !frame->managed)
        return QMargins();
    const int border = static_cast<int>(frame->border);
    return QMargins(border, static_cast<int>(frame->titleHeight), border, border);
}

FrameMetrics MetricsFor(bool bordered, ULONG frameFlags)
{
    FrameMetrics m;
    m.border = bordered ? kFrameBorder : 0;
    // The title height includes the top border: 24 with border and title bar, 2 with the border
    // alone, 22 with the title bar alone.
    m.titleHeight = m.border + ((frameFlags & FCF_TITLEBAR) ? kTitleBarHeight : 0);
    return m;
}

// The widget must exist by now, as it becomes the parent of the title bar and the grip and Qt
// deletes them with it. Call this once per window: a second call would create another bar and
// grip.
void Decorate(Window &w)
{
    FrameRecord *frame = FrameOf(w);
    if (!frame)
        return;
    ULONG flags = frame->flags;
    if (w.kind == Kind::Dialog)
        flags &= ~(FCF_MINBUTTON | FCF_MAXBUTTON);
    if (!frame->managed && (flags & FCF_TITLEBAR))
        frame->titleBar = new TitleBar(w.handle, flags, w.widget);
    if (!frame->managed && (flags & FCF_SIZEBORDER))
        frame->sizeGrip = new QSizeGrip(w.widget);
    LayoutDecoration(w);
}

void LayoutDecoration(Window &w)
{
    FrameRecord *frame = FrameOf(w);
    if (!w.widget || !frame)
        return;
    const LONG border = frame->border;
    int width = w.widget->width(), height = w.widget->height();
    if (frame->titleBar) {
        // titleHeight counts the border, so it is taken off again here. A widget 300 wide with
        // border 2 and title height 24 gets a bar at (2, 2), 296 wide and 22 high.
        frame->titleBar->setGeometry(
            border, border, width - 2 * border, frame->titleHeight - border);
        frame->titleBar->raise();
    }
    if (frame->menuBar) {
        // Below the title bar, inside the border, in platform terms; the widget may leave both out.
        const QMargins inset = WidgetInset(w);
        // In a managed frame the inset cancels border and title height, so the menu bar starts at
        // (0, 0) and takes the full widget width. Otherwise, with border 2 and title height 24, it
        // starts at (2, 24) and is 4 pixels narrower than the widget.
        const int left = static_cast<int>(border) - inset.left();
        frame->menuBar->setGeometry(left, static_cast<int>(frame->titleHeight) - inset.top(),
            std::max(1, width + inset.left() + inset.right() - 2 * static_cast<int>(border)),
            frame->menuBar->sizeHint().height());
    }
    if (frame->sizeGrip) {
        QSize size = frame->sizeGrip->sizeHint();
        frame->sizeGrip->setGeometry(
            width - size.width(), height - size.height(), size.width(), size.height());
        frame->sizeGrip->raise();
    }
}

QRect TitleButtonRect(const Window &w, TitleButton button)
{
    const FrameRecord *frame = FrameOf(w);
    // TitleBar is known only in this file, so the record holds a more general type and the cast
    // recovers it. It gives null when there is no bar.
    const auto *bar = frame ? dynamic_cast<const TitleBar *>(frame->titleBar.data()) : nullptr;
    return bar ? bar->RectOf(button) : QRect();
}

void PaintFrameBorder(QWidget &frame, LONG border)
{
    if (border <= 0)
        return;
    QPainter p(&frame);
    QRect r = frame.rect();
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    // drawRect covers one pixel more than the given width and height, hence the extra -1 on the
    // right and bottom here and below. The light line lies one pixel inside the dark outer one.
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void PaintTitleBackground(QPainter &p, QWidget &bar, bool active)
{
    p.fillRect(bar.rect(), active ? QColor(0x00, 0x00, 0x80) : QColor(0x80, 0x80, 0x80));
    QFont f = bar.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(active ? Qt::white : QColor(0xE0, 0xE0, 0xE0));
}

QRect PaintTitleButtonFace(QPainter &p, QRect r)
{
    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QPen(Qt::black, 2));
    // An 18 by 18 face leaves an 8 by 8 rectangle for the glyph, to be drawn with the black pen
    // two pixels wide set above.
    return r.adjusted(5, 5, -5, -5);
}

void PaintCloseGlyph(QPainter &p, QRect g)
{
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

CaptionBar::CaptionBar(QWidget *parent, bool closable, bool moveable)
    : QWidget(parent), closable_(closable), moveable_(moveable)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(kHeight);
    setObjectName(QStringLiteral("captionBar"));
    // parent must not be null. The filter watches the window that parent belongs to at this
    // moment.
    parent->window()->installEventFilter(this);
}

QRect CaptionBar::CloseRect() const
{
    // The same place and size as the rightmost button of a TitleBar 22 pixels high.
    return QRect(width() - kHeight, 2, kHeight - 4, kHeight - 4);
}

void CaptionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PaintTitleBackground(p, *this, window()->isActiveWindow());
    int right = closable_ ? kHeight : 4;
    // Both sides give up the same width, though the button is only on the right, so the title
    // stays centred in the window.
    p.drawText(rect().adjusted(right, 0, -right, 0), Qt::AlignCenter, window()->windowTitle());
    if (!closable_)
        return;
    PaintCloseGlyph(p, PaintTitleButtonFace(p, CloseRect()));
}

bool CaptionBar::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
        update();
    // The events are only observed; the window still handles them.
    return false;
}

void CaptionBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The button is tested before moveable_, so a bar that cannot be dragged can still close its
    // window.
    if (closable_ && CloseRect().contains(event->position().toPoint())) {
        closing_ = true;
        return;
    }
    if (!moveable_)
        return;
    QWindow *handle = window()->windowHandle();
    dragging_ = !(handle && handle->startSystemMove());
    offset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void CaptionBar::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging_)
        window()->move(event->globalPosition().toPoint() - offset_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    // The window closes only if the press began on the button and the release is still over it.
    if (closing_ && CloseRect().contains(event->position().toPoint()))
        window()->close();
    closing_ = false;
}

} // namespace pmqt
