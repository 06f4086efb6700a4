#include "shell/fullscreen.h"

#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "resources/strings.h"

#include <thread>

namespace {

// Returns once the pointer has left where it was on entry, looking every poll interval and
// reading no message. A pointer that cannot be read could never be seen moving: the wait ends
// at once.
void WaitForPointerMove()
{
    POINTL start {};
    bool readable = WinQueryPointerPos(HWND_DESKTOP, &start);
    while (readable) {
        POINTL now {};
        readable = WinQueryPointerPos(HWND_DESKTOP, &now);
        if (!readable || now.x != start.x || now.y != start.y)
            break;
        std::this_thread::sleep_for(FULLSCREEN_POLL_INTERVAL);
    }
}

} // namespace

void DrawFullScreen(
    const TDrawParams &params, const TDeviceCurve *device, const RECTL &desktop, HPS hps)
{
    PlotEngine->DrawFrame(params, desktop, hps);
    PlotEngine->DrawDeviceCurves(device, hps);
}

void DrawFullScreen(
    const TDrawParams &params, const TMappedPicture &picture, const RECTL &desktop, HPS hps)
{
    PlotEngine->DrawFrame(params, desktop, hps);
    DrawPictureCurves(*PlotEngine, picture, hps);
}

void ShowFullScreen(const TDrawParams &params, TCurveList curves, std::vector<TKeptCurves> kept)
{
    const TDrawParams snapshot = params;
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    // Mapped before the screen is taken, so the screen is held only for drawing.
    const TMappedPicture device =
        MapPicture(*PlotEngine, snapshot, PictureCurves(kept, curves.get()), desktop);
    curves.reset();
    kept.clear();

    const HPS hps = WinGetScreenPS(HWND_DESKTOP);
    if (hps == NULLHANDLE) {
        ProgramMessageBoxIds(IDS_PS_ERROR, IDS_ERROR, MB_OK | MB_ERROR);
    } else {
        DrawFullScreen(snapshot, device, desktop, hps);
        WinShowPointer(HWND_DESKTOP, FALSE);
        WinLockWindowUpdate(HWND_DESKTOP, HWND_DESKTOP);
        WinReleasePS(hps);
        WaitForPointerMove();
        WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
        WinShowPointer(HWND_DESKTOP, TRUE);
    }
}
