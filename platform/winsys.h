// The window system behind the window calls of platform/pmwindow.h, and the seams where a test
// stands in for the person at the screen (modal dialogs, the file dialog, the pointer).
//
// One WindowSystem is installed at a time, independently of the message-box Backend
// (platform/backend.h), so a test can script message boxes and still use real windows. The Qt
// window system (platform/qt/windows.h) is the real one. Without an installed window system the
// window calls fail as documented in platform/pmwindow.h. Texts are CP850.
#pragma once

#include <functional>
#include <string>

#include "platform/pmwindow.h"

namespace pm {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    virtual BOOL RegisterClass(PCSZ className, PFNWP proc, ULONG classStyle) = 0;
    // classAtom is a WC_* atom, or 0 with className naming a registered class.
    virtual HWND CreateWindow(HWND parent, ULONG classAtom, PCSZ className, PCSZ text, ULONG style,
        LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData,
        const PRESPARAMS *presParams) = 0;
    virtual HWND CreateStdWindow(HWND parent, ULONG frameStyle, ULONG frameFlags, PCSZ clientClass,
        PCSZ title, ULONG clientStyle, ULONG resourceId, PHWND client) = 0;
    virtual BOOL DestroyWindow(HWND hwnd) = 0;
    virtual BOOL IsWindow(HWND hwnd) = 0;
    virtual MRESULT DefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) = 0;
    virtual PFNWP SubclassWindow(HWND hwnd, PFNWP proc) = 0;
    virtual MRESULT SendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) = 0;
    virtual BOOL PostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) = 0;
    virtual BOOL GetMsg(PQMSG msg) = 0;

    virtual HWND WindowFromID(HWND parent, ULONG id) = 0;
    virtual HWND QueryWindow(HWND hwnd, LONG relation) = 0;
    virtual USHORT QueryWindowId(HWND hwnd) = 0;
    // Gives hwnd the window id (QWS_ID); the default refuses with FALSE.
    virtual BOOL SetWindowId(HWND, USHORT) { return FALSE; }
    virtual PVOID QueryWindowPtr(HWND hwnd, LONG index) = 0;
    virtual BOOL SetWindowPtr(HWND hwnd, LONG index, PVOID value) = 0;
    virtual BOOL SetWindowText(HWND hwnd, const std::string &text) = 0;
    virtual bool QueryWindowText(HWND hwnd, std::string &text) = 0;
    virtual BOOL EnableWindow(HWND hwnd, BOOL enable) = 0;
    virtual BOOL IsWindowEnabled(HWND hwnd) = 0;
    virtual BOOL ShowWindow(HWND hwnd, BOOL show) = 0;
    virtual BOOL IsWindowVisible(HWND hwnd) = 0;
    virtual BOOL SetFocus(HWND hwnd) = 0;
    virtual HWND QueryFocus() = 0;
    virtual HWND QueryActiveWindow() = 0;
    virtual BOOL SetActiveWindow(HWND hwnd) = 0;
    virtual BOOL SetWindowPos(
        HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) = 0;
    virtual BOOL QueryWindowPos(HWND hwnd, LONG &x, LONG &y, LONG &cx, LONG &cy) = 0;
    virtual BOOL CalcFrameRect(HWND frame, RECTL &rect, BOOL fClient) = 0;
    virtual BOOL SetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value) = 0;
    // pm::SetAccessibleName; the default keeps no names and answers FALSE.
    virtual BOOL SetAccessibleName(HWND, const std::string &) { return FALSE; }

    virtual BOOL InvalidateRect(HWND hwnd, const RECTL *rect, BOOL includeChildren) = 0;
    virtual BOOL UpdateWindow(HWND hwnd) = 0;
    virtual HPS BeginPaint(HWND hwnd, PRECTL update) = 0;
    virtual BOOL EndPaint(HPS hps) = 0;
    virtual HPS GetScreenPS() = 0;
    virtual BOOL ReleasePS(HPS hps) = 0;
    virtual BOOL LockWindowUpdate(HWND hwndLock) = 0;
    virtual BOOL ShowPointer(BOOL show) = 0;
    virtual BOOL QueryPointerPos(POINTL &point) = 0;

    virtual HWND LoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams) = 0;
    // Runs the nested loop until the dialog is dismissed; the dialog is shown first.
    virtual ULONG ProcessDlg(HWND dialog) = 0;
    virtual BOOL DismissDlg(HWND dialog, ULONG result) = 0;
    // The dismiss code given to WinDismissDlg, or DID_ERROR while the dialog is not dismissed.
    virtual ULONG DismissResult(HWND dialog) = 0;
    virtual MRESULT DefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) = 0;
    virtual bool FileDlg(HWND owner, FILEDLG &dialog) = 0;

    virtual HWND CreateHelpInstance(const HELPINIT &init) = 0;
    virtual BOOL DestroyHelpInstance(HWND helpInstance) = 0;
    virtual BOOL AssociateHelpInstance(HWND helpInstance, HWND frame) = 0;
};

// The installed window system, nullptr when none.
WindowSystem *CurrentWindowSystem();
// Installs (not owned) and returns the previous one; nullptr removes it.
WindowSystem *InstallWindowSystem(WindowSystem *system);

// ---- Seams -------------------------------------------------------------------------------

// When set, WinProcessDlg calls the hook with the dialog window instead of running the nested
// loop (the dialog is shown first). The hook acts on the dialog with the program's own calls
// (WinSendMsg with BM_SETCHECK / BM_CLICK, WinSetWindowText, WinSendDlgItemMsg ...). A dialog
// the hook leaves undismissed is dismissed with DID_CANCEL. Returns the previous hook.
using DialogHook = std::function<void(HWND dialog)>;
DialogHook SetDialogHook(DialogHook hook);

// When set, WinFileDlg calls the hook instead of showing the dialog; the hook sets lReturn and
// the chosen file, as path (file-system bytes) or as szFullFile (CP850; WinFileDlg makes the
// other one), and returns false to report that no dialog could be shown.
using FileDialogHook = std::function<bool(HWND owner, FILEDLG &dialog)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// When set, WinQueryPointerPos answers from the source instead of the real pointer (the
// full-screen wait polls it).
using PointerSource = std::function<POINTL()>;
PointerSource SetPointerSource(PointerSource source);

// Installs a hook or source for the lifetime of the object, then restores the previous one.
class ScopedDialogHook {
public:
    explicit ScopedDialogHook(DialogHook hook) : previous_(SetDialogHook(std::move(hook))) { }
    ~ScopedDialogHook() { SetDialogHook(std::move(previous_)); }
    ScopedDialogHook(const ScopedDialogHook &) = delete;
    ScopedDialogHook &operator=(const ScopedDialogHook &) = delete;

private:
    DialogHook previous_;
};

// Dialog units to pixels, rounded half away from zero: a horizontal unit is a quarter of the
// dialog font's average character width, a vertical unit an eighth of its character height.
// The default dialog font's cell is 8 by 20 pixels: 2 pixels per horizontal and 2.5 per
// vertical unit (a 480 by 360 picture fills 240 by 144 units).
struct CharCell {
    double width = 8;   // average character width, pixels
    double height = 20; // character height, pixels
};
LONG DialogUnitsToPixelsX(LONG units, CharCell cell = {});
LONG DialogUnitsToPixelsY(LONG units, CharCell cell = {});

} // namespace pm
