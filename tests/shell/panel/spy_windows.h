/*
 * Stands between the code under test and a real window system, and records desktop-wide calls as
 * lines of text in the order they arrive. Most methods hand their arguments on unchanged and
 * return the real result. The screen presentation space, the update lock and the pointer switch
 * are answered here instead and do not reach the real system. GetScreenPS and ReleasePS work as a
 * pair through one remembered handle, which tells the recorded screen space apart from those the
 * real system must release.
 */
#pragma once
// A window system that passes everything to the real one and keeps a log of the calls the
// drawing road makes on the desktop as a whole: the screen presentation space (drawn on a
// recording surface instead of the screen), pointer, update lock and the repaint of the desktop.
#include "platform/recording_surface.h"
#include "platform/surface.h"
#include "platform/winsys.h"

#include <string>
#include <vector>

// The plain forwards leave no trace in the log, so a test sees only the calls handled specially
// here. Each method is marked override, so a signature that drifts from pm::WindowSystem fails to
// compile.
class SpyWindows : public pm::WindowSystem {
public:
    // Keeps a reference only, so the real window system must outlive this object.
    explicit SpyWindows(pm::WindowSystem &real) : real_(real) { }

    // Entries are only appended, so a test that wants to look at one phase alone has to clear the
    // log itself first.
    std::vector<std::string> log;
    pm::RecordingSurface screen; // what was drawn on the screen presentation space
    // Read on each GetScreenPS call, so a test can switch it between calls.
    bool screenAvailable = true; // false: GetScreenPS fails

    BOOL RegisterClass(PCSZ n, PFNWP p, ULONG s) override { return real_.RegisterClass(n, p, s); }
    HWND CreateWindow(HWND parent, ULONG atom, PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y,
        LONG cx, LONG cy, HWND owner, HWND behind, ULONG id, PVOID ctl,
        const PRESPARAMS *pp) override
    {
        return real_.CreateWindow(
            parent, atom, cls, text, style, x, y, cx, cy, owner, behind, id, ctl, pp);
    }
    HWND CreateStdWindow(HWND parent, ULONG fs, ULONG ff, PCSZ cc, PCSZ title, ULONG cs, ULONG res,
        PHWND client) override
    {
        return real_.CreateStdWindow(parent, fs, ff, cc, title, cs, res, client);
    }
    BOOL DestroyWindow(HWND h) override { return real_.DestroyWindow(h); }
    BOOL IsWindow(HWND h) override { return real_.IsWindow(h); }
    MRESULT DefWindowProc(HWND h, ULONG m, MPARAM a, MPARAM b) override
    {
        return real_.DefWindowProc(h, m, a, b);
    }
    PFNWP SubclassWindow(HWND h, PFNWP p) override { return real_.SubclassWindow(h, p); }
    MRESULT SendMsg(HWND h, ULONG m, MPARAM a, MPARAM b) override
    {
        return real_.SendMsg(h, m, a, b);
    }
    BOOL PostMsg(HWND h, ULONG m, MPARAM a, MPARAM b) override { return real_.PostMsg(h, m, a, b); }
    BOOL GetMsg(PQMSG m) override { return real_.GetMsg(m); }
    HWND WindowFromID(HWND p, ULONG id) override { return real_.WindowFromID(p, id); }
    HWND QueryWindow(HWND h, LONG r) override { return real_.QueryWindow(h, r); }
    USHORT QueryWindowId(HWND h) override { return real_.QueryWindowId(h); }
    PVOID QueryWindowPtr(HWND h, LONG i) override { return real_.QueryWindowPtr(h, i); }
    BOOL SetWindowPtr(HWND h, LONG i, PVOID v) override { return real_.SetWindowPtr(h, i, v); }
    BOOL SetWindowText(HWND h, const std::string &t) override { return real_.SetWindowText(h, t); }
    bool QueryWindowText(HWND h, std::string &t) override { return real_.QueryWindowText(h, t); }
    BOOL EnableWindow(HWND h, BOOL e) override { return real_.EnableWindow(h, e); }
    BOOL IsWindowEnabled(HWND h) override { return real_.IsWindowEnabled(h); }
    BOOL ShowWindow(HWND h, BOOL s) override { return real_.ShowWindow(h, s); }
    BOOL IsWindowVisible(HWND h) override { return real_.IsWindowVisible(h); }
    BOOL SetFocus(HWND h) override { return real_.SetFocus(h); }
    HWND QueryFocus() override { return real_.QueryFocus(); }
    HWND QueryActiveWindow() override { return real_.QueryActiveWindow(); }
    BOOL SetActiveWindow(HWND h) override { return real_.SetActiveWindow(h); }
    BOOL SetWindowPos(HWND h, HWND b, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) override
    {
        return real_.SetWindowPos(h, b, x, y, cx, cy, fl);
    }
    BOOL QueryWindowPos(HWND h, LONG &x, LONG &y, LONG &cx, LONG &cy) override
    {
        return real_.QueryWindowPos(h, x, y, cx, cy);
    }
    BOOL CalcFrameRect(HWND f, RECTL &r, BOOL c) override { return real_.CalcFrameRect(f, r, c); }
    BOOL SetPresParam(HWND h, ULONG id, ULONG size, PVOID v) override
    {
        return real_.SetPresParam(h, id, size, v);
    }

    // Only desktop repaints are logged, but those of other windows are forwarded as well. A null
    // rectangle with children set to TRUE gives "InvalidateRect desktop all 1".
    BOOL InvalidateRect(HWND h, const RECTL *r, BOOL children) override
    {
        if (h == HWND_DESKTOP)
            log.push_back("InvalidateRect desktop " + Rect(r) + " " + std::to_string(children));
        return real_.InvalidateRect(h, r, children);
    }
    BOOL UpdateWindow(HWND h) override { return real_.UpdateWindow(h); }
    // Ordinary window painting gets its handle from the real system, so it does not show up in the
    // recording surface.
    HPS BeginPaint(HWND h, PRECTL u) override { return real_.BeginPaint(h, u); }
    BOOL EndPaint(HPS hps) override { return real_.EndPaint(hps); }
    HPS GetScreenPS() override
    {
        // Logged before the availability test, so a failed attempt shows up too.
        log.push_back("GetScreenPS");
        if (!screenAvailable)
            return NULLHANDLE;
        // Only one handle is remembered, so release it before asking for the next one.
        screenPs_ = pm::OpenPS(screen);
        return screenPs_;
    }
    BOOL ReleasePS(HPS hps) override
    {
        // A handle that is not the remembered one came from elsewhere and goes back to the real
        // system, without a log entry.
        if (hps != screenPs_)
            return real_.ReleasePS(hps);
        log.push_back("ReleasePS");
        // Forgotten on release, so that a later handle with the same value is not taken for the
        // screen space.
        screenPs_ = NULLHANDLE;
        return pm::ClosePS(hps);
    }
    // Reports success without locking anything, so the real desktop keeps updating during a test.
    // Handle 0 is logged as "LockWindowUpdate 0".
    BOOL LockWindowUpdate(HWND lock) override
    {
        log.push_back(lock == HWND_DESKTOP ? "LockWindowUpdate desktop"
                                           : "LockWindowUpdate " + std::to_string(lock));
        return TRUE;
    }
    // The real pointer stays as it is. Hiding logs "ShowPointer 0" and showing logs "ShowPointer
    // 1".
    BOOL ShowPointer(BOOL show) override
    {
        log.push_back("ShowPointer " + std::to_string(show));
        return TRUE;
    }
    BOOL QueryPointerPos(POINTL &p) override { return real_.QueryPointerPos(p); }

    HWND LoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID cp) override
    {
        return real_.LoadDlg(parent, owner, proc, id, cp);
    }
    ULONG ProcessDlg(HWND d) override { return real_.ProcessDlg(d); }
    BOOL DismissDlg(HWND d, ULONG r) override { return real_.DismissDlg(d, r); }
    ULONG DismissResult(HWND d) override { return real_.DismissResult(d); }
    MRESULT DefDlgProc(HWND d, ULONG m, MPARAM a, MPARAM b) override
    {
        return real_.DefDlgProc(d, m, a, b);
    }
    bool FileDlg(HWND owner, FILEDLG &f) override { return real_.FileDlg(owner, f); }
    HWND CreateHelpInstance(const HELPINIT &i) override { return real_.CreateHelpInstance(i); }
    BOOL DestroyHelpInstance(HWND h) override { return real_.DestroyHelpInstance(h); }
    BOOL AssociateHelpInstance(HWND h, HWND f) override
    {
        return real_.AssociateHelpInstance(h, f);
    }

private:
    // Order is left, bottom, right, top: xLeft 0, yBottom 10, xRight 640, yTop 480 becomes "0 10
    // 640 480". Tests that compare log lines depend on this exact form.
    static std::string Rect(const RECTL *r)
    {
        if (!r)
            return "all";
        return std::to_string(r->xLeft) + " " + std::to_string(r->yBottom) + " " +
            std::to_string(r->xRight) + " " + std::to_string(r->yTop);
    }

    pm::WindowSystem &real_;
    // Handle open on the recording surface, or NULLHANDLE while there is none.
    HPS screenPs_ = NULLHANDLE;
};
