// The title bar the platform draws over a window that Qt lays out itself (message boxes, the
// help window), in the look of the frames' own title bars: the window title on the active
// title colour, an optional close button; dragging it moves the window where it is moveable.
// Such windows are frameless, so the caption shows with or without a window manager.
#pragma once

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace pmqt {

// The title-bar look, shared by the frames' title bars and CaptionBar. Fills the bar in the
// active or inactive title colour and leaves the painter with the bold title font and text pen.
inline void PaintTitleBackground(QPainter &p, QWidget &bar, bool active)
{
    p.fillRect(bar.rect(), active ? QColor(0x00, 0x00, 0x80) : QColor(0x80, 0x80, 0x80));
    QFont f = bar.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(active ? Qt::white : QColor(0xE0, 0xE0, 0xE0));
}

// A raised title-bar button face in r. Returns the rectangle for its glyph, with the painter's
// pen set for drawing the glyph.
inline QRect PaintTitleButtonFace(QPainter &p, QRect r)
{
    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QPen(Qt::black, 2));
    return r.adjusted(5, 5, -5, -5);
}

// The close glyph: a cross over the glyph rectangle.
inline void PaintCloseGlyph(QPainter &p, QRect g)
{
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

class CaptionBar : public QWidget {
public:
    static constexpr int kHeight = 22;

    // closable: a close button at the right end that closes the window. moveable: dragging the
    // bar moves the window.
    CaptionBar(QWidget *parent, bool closable, bool moveable = true)
        : QWidget(parent), closable_(closable), moveable_(moveable)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedHeight(kHeight);
        setObjectName(QStringLiteral("captionBar"));
        parent->window()->installEventFilter(this);
    }

    bool Closable() const { return closable_; }
    bool Moveable() const { return moveable_; }

protected:
    QRect CloseRect() const { return QRect(width() - kHeight, 2, kHeight - 4, kHeight - 4); }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PaintTitleBackground(p, *this, window()->isActiveWindow());
        int right = closable_ ? kHeight : 4;
        p.drawText(rect().adjusted(right, 0, -right, 0), Qt::AlignCenter, window()->windowTitle());
        if (!closable_)
            return;
        PaintCloseGlyph(p, PaintTitleButtonFace(p, CloseRect()));
    }
    // The window, not its children, hears of activation and title changes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
            update();
        return false;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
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
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (dragging_)
            window()->move(event->globalPosition().toPoint() - offset_);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        dragging_ = false;
        if (closing_ && CloseRect().contains(event->position().toPoint()))
            window()->close();
        closing_ = false;
    }

private:
    bool closable_;
    bool moveable_;
    bool dragging_ = false;
    bool closing_ = false;
    QPoint offset_;
};

} // namespace pmqt
