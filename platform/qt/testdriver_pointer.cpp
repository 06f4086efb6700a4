// The pointer of the test driver (testdriver.h): mouse and wheel events at a point of a window.
#include "platform/qt/testdriver.h"
#include "platform/qt/testdriver_qt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/qt/windows.h"

namespace pmqt::testing {

namespace {

// The widget point of a platform point of w (origin lower left, y up).
QPointF Local(const QWidget &w, POINTL at) { return QPointF(at.x, w.height() - 1 - at.y); }

void Send(HWND hwnd, QEvent::Type type, POINTL at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget *w = WidgetOf(hwnd);
    if (!w)
        return;
    const QPointF local = Local(*w, at);
    QMouseEvent event(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

void MovePointer(HWND hwnd, POINTL at, bool button1Held)
{
    Send(hwnd, QEvent::MouseMove, at, Qt::NoButton, button1Held ? Qt::LeftButton : Qt::NoButton);
}

void PressButton1(HWND hwnd, POINTL at)
{
    Send(hwnd, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void ReleaseButton1(HWND hwnd, POINTL at)
{
    Send(hwnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void TurnWheel(HWND hwnd, POINTL at, int turn, unsigned modifiers)
{
    QWidget *w = WidgetOf(hwnd);
    if (!w)
        return;
    const Qt::KeyboardModifiers mods = QtModifiers(modifiers);
    const QPointF local = Local(*w, at);
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, turn), Qt::NoButton, mods,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace pmqt::testing
