#include "platform/qt/screen.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "platform/qt/activation.h"
#include "platform/qt/display.h"
#include "platform/qt/views.h"
#include "platform/surface.h"

namespace pmqt {

namespace {

class ScreenView : public QWidget {
public:
    explicit ScreenView(QImage image)
        : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::BypassWindowManagerHint),
          image_(std::move(image))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

// Takes what a person types or clicks before any widget sees it.
class InputSink : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            event->accept(); // an accepted ShortcutOverride keeps the shortcuts from trying it
            return true;
        default: return false;
        }
    }
};

} // namespace

Screen::Screen() = default;
Screen::~Screen() = default;

HPS Screen::GetPS()
{
    if (picture_)
        return NULLHANDLE; // one at a time
    QSize size = ScreenPixels();
    auto ps = std::make_unique<Picture>();
    // In the screen's device pixels, drawn in platform pixels: sharp on a scaled screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    ps->image = QImage(size * ratio, QImage::Format_RGB32);
    ps->image.setDevicePixelRatio(ratio);
    ps->image.fill(Qt::white);
    ps->painter = std::make_unique<QPainter>(&ps->image);
    if (!ps->painter->isActive())
        return NULLHANDLE;
    ps->surface = std::make_unique<PainterSurface>(*ps->painter, size);
    ps->hps = pm::OpenPS(*ps->surface);
    if (!ps->hps)
        return NULLHANDLE;
    HPS hps = ps->hps;
    picture_ = std::move(ps);
    return hps;
}

BOOL Screen::ReleasePS(HPS hps)
{
    if (!picture_ || picture_->hps != hps)
        return pm::ClosePS(hps);
    pm::ClosePS(hps);
    picture_->surface.reset();
    picture_->painter->end();
    QImage image = picture_->image;
    picture_.reset();
    ShowPicture(image);
    return TRUE;
}

// The picture stays over every window until the desktop is repainted.
void Screen::ShowPicture(const QImage &image)
{
    if (overlay_)
        overlay_->deleteLater();
    else
        returnTo_ = QApplication::activeWindow();
    auto *view = new ScreenView(image);
    view->setGeometry(QGuiApplication::primaryScreen()
            ? QGuiApplication::primaryScreen()->geometry()
            : QRect(QPoint(0, 0), image.size()));
    if (pointerHidden_)
        view->setCursor(Qt::BlankCursor);
    view->show();
    RaiseWindow(view);
    // No message is read while the picture is up, so it must be on the screen before this
    // returns; a repaint reaches the screen only once the window system has exposed the window.
    QElapsedTimer waited;
    waited.start();
    while (
        !(view->windowHandle() && view->windowHandle()->isExposed()) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    view->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    overlay_ = view;
}

void Screen::Repaint()
{
    if (overlay_) {
        overlay_->hide();
        overlay_->deleteLater();
        overlay_.clear();
        Reactivate(returnTo_);
        returnTo_.clear();
    }
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            top->update();
}

void Screen::Lock(bool locked)
{
    if (locked_ && !locked) {
        InputSink sink;
        qApp->installEventFilter(&sink);
        DeliverDisplayEvents();
        qApp->removeEventFilter(&sink);
    }
    locked_ = locked;
}

BOOL Screen::ShowPointer(BOOL show)
{
    if (!show && !pointerHidden_) {
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
        pointerHidden_ = true;
    } else if (show && pointerHidden_) {
        QGuiApplication::restoreOverrideCursor();
        pointerHidden_ = false;
    }
    if (overlay_)
        overlay_->setCursor(show ? Qt::ArrowCursor : Qt::BlankCursor);
    return TRUE;
}

POINTL Screen::PointerPos()
{
    // Polled in a loop: a short pause keeps the wait from spinning a processor.
    QThread::msleep(5);
    QPoint p = QCursor::pos();
    return POINTL {p.x(), ScreenPixels().height() - 1 - p.y()};
}

} // namespace pmqt
