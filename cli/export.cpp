// plotan-cli export: writes the export file of the given definition, as the export command does.
#include "cli/command.h"
#include "cli/output.h"
#include "cli/plot_options.h"
#include "files/exportrun.h"
#include "platform/cp850.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "resources/strings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {
const char *const kName = "export";

// "D.M.YYYY H:M:S.hh", each part decimal digits and in range.
std::optional<TExportTime> ParseTime(const std::string &text)
{
    TExportTime t {};
    // %n stores the number of characters read, but only if sscanf gets that far; -1 matches no
    // text length. It does not count towards the 7 conversions, and comparing it with the size
    // refuses anything after the hundredths.
    int end = -1;
    if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d.%d%n", &t.Day, &t.Month, &t.Year, &t.Hours,
            &t.Minutes, &t.Seconds, &t.Hundredths, &end) != 7 ||
        end != static_cast<int>(text.size()))
        return std::nullopt;
    // %d would also accept signs and skip tabs or line breaks, so the characters are checked
    // separately.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == ' '))
            return std::nullopt;
    // With minus signs already refused, the parts of the clock time need only an upper limit,
    // while day and month also need a lower one because 0 is no valid value for them.
    if (t.Day < 1 || t.Day > 31 || t.Month < 1 || t.Month > 12 || t.Year < 0 || t.Year > 65535 ||
        t.Hours > 23 || t.Minutes > 59 || t.Seconds > 59 || t.Hundredths > 99)
        return std::nullopt;
    return t;
}

void ShowWriteFailure(const std::string &text)
{
    const std::string caption =
        pm::LoadString(IDS_EXPORT_TITLE) + " - " + pm::LoadString(IDS_ERROR);
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), caption.c_str(), 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}

std::optional<std::int32_t> ParseCount(const std::string &text)
{
    // The length is limited before strtol sees the text, and the digits-only test keeps out signs,
    // spaces and fractions, which strtol would partly accept.
    if (text.empty() || text.size() > EXPORT_COUNT_TEXT_MAX ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (n < EXPORT_COUNT_MIN || n > EXPORT_COUNT_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

// The export file's bytes on standard output: those of the file -o FILE writes, with "-" as the
// name in line 1. A write that fails shows the writer's message.
int ExportToStandardOutput(const TExportTime &time)
{
    // Needs a name: a temporary would be destroyed at the end of this statement, before the curves
    // are computed.
    const TScopedDerivFlags noDerivatives(0);
    TCurveList curves;
    std::uint8_t code = 0;
    const bool computed =
        PlotEngine->ComputeCurves(*CurrentPanel, CurrentPanel->Mode, ExportCount, curves, &code);
    // Built even when the calculation failed, with its error code passed in, so output is still
    // written and only the exit code reports the failure.
    const std::string bytes = ExportFileText(kStandardOutputName, *CurrentPanel, curves.get(),
        computed ? 0 : code, time, ExportSeparator);
    if (!WriteStandardOutput(bytes)) {
        ShowWriteFailure(StandardOutputFailureText());
        return 1;
    }
    return computed ? 0 : 1;
}

// The handlers below store into these locals by reference and return 0 or a usage error's code.
// The engine and the global export settings are set up only once all options are accepted.
int Run(const std::vector<std::string> &args)
{
    // The export's own options; the rest are the definition and plot options.
    std::optional<std::string> out;
    std::optional<TExportTime> time;
    std::string separator(1, EXPORT_SEPARATOR_DEFAULT);
    std::int32_t count = EXPORT_COUNT_DEFAULT;
    const std::vector<CliOption> own = {
        {"--sep", CliOption::Value,
            [&separator](const std::string &v) {
                std::string why;
                if (!CliTextToCp850(v, separator, why))
                    return CliUsageError(kName, "--sep " + why);
                // Counted after the conversion, so a character that takes several bytes in UTF-8
                // is still one separator.
                if (separator.size() != 1)
                    return CliUsageError(kName, "--sep takes exactly one character");
                return 0;
            },
            true},
        {"--count", CliOption::Value,
            [&count](const std::string &v) {
                std::optional<std::int32_t> n = ParseCount(v);
                if (!n)
                    return CliUsageError(kName,
                        "--count takes a whole number from " + std::to_string(EXPORT_COUNT_MIN) +
                            " to " + std::to_string(EXPORT_COUNT_MAX));
                count = *n;
                return 0;
            },
            true},
        {"--time", CliOption::Value,
            [&time](const std::string &v) {
                time = ParseTime(v);
                if (!time)
                    return CliUsageError(kName, "--time takes \"D.M.YYYY H:M:S.hh\"");
                return 0;
            },
            true},
        {"-o", CliOption::Value,
            [&out](const std::string &v) {
                out = v;
                return 0;
            },
            true},
        {"--samples", CliOption::AnyValue,
            [](const std::string &) {
                // Listed among the command's own options only to be refused with a pointer to
                // --count.
                return CliUsageError(kName, "the export takes its sample count from --count");
            }},
    };
    TPlotCliOptions opts;
    if (int rc = ReadPlotOptions(kName, args, opts, 0, own); rc != 0)
        return rc;
    // An empty name, as from -o "", is treated like a missing option, before any of the definition
    // is applied.
    if (!out || out->empty())
        return CliUsageError(kName, "-o FILE is required");
    if (int rc = ApplyPlotOptions(kName, opts); rc != 0)
        return rc;
    TPlotEngine engine;
    // The global points to a local object, so each return below this line must first set it back
    // to null or it would be left dangling.
    PlotEngine = &engine;
    ExportSeparator = separator[0];
    ExportCount = count;
    // The clock is read only without --time; a given time therefore makes the time in the output
    // repeatable.
    if (!time) {
        DATETIME now {};
        DosGetDateTime(&now);
        time = ExportTimeOf(now);
    }
    if (*out == kStandardOutputName) {
        const int status = ExportToStandardOutput(*time);
        PlotEngine = nullptr;
        return status;
    }

    // Line 1 holds the full path, as the file dialog would return it.
    std::error_code ec;
    // The file need not exist yet for its absolute path to be formed. If that fails, the name is
    // used as it was given.
    std::filesystem::path path = std::filesystem::absolute(*out, ec);
    if (ec)
        path = *out;
    // The name is kept in two forms: code page 850 for the program's texts, including the failure
    // message, and the path's own bytes, untouched by the conversion.
    const std::string fileName = pm::Utf8ToCp850(path.string());
    TExportResult r = ExportCurrentFunction(fileName, path.string(), *time);
    PlotEngine = nullptr;
    // A failed write is tested first because it needs a message. A file that was written but whose
    // calculation failed shows no box here and gives only exit code 1.
    if (r.Write != pm::TFileWrite::Written) {
        ShowWriteFailure(FileWriteFailureText(r.Write, fileName));
        return 1;
    }
    return r.Computed ? 0 : 1;
}

const CliCommand command(kName,
    "export [--plot FILE] [--f TEXT] [--yt TEXT] [--param|--standard] [--xmin N] [--xmax N]"
    " [--ymin N] [--ymax N] [--tmin N] [--tmax N] [--tstep N] [--set FIELD=VALUE]...\n"
    "      [--sep C] [--count N] [--time \"D.M.YYYY H:M:S.hh\"] -o FILE|-\n"
    "      writes the export file of the function, with -o - to standard output (exit 1 after\n"
    "      a calculation error or when the file cannot be written)",
    Run);
} // namespace
