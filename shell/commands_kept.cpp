// The main window's commands of the kept functions: keep the current definition, and the list
// that takes one back into its panel.
#include "definition/kept.h"
#include "dialogs/keptlist.h"
#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

void TMainWindow::CmKeepFunction()
{
    TFunctionPanel *panel = CurrentInputPanel();
    if (!panel || !PlotEngine)
        return;
    if (KeptFunctions.Full()) {
        ProgramMessageBoxIds(IDS_KEPT_FULL, IDS_KEPT_CAPTION, MB_OK | MB_WARNING);
        return;
    }
    if (!panel->ReadFields())
        return;
    // A definition that every drawing would refuse is not kept: the run shows the boxes that
    // drawing it would show.
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    const TScopedDerivFlags noDerivatives(0);
    TCurveList probe;
    if (!PlotEngine->ComputeCurves(*panel, panel->Mode, desktop.xRight - desktop.xLeft, probe))
        return;
    KeptFunctions.Add(*panel);
}

void TMainWindow::CmKeptList()
{
    std::size_t taken = 0;
    if (ShowKeptList(Client(), &taken) != IDK_TAKE || taken >= KeptFunctions.Count())
        return;
    TFunctionPanel *current = CurrentInputPanel();
    TFunctionPanel *target =
        KeptFunctions[taken].Definition.Mode == MODE_PARAMETRIC ? Param.get() : Standard.get();
    if (!current || !target)
        return;
    // Another mode is left as the mode commands leave it, its fields read; the panel taken into
    // shows the kept data instead of what its fields held.
    current->DestroyControls(current != target);
    KeptFunctions.Take(taken, *target);
    CurrentPanel = target;
    target->CreateControls();
}
