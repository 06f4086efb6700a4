/*
 * Runs one export from start to end: it samples the current panel, writes the file even when the
 * sampling failed, and returns both outcomes in one record.
 */
#include "files/exportrun.h"

#include "definition/definition.h"
#include "plot/settings.h"

TExportResult ExportCurrentFunction(
    const std::string &fileName, const std::string &path, const TExportTime &time)
{
    const TScopedDerivFlags noDerivatives(0);
    TCurveList curves;
    std::uint8_t code = 0;
    TExportResult result {};
    result.Computed =
        PlotEngine->ComputeCurves(*CurrentPanel, CurrentPanel->Mode, ExportCount, curves, &code);
    // On success FailCode keeps the 0 from the initialisation above, whatever code holds.
    if (!result.Computed)
        result.FailCode = code;
    pm::TFileWriteResult written {};
    result.Write = WriteExportFile(fileName, path, *CurrentPanel, curves.get(),
        result.Computed ? 0 : code, time, ExportSeparator, &written);
    result.File = std::move(written.File);
    return result;
}

TExportTime ExportTimeOf(const DATETIME &dt)
{
    return {dt.day, dt.month, dt.year, dt.hours, dt.minutes, dt.seconds, dt.hundredths};
}
