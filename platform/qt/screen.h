// The screen as a whole: the full-screen presentation space (drawn into an image of the screen
// that, once released, stays shown over every window until the desktop is repainted; the window
// active before it is active again then), the lock of the desktop (what is typed or clicked
// while it is locked goes nowhere), and the pointer (hidden or shown, and its position in
// platform coordinates).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/pmtypes.h"
#include "platform/qt/painter_surface.h"

namespace pmqt {

class Screen {
public:
    Screen();
    ~Screen();
    Screen(const Screen &) = delete;
    Screen &operator=(const Screen &) = delete;

    // One full-screen presentation space at a time; NULLHANDLE while one is open.
    HPS GetPS();
    // Releases the full-screen one (and shows its picture), or closes another.
    BOOL ReleasePS(HPS hps);
    // The picture goes; every window repaints.
    void Repaint();
    // WinLockWindowUpdate of the desktop: locking only marks it (nothing repaints while the
    // program holds the thread); unlocking drops the keys and mouse buttons pressed meanwhile.
    void Lock(bool locked);
    BOOL ShowPointer(BOOL show);
    static POINTL PointerPos();

private:
    struct Picture {
        QImage image;
        std::unique_ptr<QPainter> painter;
        std::unique_ptr<PainterSurface> surface;
        HPS hps = NULLHANDLE;
    };
    void ShowPicture(const QImage &image);

    std::unique_ptr<Picture> picture_;
    QPointer<QWidget> overlay_;
    QPointer<QWidget> returnTo_; // active when the picture came up
    bool pointerHidden_ = false;
    bool locked_ = false;
};

} // namespace pmqt
