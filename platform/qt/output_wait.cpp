#include "platform/qt/output_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

namespace pmqt {

namespace {

// Refuses every request to close a window, as a window behind a modal dialog refuses it: the
// program's procedures would run inside the write.
class RefuseClosing : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

OutputWait::OutputWait() = default;

OutputWait::~OutputWait() { End(); }

void OutputWait::Step(bool goesOn)
{
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    if (!goesOn) {
        End();
        return;
    }
    if (!holdBack_) {
        holdBack_ = std::make_unique<RefuseClosing>();
        qApp->installEventFilter(holdBack_.get());
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Paint, expose and the window manager's pings are answered; keys and the mouse wait in
    // the window system's queue until the program reads again.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void OutputWait::End()
{
    if (!holdBack_)
        return;
    if (qApp) {
        qApp->removeEventFilter(holdBack_.get());
        QGuiApplication::restoreOverrideCursor();
    }
    holdBack_.reset();
}

} // namespace pmqt
