// The decoration the platform draws itself, so that it shows with or without a window manager:
// the title bar of frames and dialogs (system menu, title, minimise, maximise and close buttons;
// dragging moves the window), their raised border and size grip, and the caption bar over
// windows that Qt lays out itself (message boxes, the help window), in the same look.
#pragma once

#include <QWidget>

#include "platform/pmtypes.h"

class QPainter;

namespace pmqt {

struct Window;

inline constexpr LONG kFrameBorder = 2;
inline constexpr LONG kTitleBarHeight = 22;

// The border width and the height above the menu (border and title bar) of a top-level frame
// whose frame flags or style ask for a border and a title bar.
struct FrameMetrics {
    LONG border = 0;
    LONG titleHeight = 0;
};
FrameMetrics MetricsFor(bool bordered, ULONG frameFlags);

// Gives a top-level frame or dialog its title bar and size grip as its flags ask, and lays them
// out; LayoutDecoration lays them out again after a change of size.
void Decorate(Window &w);
void LayoutDecoration(Window &w);
// The raised border around a frame's widget, border pixels wide (none for 0).
void PaintFrameBorder(QWidget &frame, LONG border);

// The title-bar look. Fills the bar in the active or inactive title colour and leaves the
// painter with the bold title font and text pen.
void PaintTitleBackground(QPainter &p, QWidget &bar, bool active);
// A raised title-bar button face in r. Returns the rectangle for its glyph, with the painter's
// pen set for drawing the glyph.
QRect PaintTitleButtonFace(QPainter &p, QRect r);
// The close glyph: a cross over the glyph rectangle.
void PaintCloseGlyph(QPainter &p, QRect g);

// The caption bar of a frameless window that Qt lays out: the window title on the title colour,
// an optional close button; dragging it moves the window where it is moveable.
class CaptionBar : public QWidget {
public:
    static constexpr int kHeight = 22;

    // closable: a close button at the right end that closes the window. moveable: dragging the
    // bar moves the window.
    CaptionBar(QWidget *parent, bool closable, bool moveable = true);

    bool Closable() const { return closable_; }
    bool Moveable() const { return moveable_; }

protected:
    QRect CloseRect() const;
    void paintEvent(QPaintEvent *) override;
    // The window, not its children, hears of activation and title changes.
    bool eventFilter(QObject *, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool closable_;
    bool moveable_;
    bool dragging_ = false;
    bool closing_ = false;
    QPoint offset_;
};

} // namespace pmqt
