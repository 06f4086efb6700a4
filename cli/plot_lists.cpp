// plotan-cli zeros|extrema|inflection|errors|intersections: the title and the lines of the result
// list; with --refine each finding but an error is followed by its refined position and value.
#include "cli/command.h"
#include "cli/list_findings.h"
#include "cli/plot_options.h"
#include "definition/definition.h"
#include "definition/kept.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/intersect.h"
#include "plot/listtexts.h"
#include "resources/strings.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

// The list texts are in code page 850 and are converted to UTF-8 only here, on their way out.
void Print(const std::string &cp850)
{
    std::fputs(CliText(cp850).c_str(), stdout);
    std::fputc('\n', stdout);
}

// --refine, a flag of the lists that refine their findings; the error list refuses it.
CliOption RefineOption(const char *command, bool refines, bool &refine)
{
    // The refused option is still entered in the table, with an optional value, so that
    // "--refine", "--refine=1" and a "--refine" at the very end all give the same message. Left
    // out, the last of these would read "missing value or unknown option".
    if (!refines)
        return {"--refine", CliOption::AnyValue, [command](const std::string &) {
                    return CliUsageError(command, "unknown option: --refine");
                }};
    // The lambda keeps a reference to the caller's flag, which must live until the options have
    // been read.
    return {"--refine", CliOption::NoValue, [&refine](const std::string &) {
                refine = true;
                return 0;
            }};
}

// Runs one of the four scanned lists: reads the options, computes the findings, then prints the
// title with their count and the lines. Returns the parser's exit code for bad options, 2 for a
// list that does not take parametric mode, and 1 when the computation fails.
int RunList(const char *command, TList kind, const std::vector<std::string> &args)
{
    bool refine = false;
    TPlotCliOptions opts;
    if (int rc = ParsePlotOptions(
            command, args, opts, 0, {RefineOption(command, kind != TList::Errors, refine)}))
        return rc;
    // Checked only after all options are read, because a later --standard or --plot can still undo
    // an earlier --param.
    if (kind != TList::Errors && opts.ParamMode)
        return CliUsageError(command, "not available in parametric mode");
    TPlotEngine engine;
    PlotEngine = &engine;
    const std::uint8_t mode = kind == TList::Errors ? CurrentPanel->Mode : 1;
    // A large family a member at a time, where that gives the same findings: the process then
    // holds one member instead of the whole family.
    TListFindings found;
    // The second call runs only when the first declines, for instance at once for fewer than 1024
    // samples. A declined call leaves found empty and shows nothing, so the full computation
    // starts clean and any message comes from it alone.
    if (!ListFindingsByMember(engine, kind, refine, *CurrentPanel, mode, opts.Samples, found) &&
        !ListFindings(engine, kind, refine, *CurrentPanel, mode, opts.Samples, found))
        return 1;

    const bool family = CurrentPanel->HasFamilyParameter != 0;
    if (kind == TList::Errors) {
        Print(ListTitle(static_cast<int>(found.Errors.size()), IDS_ERROR));
        for (const TErrorFinding &f : found.Errors)
            for (const std::string &line : ErrorLines(f, mode, family))
                Print(line);
    } else {
        // Extrema and inflection points also arrive in found.Zeros, being zeros of the first and
        // second derivative; only the title tells the lists apart.
        const ULONG title = kind == TList::Zeros ? IDS_ZEROS
            : kind == TList::Extrema             ? IDS_EXTREMA
                                                 : IDS_INFLECTION;
        Print(ListTitle(static_cast<int>(found.Zeros.size()), title));
        for (std::size_t i = 0; i < found.Zeros.size(); ++i) {
            Print(ZeroLine(found.Zeros[i], family));
            // Refined is empty without --refine, so the test fails for each i; with it, entry i
            // belongs to finding i.
            if (i < found.Refined.size())
                Print(RefinedLine(found.Refined[i]));
        }
    }
    PlotEngine = nullptr;
    return 0;
}

// The intersections of the current function with the kept functions of --also, as the
// intersection list shows them. Nothing to intersect is the list's box, and exit 1.
int RunIntersections(const std::vector<std::string> &args)
{
    bool refine = false;
    TPlotCliOptions opts;
    // PLOT_OPTIONS_KEPT adds --also, which supplies the functions to intersect with.
    if (int rc = ParsePlotOptions("intersections", args, opts, PLOT_OPTIONS_KEPT,
            {RefineOption("intersections", true, refine)}))
        return rc;
    TPlotEngine engine;
    PlotEngine = &engine;
    const TIntersections found =
        ScanIntersections(engine, *CurrentPanel, KeptFunctions, opts.Samples);
    // Cleared before the outcome is looked at, so no return below leaves the global pointing at
    // the local engine.
    PlotEngine = nullptr;
    if (const std::string text = IntersectionOutcomeText(found.Outcome); !text.empty()) {
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(),
            pm::LoadString(IDS_INTERSECTIONS).c_str(), 0, MB_OK | MB_INFORMATION | MB_MOVEABLE);
        return 1;
    }
    // An outcome that has no text but is not Done ends here with exit code 1 and prints no list.
    if (found.Outcome != TIntersectOutcome::Done)
        return 1;
    Print(ListTitle(static_cast<int>(found.Found.size()), IDS_INTERSECTIONS));
    const bool family = CurrentPanel->HasFamilyParameter != 0;
    for (const TIntersection &s : found.Found) {
        Print(IntersectionLine(s, family));
        // The refined point comes with the finding itself, so here the flag only decides whether
        // it is printed.
        if (refine)
            Print(RefinedLine(s.Refined));
    }
    return 0;
}

std::string Usage(const char *name, const char *more = "")
{
    return std::string(name) + " " + kPlotOptionsUsage + more;
}

// These strings must stay above the commands below: objects in one file are initialised in order,
// and each command keeps the c_str() pointer of its usage text.
const std::string kZerosUsage = Usage("zeros", " [--refine]");
const std::string kExtremaUsage = Usage("extrema", " [--refine]");
const std::string kInflectionUsage = Usage("inflection", " [--refine]");
const std::string kErrorsUsage = Usage("errors");

// The name is given twice and must match: main looks up the first, while the second goes into
// error messages and is how CliUsageError finds the usage line.
const CliCommand zeros("zeros", kZerosUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("zeros", TList::Zeros, a); });
const CliCommand extrema("extrema", kExtremaUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("extrema", TList::Extrema, a); });
const CliCommand inflection("inflection", kInflectionUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("inflection", TList::Inflection, a); });
const CliCommand errors("errors", kErrorsUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunList("errors", TList::Errors, a); });
const std::string kIntersectionsUsage = Usage("intersections",
    " [--also TEXT]... [--refine]\n"
    "      the intersections of f with each function of --also (g1, g2, ...; at most 9), with\n"
    "      --refine each followed by its refined x and y (exit 1 when there is nothing to\n"
    "      intersect)");
const CliCommand intersections("intersections", kIntersectionsUsage.c_str(),
    [](const std::vector<std::string> &a) { return RunIntersections(a); });

} // namespace
