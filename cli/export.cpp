// plotan-cli export: writes the export file of the given definition, as the export command does.
#include "cli/command.h"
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
    int end = -1;
    if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d.%d%n", &t.Day, &t.Month, &t.Year, &t.Hours,
            &t.Minutes, &t.Seconds, &t.Hundredths, &end) != 7 ||
        end != static_cast<int>(text.size()))
        return std::nullopt;
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == ' '))
            return std::nullopt;
    if (t.Day < 1 || t.Day > 31 || t.Month < 1 || t.Month > 12 || t.Year < 0 || t.Year > 65535 ||
        t.Hours > 23 || t.Minutes > 59 || t.Seconds > 59 || t.Hundredths > 99)
        return std::nullopt;
    return t;
}

std::optional<std::int32_t> ParseCount(const std::string &text)
{
    if (text.empty() || text.size() > EXPORT_COUNT_TEXT_MAX ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (n < EXPORT_COUNT_MIN || n > EXPORT_COUNT_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(n);
}

int Run(const std::vector<std::string> &args)
{
    // The export's own options; the rest are the definition and plot options.
    std::vector<std::string> plotArgs;
    std::optional<std::string> out;
    std::optional<TExportTime> time;
    std::string separator(1, EXPORT_SEPARATOR_DEFAULT);
    std::int32_t count = EXPORT_COUNT_DEFAULT;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--samples")
            return CliUsageError(kName, "the export takes its sample count from --count");
        if (a != "--sep" && a != "--count" && a != "--time" && a != "-o") {
            plotArgs.push_back(a);
            continue;
        }
        if (i + 1 >= args.size())
            return CliUsageError(kName, "option " + a + " needs a value");
        const std::string &v = args[++i];
        if (a == "--sep") {
            std::string why;
            if (!CliTextToCp850(v, separator, why))
                return CliUsageError(kName, "--sep " + why);
            if (separator.size() != 1)
                return CliUsageError(kName, "--sep takes exactly one character");
        } else if (a == "--count") {
            std::optional<std::int32_t> n = ParseCount(v);
            if (!n)
                return CliUsageError(kName,
                    "--count takes a whole number from " + std::to_string(EXPORT_COUNT_MIN) +
                        " to " + std::to_string(EXPORT_COUNT_MAX));
            count = *n;
        } else if (a == "--time") {
            time = ParseTime(v);
            if (!time)
                return CliUsageError(kName, "--time takes \"D.M.YYYY H:M:S.hh\"");
        } else {
            out = v;
        }
    }
    if (!out || out->empty())
        return CliUsageError(kName, "-o FILE is required");

    TPlotCliOptions opts;
    if (int rc = ParsePlotOptions(kName, plotArgs, opts, false); rc != 0)
        return rc;
    TPlotEngine engine;
    PlotEngine = &engine;
    ExportSeparator = separator[0];
    ExportCount = count;
    if (!time) {
        DATETIME now {};
        DosGetDateTime(&now);
        time = ExportTimeOf(now);
    }

    // Line 1 holds the full path, as the file dialog would return it.
    std::error_code ec;
    std::filesystem::path path = std::filesystem::absolute(*out, ec);
    if (ec)
        path = *out;
    const std::string fileName = pm::Utf8ToCp850(path.string());
    TExportResult r = ExportCurrentFunction(fileName, path.string(), *time);
    PlotEngine = nullptr;
    if (r.Write != pm::TFileWrite::Written) {
        const std::string text = FileWriteFailureText(r.Write, fileName);
        std::string caption = pm::LoadString(IDS_EXPORT_TITLE) + " - " + pm::LoadString(IDS_ERROR);
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), caption.c_str(), 0,
            MB_OK | MB_ERROR | MB_MOVEABLE);
        return 1;
    }
    return r.Computed ? 0 : 1;
}

const CliCommand command(kName,
    "export [--f TEXT] [--yt TEXT] [--param] [--xmin N] [--xmax N] [--ymin N] [--ymax N]"
    " [--tmin N] [--tmax N] [--tstep N] [--set FIELD=VALUE]...\n"
    "      [--sep C] [--count N] [--time \"D.M.YYYY H:M:S.hh\"] -o FILE\n"
    "      writes the export file of the function (exit 1 after a calculation error or when"
    " the file cannot be written)",
    Run);
} // namespace
