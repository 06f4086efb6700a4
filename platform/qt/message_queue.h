// The messages of the Qt window system. Sent messages are answered at once by the window's
// procedure (or by a help instance). Posted messages wait in the queue in the order posted until
// the program's message loop reads them, or until a modal dialog's loop dispatches them; the
// queue wakes Qt's event loop for each, so a waiting loop looks again.
#pragma once

#include <deque>

#include "platform/pm.h"

namespace pmqt {

struct Window;

class MessageQueue {
public:
    // The newest queue is the current one until it goes.
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue &) = delete;
    MessageQueue &operator=(const MessageQueue &) = delete;
    static MessageQueue *Current();

    void Post(const QMSG &msg);
    // Waits for the next message (Qt's events are processed meanwhile) and takes it; false for
    // WM_QUIT, or when there is no application to wait in (msg is left alone then).
    bool Get(QMSG &msg);
    // Sends every queued message but WM_QUIT, which stays for the program's loop.
    void DispatchAllButQuit();
    // Makes Qt's event loop return from its wait, so that a loop waiting in it looks again.
    static void Wake();

private:
    std::deque<QMSG> queue_;
};

// WinSendMsg: the window's procedure (the built-in one unless subclassed or registered) answers.
MRESULT Send(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// WM_CONTROL with the control's id and the notification code, to its owner (else its parent).
MRESULT Notify(const Window &control, USHORT code);
// WinDefWindowProc: WM_CLOSE posts WM_QUIT; nothing else has an effect.
MRESULT DefaultWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace pmqt
