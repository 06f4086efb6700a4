#include "shell/graphwindow.h"

#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "resources/strings.h"
#include "shell/panel.h"

#include <string>
#include <utility>

void PaintGraph(const TDrawParams &params, const TCurve *curves, const RECTL &rect, HPS hps)
{
    PlotEngine->DrawFrame(params, rect, hps);
    TDeviceCurveList device;
    PlotEngine->MapCurves(params, rect, device, curves);
    PlotEngine->DrawDeviceCurves(device.get(), hps);
}

TGraphWindow::TGraphWindow(HWND mainFrame)
    : TFrameWindow(nullptr, pm::LoadString(IDS_GRAPH_TITLE).c_str()), MainFrame(mainFrame)
{
    Attr.FrameFlags =
        FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST;
    Attr.ResourceId = 0;
    Attr.WindowId = GRAPH_WINDOW_ID;
    Attr.X = 100;
    Attr.Y = 100;
    Attr.W = 600;
    Attr.H = 400;
    Attr.ClientBackColor = CLR_WHITE;
    Attr.HelpEnabled = false;
}

void TGraphWindow::Paint(HPS hps, const RECTL &update)
{
    if (!Curves || !PlotEngine) {
        WinFillRect(hps, &update, CLR_WHITE);
        const std::string text = pm::LoadString(IDS_NO_FUNCTION);
        const POINTL at {10, 10};
        GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), text.c_str());
        return;
    }
    RECTL rect {};
    WinQueryWindowRect(Client(), &rect);
    PaintGraph(DrawParams, Curves.get(), rect, hps);
}

void TGraphWindow::SetGraphData(const TDrawParams &params, TCurveList curves)
{
    Curves = std::move(curves);
    DrawParams = params;
}

void TGraphWindow::WmDestroy(TMessage &) { WinSendMsg(MainFrame, UM_GRAPHCLOSED, MPVOID, MPVOID); }

void TGraphWindow::WindowDestroyed(HWND hwnd)
{
    const bool frameGone = hwnd != NULLHANDLE && hwnd == HWindow;
    TFrameWindow::WindowDestroyed(hwnd);
    // The framework touches the object no more once the frame's WM_DESTROY is through.
    if (frameGone)
        delete this;
}
