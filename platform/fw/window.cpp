/*
 * Connects window handles to the objects that handle their messages. Attach, or the first message
 * of a window created inside a CreationScope, enters the handle in one shared map;
 * FrameworkWindowProc then looks up the object for each message and calls Deliver, which tries
 * Dispatch and falls back to DefaultProcessing. An entry lives until the window's WM_DESTROY has
 * been delivered or the object is deleted.
 */
#include "platform/fw/window.h"

#include <unordered_map>
#include <vector>

namespace {
struct Attachment {
    // Not owned; the object's destructor removes its entries, so none outlives it.
    TWindowsObject *object;
    PFNWP oldProc; // nullptr: the framework's procedure was the window's own
};
std::unordered_map<HWND, Attachment> &Attachments()
{
    static std::unordered_map<HWND, Attachment> map;
    return map;
}
// A stack, because a handler running during one creation may create another window; the innermost
// object is on top.
std::vector<TWindowsObject *> &Creating()
{
    static std::vector<TWindowsObject *> stack;
    return stack;
}
} // namespace

TWindowsObject::TWindowsObject(TWindowsObject *parent) : Parent(parent) { }

TWindowsObject::~TWindowsObject()
{
    auto &map = Attachments();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.object == this) {
            // A subclassed window may outlive the object, so it gets its own procedure back.
            if (it->second.oldProc)
                WinSubclassWindow(it->first, it->second.oldProc);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

TWindowsObject *TWindowsObject::FromHandle(HWND hwnd)
{
    auto it = Attachments().find(hwnd);
    return it == Attachments().end() ? nullptr : it->second.object;
}

MRESULT TWindowsObject::Deliver(TMessage &m)
{
    if (!Dispatch(m))
        DefaultProcessing(m);
    return m.Result;
}

bool TWindowsObject::Dispatch(TMessage &) { return false; }

bool TWindowsObject::HandlesCommand(USHORT commandId)
{
    TMessage m {HWindow, FW_QUERYCOMMAND, MPFROMSHORT(commandId), nullptr};
    return Dispatch(m);
}

MRESULT TWindowsObject::DefaultProcessing(TMessage &m)
{
    if (PFNWP old = OldProc(m.Window))
        m.Result = old(m.Window, m.Msg, m.Param1, m.Param2);
    else
        m.Result = WinDefWindowProc(m.Window, m.Msg, m.Param1, m.Param2);
    return m.Result;
}

void TWindowsObject::Attach(HWND hwnd)
{
    if (!hwnd)
        return;
    auto &map = Attachments();
    // Already attached: only the receiver changes. Subclassing again would return
    // FrameworkWindowProc and lose the real old procedure.
    if (map.count(hwnd)) {
        map[hwnd].object = this;
        return;
    }
    PFNWP old = WinSubclassWindow(hwnd, FrameworkWindowProc);
    // Kept as the old procedure, it would make DefaultProcessing call itself without end.
    if (old == FrameworkWindowProc)
        old = nullptr;
    map[hwnd] = Attachment {this, old};
}

PFNWP TWindowsObject::OldProc(HWND hwnd) const
{
    auto it = Attachments().find(hwnd);
    return it == Attachments().end() ? nullptr : it->second.oldProc;
}

TWindowsObject::CreationScope::CreationScope(TWindowsObject *object)
{
    Creating().push_back(object);
}
TWindowsObject::CreationScope::~CreationScope() { Creating().pop_back(); }

void TWindowsObject::WindowDestroyed(HWND hwnd)
{
    if (hwnd == HWindow)
        HWindow = NULLHANDLE;
}

MRESULT FrameworkWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto &map = Attachments();
    auto it = map.find(hwnd);
    if (it == map.end()) {
        // The first message of a window created with this procedure attaches it to the object
        // being created.
        if (Creating().empty() || !Creating().back())
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        map[hwnd] = Attachment {Creating().back(), nullptr};
        it = map.find(hwnd);
        // Handlers of the creation messages (WM_CREATE, WM_INITDLG) already address the window
        // through the object.
        if (!it->second.object->HWindow)
            it->second.object->HWindow = hwnd;
    }
    TWindowsObject *object = it->second.object;
    TMessage m {hwnd, msg, mp1, mp2};
    object->Deliver(m);
    if (msg == WM_DESTROY) {
        // The window is gone after this message: forget it and restore nothing.
        auto again = map.find(hwnd);
        // Looked up afresh because handlers may have changed the map or deleted the object, whose
        // destructor removes the entry; WindowDestroyed is then not called.
        if (again != map.end() && again->second.object == object) {
            map.erase(again);
            object->WindowDestroyed(hwnd);
        }
    }
    return m.Result;
}
