// The decoration of top-level windows. Where a window manager runs it decorates them: the
// title is the window's, the buttons and the sizing border follow the frame flags, and
// minimising, maximising, moving and closing are the manager's. Without one the platform draws
// it: the title bar of frames and dialogs (system menu, title, minimise, maximise and close
// buttons; dragging moves the window), their raised border and size grip, and the caption bar
// over windows that Qt lays out itself (message boxes, the help window), in the same look.
#pragma once

#include <QMargins>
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

// Whether the platform draws the decoration of the top-level windows made now (no window
// manager runs).
bool OwnDecoration();
// The window flags of a new top-level frame or dialog widget: frameless where the platform
// decorates; else the manager's title bar with the buttons the frame flags ask for (dialogs
// have neither minimise nor maximise button).
Qt::WindowFlags FrameWindowFlags(bool dialog, ULONG frameFlags);
// What a frame's widget leaves out of its platform rectangle: nothing where the platform
// decorates, border and title bar where a window manager does. The client keeps its place on
// the screen either way.
QMargins WidgetInset(const Window &w);

// Gives a top-level frame or dialog its title bar and size grip as its flags ask (none where a
// window manager decorates it), and lays them and the menu bar out; LayoutDecoration lays them
// out again after a change of size.
void Decorate(Window &w);
void LayoutDecoration(Window &w);
// A button of the title bar the platform draws, in the bar's coordinates; empty when the bar
// has none (for tests that click it).
enum class TitleButton { Minimize, Maximize, Close };
QRect TitleButtonRect(const Window &w, TitleButton button);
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
