#include "shell/graphwindow.h"

#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "resources/strings.h"
#include "shell/panel.h"

#include <string>

void PaintGraph(const TDrawParams &params, const TCurve *curves, const RECTL &rect, HPS hps)
{
    PlotEngine->DrawFrame(params, rect, hps);
    TDeviceCurve *device = nullptr;
    PlotEngine->MapCurves(params, rect, device, curves);
    PlotEngine->DrawDeviceCurves(device, hps);
    PlotEngine->FreeDeviceCurves(device);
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

TGraphWindow::~TGraphWindow()
{
    if (PlotEngine)
        PlotEngine->FreeCurves(Curves);
    Curves = nullptr;
}

bool TGraphWindow::Create()
{
    const bool created = TFrameWindow::Create();
    Curves = nullptr;
    return created;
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
    PaintGraph(DrawParams, Curves, rect, hps);
}

void TGraphWindow::SetGraphData(const TDrawParams &params, TCurve *curves)
{
    if (Curves && PlotEngine)
        PlotEngine->FreeCurves(Curves);
    Curves = curves;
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
