// The base of the object framework: a window object receives the messages of its window(s)
// through a per-type dispatch table, and what no table handles gets the default processing of
// the window's class.
//
// A type declares a static table of entries (message id or command id to member function) and
// overrides Dispatch to look it up before its base type:
//
//   static const TDispatchEntry<TMyWindow> MyTable[] = {
//       OnCommand<TMyWindow>(0x3067, &TMyWindow::CmDraw),
//       OnMessage<TMyWindow>(UM_MINMAX, &TMyWindow::UmMinMax),
//   };
//   bool TMyWindow::Dispatch(TMessage &m) {
//     return DispatchTable(this, MyTable, m) || TFrameWindow::Dispatch(m);
//   }
//
// Command entries match WM_COMMAND whose command id (SHORT1FROMMP(mp1)) equals the entry id.
// A handler that wants the default processing as well calls DefaultProcessing(m) itself.
// TWindowsObject::HandlesCommand asks the same chain of Dispatch calls with FW_QUERYCOMMAND: a
// Dispatch that handles commands outside its tables answers that message for them as well.
#pragma once

#include <span>
#include <type_traits>

#include "platform/framecmds.h"
#include "platform/pmwindow.h"

// One message as the framework delivers it. Result is returned to the sender.
struct TMessage {
    HWND Window; // the window that received it (a frame or its client, a dialog, a control)
    ULONG Msg;
    MPARAM Param1;
    MPARAM Param2;
    MRESULT Result = nullptr;

    USHORT CommandId() const { return SHORT1FROMMP(Param1); }  // WM_COMMAND, WM_CONTROL
    USHORT NotifyCode() const { return SHORT2FROMMP(Param1); } // WM_CONTROL
};

// Asks Dispatch whether it handles the command id in Param1 (as WM_COMMAND does); true when it
// does, and nothing is run. Only HandlesCommand sends it, and never to a window.
inline constexpr ULONG FW_QUERYCOMMAND = 0xFFFF0001;

template <class T> struct TDispatchEntry {
    enum class Kind : unsigned char { Message, Command, CommandMessage };
    Kind kind;
    ULONG id;
    void (T::*onMessage)(TMessage &);
    void (T::*onCommand)();
};

// A window message (WM_*, UM_*) to a handler that receives the message.
template <class T> constexpr TDispatchEntry<T> OnMessage(ULONG msg, void (T::*handler)(TMessage &))
{
    return {TDispatchEntry<T>::Kind::Message, msg, handler, nullptr};
}
// A command id (menu, accelerator, push button) to a handler without arguments.
template <class T> constexpr TDispatchEntry<T> OnCommand(ULONG commandId, void (T::*handler)())
{
    return {TDispatchEntry<T>::Kind::Command, commandId, nullptr, handler};
}
// A command id to a handler that receives the WM_COMMAND message (to call the default too).
template <class T>
constexpr TDispatchEntry<T> OnCommandMsg(ULONG commandId, void (T::*handler)(TMessage &))
{
    return {TDispatchEntry<T>::Kind::CommandMessage, commandId, handler, nullptr};
}

// Calls the first entry of table matching m; true when one did. For FW_QUERYCOMMAND: true when
// a command entry matches, without calling it.
template <class T>
bool DispatchTable(
    T *self, std::type_identity_t<std::span<const TDispatchEntry<T>>> table, TMessage &m)
{
    if (m.Msg == FW_QUERYCOMMAND) {
        for (const auto &e : table)
            if (e.kind != TDispatchEntry<T>::Kind::Message && e.id == m.CommandId())
                return true;
        return false;
    }
    for (const auto &e : table) {
        switch (e.kind) {
        case TDispatchEntry<T>::Kind::Message:
            if (m.Msg == e.id) {
                (self->*e.onMessage)(m);
                return true;
            }
            break;
        case TDispatchEntry<T>::Kind::Command:
            if (m.Msg == WM_COMMAND && m.CommandId() == e.id) {
                (self->*e.onCommand)();
                return true;
            }
            break;
        case TDispatchEntry<T>::Kind::CommandMessage:
            if (m.Msg == WM_COMMAND && m.CommandId() == e.id) {
                (self->*e.onMessage)(m);
                return true;
            }
            break;
        }
    }
    return false;
}

// A window object. It is attached to one or more windows (a frame and its client, a dialog, a
// subclassed control) and receives their messages until they are destroyed or it is deleted.
class TWindowsObject {
public:
    explicit TWindowsObject(TWindowsObject *parent = nullptr);
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject &) = delete;
    TWindowsObject &operator=(const TWindowsObject &) = delete;

    // The object's main window (the frame, the dialog, the control); NULLHANDLE before creation
    // and after destruction.
    HWND HWindow = NULLHANDLE;
    TWindowsObject *Parent;

    // The object attached to hwnd, nullptr when none.
    static TWindowsObject *FromHandle(HWND hwnd);

    // Delivers m: Dispatch, else DefaultProcessing. Returns m.Result.
    MRESULT Deliver(TMessage &m);

    // Whether a WM_COMMAND with commandId would reach a handler of this object (its type's
    // dispatch tables, those of its base types, a frame's own commands); asked of them with
    // FW_QUERYCOMMAND, so that no handler runs.
    bool HandlesCommand(USHORT commandId);

    // The default processing of the receiving window's class (the procedure the framework
    // replaced, WinDefWindowProc or WinDefDlgProc); stores and returns the result.
    virtual MRESULT DefaultProcessing(TMessage &m);

protected:
    // Looks m up in the type's table; false passes it on to DefaultProcessing.
    virtual bool Dispatch(TMessage &m);

    // Makes this object receive hwnd's messages (subclassing it); the replaced procedure is kept
    // for the default processing.
    void Attach(HWND hwnd);
    // The procedure replaced by Attach; nullptr when hwnd was created with the framework's own.
    PFNWP OldProc(HWND hwnd) const;

    // Calls while a window is being created with the framework's window procedure: the first
    // message of the new window attaches it to this object.
    class CreationScope {
    public:
        explicit CreationScope(TWindowsObject *object);
        ~CreationScope();
    };
    friend MRESULT FrameworkWindowProc(HWND, ULONG, MPARAM, MPARAM);

    // Called after WM_DESTROY of an attached window has been delivered.
    virtual void WindowDestroyed(HWND hwnd);
};

// The window procedure of every window the framework creates or subclasses.
MRESULT FrameworkWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
