// plotan-cli zeros|extrema|inflection|errors: the title and the lines of the result list; with
// --refine each finding of the first three is followed by its refined position and value.
#include "cli/command.h"
#include "cli/plot_options.h"
#include "plot/analysis.h"
#include "plot/curves.h"
#include "plot/listtexts.h"
#include "plot/refine.h"
#include "resources/strings.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

enum class TList { Zeros, Extrema, Inflection, Errors };

void Print(const std::string &cp850)
{
    std::fputs(CliText(cp850).c_str(), stdout);
    std::fputc('\n', stdout);
}

// Takes the flag --refine out of args: an option of its own, not the value of another option
// (every option but --param takes one).
bool TakeRefineFlag(std::vector<std::string> &args)
{
    bool taken = false;
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == "--refine") {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            taken = true;
        } else {
            i += args[i] == "--param" ? 1 : 2;
        }
    }
    return taken;
}

int RunList(const char *command, TList kind, std::vector<std::string> args)
{
    const bool refine = TakeRefineFlag(args);
    if (refine && kind == TList::Errors)
        return CliUsageError(command, "unknown option: --refine");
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
        std::vector<TRefinedPoint> refined;
        if (refine) {
            const TRefineTarget target = kind == TList::Zeros ? TRefineTarget::Zeros
                : kind == TList::Extrema                      ? TRefineTarget::Extrema
                                                              : TRefineTarget::Inflection;
            refined = RefineFindings(*CurrentPanel, target, scanned, found);
        }
        Print(ListTitle(static_cast<int>(found.size()), title));
        for (std::size_t i = 0; i < found.size(); ++i) {
            Print(ZeroLine(found[i], family));
            if (i < refined.size())
                Print(RefinedLine(refined[i]));
        }
    }
    PlotEngine = nullptr;
    return 0;
}

std::string Usage(const char *name, const char *more = "")
{
    return std::string(name) + " " + kPlotOptionsUsage + more;
}

const std::string kZerosUsage = Usage("zeros", " [--refine]");
const std::string kExtremaUsage = Usage("extrema", " [--refine]");
const std::string kInflectionUsage = Usage("inflection", " [--refine]");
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
