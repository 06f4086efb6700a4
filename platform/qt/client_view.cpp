// The view factory of client windows (registered classes): a widget that the window's procedure
// paints. A paint event becomes WM_PAINT with a presentation space on the widget; button 1
// going down or up becomes WM_BUTTON1DOWN / WM_BUTTON1UP at the platform position, the pointer
// moving over it WM_MOUSEMOVE, leaving it WM_MOUSELEAVE, the wheel WM_MOUSEWHEEL, the context
// menu's request WM_CONTEXTMENU, and a key while it has the keyboard WM_CHAR.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

#include "platform/qt/keys.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/surface.h"

namespace pmqt {

namespace {

// Runs one WM_PAINT. The presentation space is stored in the client record for the length of that
// message, which is how ClientPaintPs finds it. Without a client record nothing is painted.
void PaintWindow(HWND hwnd, QWidget *widget, const QRect &rect)
{
    Window *w = FindWindow(hwnd);
    ClientRecord *client = w ? RecordOf<ClientRecord>(*w) : nullptr;
    if (!client)
        return;
    QPainter painter(widget);
    PainterSurface surface(painter, widget->size());
    HPS hps = pm::OpenPS(surface);
    client->paintPs = hps;
    // Turns Qt's top-down rectangle into a bottom-up one whose right and top edges are exclusive.
    // In a widget 100 high, rows 10 to 29 become yBottom 70 and yTop 90.
    LONG h = widget->height();
    client->paintRect =
        RECTL {rect.left(), h - rect.bottom() - 1, rect.right() + 1, h - rect.top()};
    Send(hwnd, WM_PAINT, nullptr, nullptr);
    // The procedure may destroy the window while painting, so the record is looked up afresh
    // instead of through the earlier pointer.
    if (Window *again = FindWindow(hwnd))
        if (ClientRecord *still = RecordOf<ClientRecord>(*again))
            still->paintPs = NULLHANDLE;
    // The presentation space is closed while the surface and painter under it still exist; both
    // end with this function.
    pm::ClosePS(hps);
}

USHORT KeyFlags(Qt::KeyboardModifiers mods)
{
    return static_cast<USHORT>(((mods & Qt::ShiftModifier) ? KC_SHIFT : 0) |
        ((mods & Qt::ControlModifier) ? KC_CTRL : 0) | ((mods & Qt::AltModifier) ? KC_ALT : 0));
}

// The search starts at 1 because 0 stands for "no virtual key" in the answer. The lowest matching
// code wins.
USHORT VirtualKeyOf(int qtKey)
{
    for (USHORT vk = 1; vk < 0x40; ++vk)
        if (QtKeyOfVirtualKey(vk) == qtKey)
            return vk;
    return 0;
}

class ClientView : public QWidget {
public:
    ClientView(HWND hwnd, QWidget *parent) : QWidget(parent), hwnd_(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would
        // stop in between.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *event) override { PaintWindow(hwnd_, this, event->rect()); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            SendButton(WM_BUTTON1DOWN, event);
        if (event->button() == Qt::RightButton)
            rightTaken_ = LONGFROMMR(SendButton(WM_BUTTON2DOWN, event)) != 0;
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            SendButton(WM_BUTTON1UP, event);
        if (event->button() == Qt::RightButton && !LONGFROMMR(SendButton(WM_BUTTON2UP, event)) &&
            rightTaken_)
            Send(hwnd_, WM_CONTEXTMENU, Position(event->position().toPoint()),
                MPFROM2SHORT(0, TRUE));
    }
    void mouseMoveEvent(QMouseEvent *event) override { SendButton(WM_MOUSEMOVE, event); }
    void leaveEvent(QEvent *) override { Send(hwnd_, WM_MOUSELEAVE, nullptr, nullptr); }
    void wheelEvent(QWheelEvent *event) override
    {
        // A wheel turned with Alt may come as a horizontal turn.
        const QPoint turn = event->angleDelta();
        const int notches = std::clamp(turn.y() != 0 ? turn.y() : turn.x(), -32767, 32767);
        Send(hwnd_, WM_MOUSEWHEEL, Position(event->position().toPoint()),
            MPFROM2SHORT(
                static_cast<USHORT>(static_cast<SHORT>(notches)), KeyFlags(event->modifiers())));
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        const bool byPointer = event->reason() == QContextMenuEvent::Mouse;
        // The pointer's request of a client that owns the right button comes with its release.
        if (byPointer && rightTaken_)
            return;
        Send(hwnd_, WM_CONTEXTMENU, Position(event->pos()), MPFROM2SHORT(0, byPointer));
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const USHORT vk = VirtualKeyOf(event->key());
        const QString text = event->text();
        const USHORT ch = text.size() == 1 && text.at(0).unicode() >= 0x20
            ? static_cast<USHORT>(static_cast<unsigned char>(ToCp850(text).front()))
            : 0;
        const USHORT flags = static_cast<USHORT>(
            KeyFlags(event->modifiers()) | (vk ? KC_VIRTUALKEY : 0) | (ch ? KC_CHAR : 0));
        const MRESULT taken = Send(hwnd_, WM_CHAR,
            MPFROMSH2CH(flags, static_cast<UCHAR>(std::clamp(event->count(), 1, 255)), 0),
            MPFROM2SHORT(ch, vk));
        if (taken)
            event->accept();
        else
            QWidget::keyPressEvent(event); // to the frame
    }

private:
    MPARAM Position(QPoint p) const
    {
        return MPFROM2SHORT(static_cast<USHORT>(static_cast<SHORT>(p.x())),
            static_cast<USHORT>(static_cast<SHORT>(height() - 1 - p.y())));
    }
    MRESULT SendButton(ULONG msg, QMouseEvent *event)
    {
        return Send(hwnd_, msg, Position(event->position().toPoint()),
            MPFROM2SHORT(0, KeyFlags(event->modifiers())));
    }
    HWND hwnd_;
    bool rightTaken_ = false; // the client took the last press of the right button
};

QWidget *MakeClient(Window &w, QWidget *parent, const std::string &, ULONG)
{
    return new ClientView(w.handle, parent);
}

void ClientColors(Window &, QWidget &view, const Colors &colors)
{
    ApplyWindowBackground(view, colors, false);
}

} // namespace

const ViewKind kClientView {MakeClient, nullptr, nullptr, ClientColors};

// Gives a presentation space only while PaintWindow is sending WM_PAINT. At other times it answers
// NULLHANDLE and leaves update untouched; update may be null.
HPS ClientPaintPs(Window &w, PRECTL update)
{
    ClientRecord *client = RecordOf<ClientRecord>(w);
    if (!client || !client->paintPs)
        return NULLHANDLE;
    if (update)
        *update = client->paintRect;
    return client->paintPs;
}

} // namespace pmqt
