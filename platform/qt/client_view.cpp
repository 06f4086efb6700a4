// The view factory of client windows (registered classes): a widget that the window's procedure
// paints. A paint event becomes WM_PAINT with a presentation space on the widget; button 1
// going down or up becomes WM_BUTTON1DOWN / WM_BUTTON1UP at the platform position.
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/qt/message_queue.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/views.h"
#include "platform/surface.h"

namespace pmqt {

namespace {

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
    LONG h = widget->height();
    client->paintRect =
        RECTL {rect.left(), h - rect.bottom() - 1, rect.right() + 1, h - rect.top()};
    Send(hwnd, WM_PAINT, nullptr, nullptr);
    if (Window *again = FindWindow(hwnd))
        if (ClientRecord *still = RecordOf<ClientRecord>(*again))
            still->paintPs = NULLHANDLE;
    pm::ClosePS(hps);
}

class ClientView : public QWidget {
public:
    ClientView(HWND hwnd, QWidget *parent) : QWidget(parent), hwnd_(hwnd)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *event) override { PaintWindow(hwnd_, this, event->rect()); }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            SendButton(WM_BUTTON1DOWN, event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            SendButton(WM_BUTTON1UP, event);
    }

private:
    void SendButton(ULONG msg, QMouseEvent *event)
    {
        QPoint p = event->position().toPoint();
        Send(hwnd_, msg,
            MPFROM2SHORT(static_cast<USHORT>(p.x()), static_cast<USHORT>(height() - 1 - p.y())),
            nullptr);
    }
    HWND hwnd_;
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
