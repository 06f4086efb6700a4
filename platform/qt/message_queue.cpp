/*
 * Delivers messages to window procedures by two paths. Send finds the window and calls its
 * procedure before returning, while Post appends to a queue that Get or DispatchAllButQuit later
 * empties from the front. DefaultWindowProc joins the two: a sent WM_CLOSE becomes a posted
 * WM_QUIT on the current queue, and Get returns false when it takes that.
 */
#include "platform/qt/message_queue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "platform/help.h"
#include "platform/qt/views.h"
#include "platform/qt/window_table.h"

namespace pmqt {

namespace {
MessageQueue *current = nullptr;
} // namespace

MessageQueue::MessageQueue() { current = this; }

MessageQueue::~MessageQueue()
{
    // A newer queue may have become the current one; the end of an older queue must not clear it.
    if (current == this)
        current = nullptr;
}

MessageQueue *MessageQueue::Current() { return current; }

void MessageQueue::Post(const QMSG &msg)
{
    queue_.push_back(msg);
    Wake();
}

bool MessageQueue::Get(QMSG &msg)
{
    // Qt may return from its wait for an event that posts no message, so the queue is tested
    // again.
    while (queue_.empty()) {
        if (!qApp)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The widgets of destroyed windows go here, outside every handler: the loop is the
        // program's own, not an event loop that would delete them by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    msg = queue_.front();
    queue_.pop_front();
    return msg.msg != WM_QUIT;
}

void MessageQueue::DispatchAllButQuit()
{
    // WM_QUIT is held aside until the queue is empty; put back at once, it would keep this loop
    // from ending.
    std::deque<QMSG> keep;
    while (!queue_.empty()) {
        QMSG m = queue_.front();
        // Taken off before it is sent, because its handler may post more, which this loop then
        // sends too.
        queue_.pop_front();
        if (m.msg == WM_QUIT)
            keep.push_back(m);
        else
            Send(m.hwnd, m.msg, m.mp1, m.mp2);
    }
    for (auto &m : keep)
        queue_.push_back(m);
}

void MessageQueue::Wake()
{
    if (qApp)
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
}

MRESULT Send(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (pm::IsHelpInstance(hwnd))
        return pm::HelpInstanceMessage(hwnd, msg, mp1, mp2);
    Window *w = FindWindow(hwnd);
    if (!w)
        return nullptr;
    PFNWP proc = w->proc ? w->proc : BuiltinProc;
    return proc(hwnd, msg, mp1, mp2);
}

MRESULT Notify(const Window &control, USHORT code)
{
    return Send(control.owner ? control.owner : control.parent, WM_CONTROL,
        MPFROM2SHORT(control.id, code), MPFROMHWND(control.handle));
}

MRESULT DefaultWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM)
{
    if (!FindWindow(hwnd))
        return nullptr;
    if (msg == WM_CLOSE && current)
        current->Post(QMSG {NULLHANDLE, WM_QUIT, nullptr, nullptr, 0, {0, 0}, 0});
    // Anything else, WM_PAINT too, has nothing to do: a paint validates without drawing.
    return nullptr;
}

} // namespace pmqt
