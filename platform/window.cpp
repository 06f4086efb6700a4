// The window calls: forwarded to the installed window system, with the seams in front of the
// places where a person would act.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/backend.h"
#include "platform/cp850.h"
#include "platform/pmcontrols.h"
#include "platform/winsys.h"

namespace pm {
namespace {
// Not owned: nothing here deletes it, so whoever installs a window system must keep it alive until
// it is replaced or removed. While this is null, the calls below take their failure path instead
// of dereferencing it.
WindowSystem *installed = nullptr;
// An empty hook or source means that none is set; the calls below test it as a bool before using
// it.
DialogHook dialogHook;
FileDialogHook fileDialogHook;
PointerSource pointerSource;
} // namespace

WindowSystem *CurrentWindowSystem() { return installed; }
// Handing back the previous pointer lets a caller put it back later, so installations can nest.
WindowSystem *InstallWindowSystem(WindowSystem *system)
{
    WindowSystem *previous = installed;
    installed = system;
    return previous;
}
// The new hook is moved in and the old one moved out in one step. ScopedDialogHook keeps the
// returned hook and passes it back here in its destructor, so nested scopes unwind in reverse
// order.
DialogHook SetDialogHook(DialogHook hook) { return std::exchange(dialogHook, std::move(hook)); }
FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    return std::exchange(fileDialogHook, std::move(hook));
}
PointerSource SetPointerSource(PointerSource source)
{
    return std::exchange(pointerSource, std::move(source));
}

// The product is formed in double, so a fractional cell width counts and large units do not
// overflow LONG before the division. With the default width of 8, 3 units give 3 * 8 / 4 = 6
// pixels.
LONG DialogUnitsToPixelsX(LONG units, CharCell cell)
{
    return static_cast<LONG>(std::lround(static_cast<double>(units) * cell.width / 4));
}
// With the default height of 20, 5 units give 5 * 20 / 8 = 12.5, which lround takes to 13; -5
// units give -13.
LONG DialogUnitsToPixelsY(LONG units, CharCell cell)
{
    return static_cast<LONG>(std::lround(static_cast<double>(units) * cell.height / 8));
}

} // namespace pm

using pm::installed;

// Returns from the enclosing function, with that function's own failure value, when no window
// system is installed. It must stand before the first use of installed.
#define WS_OR(fail)                                                                                \
    if (!installed)                                                                                \
        return fail;

BOOL WinRegisterClass(HAB, PCSZ className, PFNWP proc, ULONG classStyle, ULONG)
{
    WS_OR(FALSE);
    return installed->RegisterClass(className, proc, classStyle);
}

// This overload names the class by atom and passes a null class name; the one below passes atom 0
// with the name. The window system tells the two cases apart by that 0.
HWND WinCreateWindow(HWND parent, ULONG classAtom, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
    LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID presParams)
{
    WS_OR(NULLHANDLE);
    return installed->CreateWindow(parent, classAtom, nullptr, text, style, x, y, cx, cy, owner,
        insertBehind, id, ctlData, static_cast<const PRESPARAMS *>(presParams));
}
HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
    LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID presParams)
{
    WS_OR(NULLHANDLE);
    return installed->CreateWindow(parent, 0, className, text, style, x, y, cx, cy, owner,
        insertBehind, id, ctlData, static_cast<const PRESPARAMS *>(presParams));
}
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, PULONG frameFlags, PCSZ clientClass,
    PCSZ title, ULONG clientStyle, HMODULE, ULONG resourceId, PHWND client)
{
    // Cleared before the check for a window system, so the caller never reads an unset client
    // handle after a failure.
    if (client)
        *client = NULLHANDLE;
    WS_OR(NULLHANDLE);
    // The flags are optional and go on by value, so a null pointer counts as 0 and the caller's
    // variable is not changed.
    return installed->CreateStdWindow(parent, frameStyle, frameFlags ? *frameFlags : 0, clientClass,
        title, clientStyle, resourceId, client);
}
BOOL WinDestroyWindow(HWND hwnd)
{
    WS_OR(FALSE);
    return installed->DestroyWindow(hwnd);
}
BOOL WinIsWindow(HAB, HWND hwnd)
{
    WS_OR(FALSE);
    return installed->IsWindow(hwnd);
}
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WS_OR(nullptr);
    return installed->DefWindowProc(hwnd, msg, mp1, mp2);
}
PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc)
{
    WS_OR(nullptr);
    return installed->SubclassWindow(hwnd, proc);
}
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WS_OR(nullptr);
    return installed->SendMsg(hwnd, msg, mp1, mp2);
}
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WS_OR(FALSE);
    return installed->PostMsg(hwnd, msg, mp1, mp2);
}
// The window and message range arguments are ignored, so nothing is filtered here. FALSE also ends
// the usual message loop, which therefore stops at once when there is no window system.
BOOL WinGetMsg(HAB, PQMSG msg, HWND, ULONG, ULONG)
{
    if (!installed || !msg)
        return FALSE;
    return installed->GetMsg(msg);
}
// Dispatching is a plain send of the four message fields, so the result is whatever WinSendMsg
// returns.
MRESULT WinDispatchMsg(HAB, const QMSG *msg)
{
    if (!msg)
        return nullptr;
    return WinSendMsg(msg->hwnd, msg->msg, msg->mp1, msg->mp2);
}

HWND WinWindowFromID(HWND parent, ULONG id)
{
    WS_OR(NULLHANDLE);
    return installed->WindowFromID(parent, id);
}
HWND WinQueryWindow(HWND hwnd, LONG relation)
{
    WS_OR(NULLHANDLE);
    return installed->QueryWindow(hwnd, relation);
}
USHORT WinQueryWindowUShort(HWND hwnd, LONG index)
{
    WS_OR(0);
    // Only the window id is kept as a USHORT value; another index reads as 0, just as when no
    // window system is installed.
    return index == QWS_ID ? installed->QueryWindowId(hwnd) : 0;
}
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT value)
{
    WS_OR(FALSE);
    return index == QWS_ID ? installed->SetWindowId(hwnd, value) : FALSE;
}
PVOID WinQueryWindowPtr(HWND hwnd, LONG index)
{
    WS_OR(nullptr);
    return installed->QueryWindowPtr(hwnd, index);
}
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID value)
{
    WS_OR(FALSE);
    return installed->SetWindowPtr(hwnd, index, value);
}

BOOL WinSetWindowText(HWND hwnd, PCSZ text)
{
    WS_OR(FALSE);
    // The window system takes a std::string, which must not be built from a null pointer, so null
    // becomes the empty text.
    return installed->SetWindowText(hwnd, text ? text : "");
}
// Here length is the buffer size including the terminator, while the result counts the copied
// characters without it.
LONG WinQueryWindowText(HWND hwnd, LONG length, PCH buffer)
{
    if (!buffer || length < 1)
        return 0;
    // Terminated before the query, so the buffer holds a valid empty string even when the call
    // fails.
    buffer[0] = '\0';
    std::string text;
    if (!installed || !installed->QueryWindowText(hwnd, text))
        return 0;
    // The check above keeps length - 1 from going negative and turning into a huge size_t. For the
    // text "Cancel" and length 5, n is min(6, 4) = 4: the buffer gets "Canc" and the call returns
    // 4.
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}
// The terminator is not counted, so a buffer for WinQueryWindowText needs one more than this. A
// result of 0 means either an empty text or a failed query.
LONG WinQueryWindowTextLength(HWND hwnd)
{
    std::string text;
    if (!installed || !installed->QueryWindowText(hwnd, text))
        return 0;
    return static_cast<LONG>(text.size());
}

BOOL WinEnableWindow(HWND hwnd, BOOL enable)
{
    WS_OR(FALSE);
    return installed->EnableWindow(hwnd, enable);
}
BOOL WinIsWindowEnabled(HWND hwnd)
{
    WS_OR(FALSE);
    return installed->IsWindowEnabled(hwnd);
}
BOOL WinShowWindow(HWND hwnd, BOOL show)
{
    WS_OR(FALSE);
    return installed->ShowWindow(hwnd, show);
}
BOOL WinIsWindowVisible(HWND hwnd)
{
    WS_OR(FALSE);
    return installed->IsWindowVisible(hwnd);
}
BOOL WinSetFocus(HWND, HWND hwnd)
{
    WS_OR(FALSE);
    return installed->SetFocus(hwnd);
}
HWND WinQueryFocus(HWND)
{
    WS_OR(NULLHANDLE);
    return installed->QueryFocus();
}
HWND WinQueryActiveWindow(HWND)
{
    WS_OR(NULLHANDLE);
    return installed->QueryActiveWindow();
}
BOOL WinSetActiveWindow(HWND, HWND hwnd)
{
    WS_OR(FALSE);
    return installed->SetActiveWindow(hwnd);
}
BOOL WinSetWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    WS_OR(FALSE);
    return installed->SetWindowPos(hwnd, insertBehind, x, y, cx, cy, fl);
}
BOOL WinQueryWindowPos(HWND hwnd, PLONG x, PLONG y, PLONG cx, PLONG cy)
{
    // Collected in locals because the window system takes references while each of the caller's
    // pointers may be null. Without a window system the caller gets zeros along with FALSE.
    LONG a = 0, b = 0, c = 0, d = 0;
    BOOL ok = installed ? installed->QueryWindowPos(hwnd, a, b, c, d) : FALSE;
    if (x)
        *x = a;
    if (y)
        *y = b;
    if (cx)
        *cx = c;
    if (cy)
        *cy = d;
    return ok;
}
BOOL WinQueryWindowRect(HWND hwnd, PRECTL rect)
{
    if (!rect)
        return FALSE;
    *rect = RECTL {0, 0, 0, 0};
    // Answered from the backend before any window system is needed, so the desktop's size is
    // available without one.
    if (hwnd == HWND_DESKTOP) {
        // The same screen WinQuerySysValue reports.
        SIZEL size = pm::CurrentBackend().ScreenSize();
        *rect = RECTL {0, 0, size.cx, size.cy};
        return TRUE;
    }
    // The position is fetched only because the query gives all four values; the rectangle is in
    // the window's own coordinates and starts at (0, 0).
    LONG x, y, cx, cy;
    if (!WinQueryWindowPos(hwnd, &x, &y, &cx, &cy))
        return FALSE;
    *rect = RECTL {0, 0, cx, cy};
    return TRUE;
}
BOOL WinCalcFrameRect(HWND frame, PRECTL rect, BOOL fClient)
{
    if (!rect)
        return FALSE;
    WS_OR(FALSE);
    return installed->CalcFrameRect(frame, *rect, fClient);
}
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value)
{
    WS_OR(FALSE);
    return installed->SetPresParam(hwnd, id, size, value);
}

BOOL pm::SetAccessibleName(HWND hwnd, PCSZ text)
{
    WS_OR(FALSE);
    // Null becomes the empty name, for the same reason as in WinSetWindowText.
    return installed->SetAccessibleName(hwnd, text ? text : "");
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL *rect, BOOL includeChildren)
{
    WS_OR(FALSE);
    return installed->InvalidateRect(hwnd, rect, includeChildren);
}
BOOL WinUpdateWindow(HWND hwnd)
{
    WS_OR(FALSE);
    return installed->UpdateWindow(hwnd);
}
// The caller's own presentation space is ignored; drawing must use the handle returned here, which
// is then passed to WinEndPaint.
HPS WinBeginPaint(HWND hwnd, HPS, PRECTL update)
{
    WS_OR(NULLHANDLE);
    return installed->BeginPaint(hwnd, update);
}
BOOL WinEndPaint(HPS hps)
{
    WS_OR(FALSE);
    return installed->EndPaint(hps);
}
HPS WinGetScreenPS(HWND)
{
    WS_OR(NULLHANDLE);
    return installed->GetScreenPS();
}
BOOL WinReleasePS(HPS hps)
{
    WS_OR(FALSE);
    return installed->ReleasePS(hps);
}
BOOL WinLockWindowUpdate(HWND, HWND hwndLock)
{
    WS_OR(FALSE);
    return installed->LockWindowUpdate(hwndLock);
}
BOOL WinShowPointer(HWND, BOOL show)
{
    WS_OR(FALSE);
    return installed->ShowPointer(show);
}
BOOL WinQueryPointerPos(HWND, PPOINTL point)
{
    if (!point)
        return FALSE;
    // The source comes first, so it answers even without a window system. Otherwise the point is
    // zeroed before the check below, which leaves it defined on failure.
    if (pm::pointerSource) {
        *point = pm::pointerSource();
        return TRUE;
    }
    *point = POINTL {0, 0};
    WS_OR(FALSE);
    return installed->QueryPointerPos(*point);
}

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP proc, HMODULE, ULONG id, PVOID createParams)
{
    WS_OR(NULLHANDLE);
    return installed->LoadDlg(parent, owner, proc, id, createParams);
}
// Does not destroy the dialog on either path; that stays with the caller, as WinDlgBox shows.
ULONG WinProcessDlg(HWND dialog)
{
    WS_OR(DID_ERROR);
    if (pm::dialogHook) {
        installed->ShowWindow(dialog, TRUE);
        // A copy: the hook may install another while it runs.
        pm::DialogHook hook = pm::dialogHook;
        hook(dialog);
        // DID_ERROR here means the hook returned with the dialog still open. A dialog the hook
        // dismissed with DID_OK, say, keeps that result.
        if (installed->DismissResult(dialog) == DID_ERROR)
            installed->DismissDlg(dialog, DID_CANCEL);
        installed->ShowWindow(dialog, FALSE);
        // Read again rather than kept from the test above, because the dismissal in between may
        // have set it to DID_CANCEL.
        return installed->DismissResult(dialog);
    }
    return installed->ProcessDlg(dialog);
}
BOOL WinDismissDlg(HWND dialog, ULONG result)
{
    WS_OR(FALSE);
    return installed->DismissDlg(dialog, result);
}
// Loads, runs and destroys in turn. The result is held in a local because the dialog is gone
// before it is returned; a dialog that could not be loaded gives DID_ERROR.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, HMODULE module, ULONG id, PVOID createParams)
{
    HWND dialog = WinLoadDlg(parent, owner, proc, module, id, createParams);
    if (!dialog)
        return DID_ERROR;
    ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}
MRESULT WinDefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WS_OR(nullptr);
    return installed->DefDlgProc(dialog, msg, mp1, mp2);
}
// The dialog item calls look up the child by id and pass its handle on unchecked, so the window
// system decides what happens for an id that is not found.
MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return WinSendMsg(WinWindowFromID(dialog, id), msg, mp1, mp2);
}
BOOL WinSetDlgItemText(HWND dialog, ULONG id, PCSZ text)
{
    return WinSetWindowText(WinWindowFromID(dialog, id), text);
}
LONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG length, PSZ buffer)
{
    return WinQueryWindowText(WinWindowFromID(dialog, id), length, buffer);
}

HWND WinFileDlg(HWND, HWND owner, PFILEDLG fileDlg)
{
    if (!fileDlg)
        return NULLHANDLE;
    // Preset to a cancelled dialog without error, so a hook or window system that leaves these
    // fields alone reports a cancel. The return value tells whether a dialog ran, and lReturn how
    // it ended.
    fileDlg->lReturn = DID_CANCEL;
    fileDlg->lSRC = FDS_SUCCESSFUL;
    bool shown;
    if (pm::fileDialogHook)
        shown = pm::fileDialogHook(owner, *fileDlg);
    else
        shown = installed && installed->FileDlg(owner, *fileDlg);
    // The dialog gives the file by one of the two names; the other is made from it.
    if (shown && fileDlg->lReturn == static_cast<LONG>(DID_OK)) {
        // A non-empty path takes precedence: szFullFile is then overwritten from it, even if the
        // dialog filled both.
        if (fileDlg->path.empty()) {
            // Guarantees a terminator inside the array, so the conversion cannot read past its
            // end.
            fileDlg->szFullFile[CCHMAXPATH - 1] = '\0';
            fileDlg->path = pm::Cp850ToUtf8(fileDlg->szFullFile);
        } else {
            const std::string shownName = pm::Utf8ToCp850(fileDlg->path);
            // One place is kept for the terminator. A longer name is cut in szFullFile only; path
            // keeps it whole.
            const std::size_t n = std::min<std::size_t>(shownName.size(), CCHMAXPATH - 1);
            std::memcpy(fileDlg->szFullFile, shownName.data(), n);
            fileDlg->szFullFile[n] = '\0';
        }
    }
    // Any non-zero handle tells the caller that the dialog ran; it is gone by now.
    return shown ? HWND_DESKTOP : NULLHANDLE;
}

HWND WinCreateHelpInstance(HAB, PHELPINIT init)
{
    // Checked before the call because init is dereferenced to form the reference the window system
    // takes.
    if (!init)
        return NULLHANDLE;
    WS_OR(NULLHANDLE);
    return installed->CreateHelpInstance(*init);
}
BOOL WinDestroyHelpInstance(HWND helpInstance)
{
    WS_OR(FALSE);
    return installed->DestroyHelpInstance(helpInstance);
}
BOOL WinAssociateHelpInstance(HWND helpInstance, HWND frame)
{
    WS_OR(FALSE);
    return installed->AssociateHelpInstance(helpInstance, frame);
}
