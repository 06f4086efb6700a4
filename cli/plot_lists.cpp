// plotan-cli zeros|extrema|inflection|errors: the title and the lines of the result list.
#include "cli/command.h"
#include "cli/plot_options.h"
#include "plot/analysis.h"
#include "plot/curves.h"
#include "plot/listtexts.h"
#include "resources/strings.h"

#include <cstdio>
#include <string>

namespace {

enum class TList { Zeros, Extrema, Inflection, Errors };

void Print(const std::string &cp850)
{
    std::fputs(CliText(cp850).c_str(), stdout);
    std::fputc('\n', stdout);
}

int RunList(const char *command, TList kind, const std::vector<std::string> &args)
{
    TPlotCliOptions opts;
    if (int rc = ParsePlotOptions(command, args, opts, false))
        return rc;
    if (kind != TList::Errors && opts.ParamMode)
        return CliUsageError(command, "not available in parametric mode");
    TPlotEngine engine;
    PlotEngine = &engine;

    TCurveList curves;
    const std::uint8_t mode = kind == TList::Errors ? CurrentPanel->Mode : 1;
    {
        // As the list commands do: no derivative curves for the computation.
        const TScopedDerivFlags noDerivatives(0);
        if (!engine.ComputeCurves(*CurrentPanel, mode, opts.Samples, curves))
            return 1;
    }

    const bool family = CurrentPanel->HasFamilyParameter != 0;
    if (kind == TList::Errors) {
        const std::vector<TErrorFinding> found = CollectErrors(curves.get());
        Print(ListTitle(static_cast<int>(found.size()), IDS_ERROR));
        for (const TErrorFinding &f : found)
            for (const std::string &line : ErrorLines(f, mode, family))
                Print(line);
    } else {
        const TCurve *scanned = curves.get();
        TCurveList own;
        if (kind == TList::Extrema) {
            engine.Differentiate(-1, own, curves.get());
            scanned = own.get();
        } else if (kind == TList::Inflection) {
            TCurveList first;
            engine.Differentiate(-1, first, curves.get());
            engine.Differentiate(-1, own, first.get());
            scanned = own.get();
        }
        const std::vector<TZeroFinding> found =
            ScanZeros(scanned, CurrentPanel->YMax - CurrentPanel->YMin);
        const ULONG title = kind == TList::Zeros ? IDS_ZEROS
            : kind == TList::Extrema             ? IDS_EXTREMA
                                                 : IDS_INFLECTION;
        Print(ListTitle(static_cast<int>(found.size()), title));
        for (const TZeroFinding &f : found)
            Print(ZeroLine(f, family));
    }
    PlotEngine = nullptr;
    return 0;
}

std::string Usage(const char *name) { return std::string(name) + " " + kPlotOptionsUsage; }

const std::string kZerosUsage = Usage("zeros");
const std::string kExtremaUsage = Usage("extrema");
const std::string kInflectionUsage = Usage("inflection");
const std::string kErrorsUsage = Usage("errors");

const CliCommand zeros("zeros", kZerosUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("zeros", TList::Zeros, a); });
const CliCommand extrema("extrema", kExtremaUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("extrema", TList::Extrema, a); });
const CliCommand inflection("inflection", kInflectionUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("inflection", TList::Inflection, a); });
const CliCommand errors("errors", kErrorsUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("errors", TList::Errors, a); });

} // namespace
