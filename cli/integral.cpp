// plotan-cli integral: the definite integral of the function from a to b, its error estimate and
// the area, as the integral dialog computes them; a family gives one block per member.
#include "plot/integral.h"
#include "cli/command.h"
#include "cli/plot_options.h"
#include "definition/definition.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char *const kName = "integral";

void Print(const std::string &cp850)
{
    std::fputs(CliText(cp850).c_str(), stdout);
    std::fputc('\n', stdout);
}

void Box(const std::string &text, ULONG caption)
{
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), pm::LoadString(caption).c_str(), 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}

// The caption of the box of a result that is not Done: a text that does not parse and a
// parametric definition as the other commands show them, the rest as calculation errors.
ULONG CaptionOf(TIntegralOutcome outcome)
{
    switch (outcome) {
    case TIntegralOutcome::ParseError:
    case TIntegralOutcome::Parametric: return IDS_ERROR;
    case TIntegralOutcome::BadBounds: return IDS_INPUT_ERROR_CAPTION;
    default: return IDS_CALC_ERROR;
    }
}

// A failure that concerns the definition rather than one member: the text does not parse, an
// evaluation stops, a parametric definition, too many members.
bool FailsEveryMember(TIntegralOutcome outcome)
{
    return outcome == TIntegralOutcome::ParseError || outcome == TIntegralOutcome::Stop ||
        outcome == TIntegralOutcome::Parametric || outcome == TIntegralOutcome::TooManyMembers ||
        outcome == TIntegralOutcome::BadBounds;
}

// A bound by the panel's number rule; when it is not a number, the input message naming the
// integral dialog's field (label "a" or "b").
bool ReadBound(const std::string &text, const char *label, double &value)
{
    if (ParseFieldNumber(text, value))
        return true;
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP,
        (std::string("Falsches Zahlenformat im Feld '") + label + "'").c_str(),
        pm::LoadString(IDS_INPUT_ERROR_CAPTION).c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    return false;
}

int Run(const std::vector<std::string> &args)
{
    // The bounds; the rest are the definition and plot options.
    std::optional<std::string> from, to;
    auto bound = [](std::optional<std::string> &b) {
        return [&b](const std::string &v) {
            b = v;
            return 0;
        };
    };
    const std::vector<CliOption> own = {
        {"--from", CliOption::Value, bound(from), true},
        {"--to", CliOption::Value, bound(to), true},
        {"--samples", CliOption::AnyValue,
            [](const std::string &) {
                return CliUsageError(kName, "the integral takes no sample count");
            }},
    };
    TPlotCliOptions opts;
    if (int rc = ParsePlotOptions(kName, args, opts, 0, own))
        return rc;
    // Read as the dialog reads its fields, after the panel's: both are checked.
    double a = CurrentPanel->XMin, b = CurrentPanel->XMax;
    const bool fromRead = !from || ReadBound(*from, "a", a);
    const bool toRead = !to || ReadBound(*to, "b", b);
    if (!fromRead || !toRead)
        return 2;

    if (CurrentPanel->Mode != MODE_STANDARD) {
        TIntegral parametric;
        parametric.Outcome = TIntegralOutcome::Parametric;
        Box(IntegralFailureText(parametric), CaptionOf(parametric.Outcome));
        return 1;
    }
    const std::vector<TIntegral> results = IntegrateMembers(*CurrentPanel, a, b);
    const bool family = CurrentPanel->HasFamilyParameter != 0;
    for (const TIntegral &r : results)
        if (FailsEveryMember(r.Outcome) || (!family && r.Outcome != TIntegralOutcome::Done)) {
            Box(IntegralFailureText(r), CaptionOf(r.Outcome));
            return 1;
        }
    // A family: every member's block, a member that fails with its message in place of the
    // numbers; each failure also as a box naming the member.
    int status = 0;
    for (const TIntegral &r : results) {
        const std::vector<std::string> lines = IntegralLines(r, family);
        for (const std::string &line : lines)
            Print(line);
        if (r.Outcome != TIntegralOutcome::Done) {
            std::fflush(stdout);
            Box(IntegralFailureText(r) + " (" + lines.front() + ")", CaptionOf(r.Outcome));
            status = 1;
        }
    }
    return status;
}

const CliCommand command(kName,
    "integral [--plot FILE] [--f TEXT] [--yt TEXT] [--param|--standard] [--xmin N] [--xmax N]"
    " [--ymin N] [--ymax N] [--tmin N] [--tmax N] [--tstep N] [--deriv N] [--set FIELD=VALUE]...\n"
    "      [--from A] [--to B]\n"
    "      prints the integral of f from A to B (default: the x range), its error estimate and\n"
    "      the area; a family gives one block per member (exit 1 when an integral fails)",
    Run);

} // namespace
