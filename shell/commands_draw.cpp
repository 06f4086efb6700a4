// The main window's drawing, mode and output commands, and the notices of the MinMax button and
// of the graph window.
#include "dialogs/derivatives.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "plot/keptcurves.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/fullscreen.h"
#include "shell/graphwindow.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

#include <utility>

namespace {
constexpr ULONG GRAPH_INFO_BOX_ID = 1000;

// Replaces the shown input panel by target, the panel of the given mode; nothing happens when
// that mode is shown already or a panel is missing.
void SwitchPanel(TFunctionDefinition *target, TFunctionMode mode)
{
    TFunctionPanel *current = CurrentInputPanel();
    auto *next = dynamic_cast<TFunctionPanel *>(target);
    if (!current || !next || current->Mode == mode)
        return;
    current->DestroyControls(true);
    CurrentPanel = next;
    next->CreateControls();
}
} // namespace

void TMainWindow::CmDraw()
{
    TFunctionPanel *panel = CurrentInputPanel();
    if (!panel || !panel->ReadFields())
        return;
    if (panel->Mode == MODE_STANDARD && ShowDerivatives(Client()) != IDB_OK)
        return;
    const std::string text = pm::LoadString(IDS_MOVE_MOUSE);
    const std::string caption = pm::LoadString(IDS_GRAPH_INFO);
    if (OutputTarget == OUTPUT_FULLSCREEN &&
        WinMessageBox(HWND_DESKTOP, Client(), text.c_str(), caption.c_str(), GRAPH_INFO_BOX_ID,
            MB_OKCANCEL | MB_INFORMATION) != MBID_OK)
        return;

    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    const LONG samples = desktop.xRight - desktop.xLeft;
    const TDrawParams params =
        MakeDrawParams(PlotSettings, panel->XMin, panel->XMax, panel->YMin, panel->YMax);
    TCurveList curves;
    if (PlotEngine && PlotEngine->ComputeCurves(*panel, panel->Mode, samples, curves)) {
        std::vector<TKeptCurves> kept =
            ComputeKeptCurves(*PlotEngine, KeptFunctions, *panel, samples);
        if (OutputTarget == OUTPUT_WINDOW && GraphWindow) {
            GraphWindow->SetGraphData(params, std::move(curves), std::move(kept));
            // The picture comes to the front, also from behind the main window.
            WinSetActiveWindow(HWND_DESKTOP, GraphWindow->Frame());
        } else if (OutputTarget == OUTPUT_FULLSCREEN)
            ShowFullScreen(params, std::move(curves), std::move(kept));
    }
    // Removes a full-screen picture and makes the graph window paint its new curves.
    WinInvalidateRect(HWND_DESKTOP, &desktop, TRUE);
}

void TMainWindow::CmModeFunction() { SwitchPanel(StandardPanel, MODE_STANDARD); }

void TMainWindow::CmModeParam() { SwitchPanel(ParamPanel, MODE_PARAMETRIC); }

void TMainWindow::CmOutputFullScreen()
{
    if (OutputTarget == OUTPUT_FULLSCREEN)
        return;
    SetMenuItemChecked(CM_OUTPUTWINDOW, false);
    SetMenuItemChecked(CM_OUTPUTFULLSCREEN, true);
    OutputTarget = OUTPUT_FULLSCREEN;
}

void TMainWindow::CmOutputWindow()
{
    if (OutputTarget == OUTPUT_WINDOW)
        return;
    SetMenuItemChecked(CM_OUTPUTFULLSCREEN, false);
    SetMenuItemChecked(CM_OUTPUTWINDOW, true);
    if (!GraphWindow) {
        GraphWindow = new TGraphWindow(Frame());
        GraphWindow->Create();
    }
    OutputTarget = OUTPUT_WINDOW;
}

void TMainWindow::UmGraphClosed(TMessage &)
{
    GraphWindow = nullptr;
    CmOutputFullScreen();
}

void TMainWindow::WmDestroy(TMessage &m)
{
    CloseGraphWindow();
    TFrameWindow::WmDestroy(m);
}

void TMainWindow::CloseGraphWindow()
{
    TGraphWindow *graph = std::exchange(GraphWindow, nullptr);
    if (!graph)
        return;
    if (graph->Frame())
        WinDestroyWindow(graph->Frame()); // the object deletes itself with its frame
    else
        delete graph; // its frame could not be made
}

void TMainWindow::UmMinMax(TMessage &) { MinMaxCurrentPanel(); }
