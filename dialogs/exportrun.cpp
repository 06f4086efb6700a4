/*
 * Samples the current panel's function with derivatives switched off and writes the outcome to a
 * file. The curves must stay allocated until the write has read them, and DerivFlags is put back
 * at the end.
 */
#include "dialogs/exportrun.h"

#include "definition/definition.h"
#include "plot/settings.h"

TExportResult ExportCurrentFunction(
    const std::string &fileName, const std::string &path, const TExportTime &time)
{
    const std::uint8_t savedFlags = DerivFlags;
    DerivFlags = 0;
    TCurve *curves = nullptr;
    std::uint8_t code = 0;
    TExportResult result {};
    result.Computed = PlotEngine->ComputeCurves(CurrentPanel->Mode, ExportCount, curves, &code);
    if (!result.Computed) {
        curves = nullptr; // released by the failed run
        result.FailCode = code;
    }
    // Runs after a failed computation too; the file then carries the error text.
    result.Write = WriteExportFile(
        fileName, path, *CurrentPanel, curves, result.Computed ? 0 : code, time, ExportSeparator);
    if (curves)
        PlotEngine->FreeCurves(curves);
    DerivFlags = savedFlags;
    return result;
}

TExportTime ExportTimeOf(const DATETIME &dt)
{
    return {dt.day, dt.month, dt.year, dt.hours, dt.minutes, dt.seconds, dt.hundredths};
}
