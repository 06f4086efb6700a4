// plotan-cli save-plot: the plot file of the state the options make, as "Speichern unter..."
// writes it.
#include "cli/command.h"
#include "cli/output.h"
#include "cli/plot_options.h"
#include "files/exportfile.h"
#include "files/plotfile.h"
#include "platform/cp850.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <optional>
#include <string>
#include <vector>

namespace {

const char *const kName = "save-plot";

// Both write paths end here when they fail; the text goes to the box unconverted, so a file name
// in it must already be in code page 850.
void ShowWriteFailure(const std::string &text)
{
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), pm::LoadString(IDS_ERROR).c_str(), 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Returns 0 once the plot file is written, 2 for options or a document that are refused, and 1
// when only the writing failed.
int Run(const std::vector<std::string> &args)
{
    std::optional<std::string> out;
    TPlotCliOptions opts;
    const std::vector<CliOption> own = {
        {"-o", CliOption::Value,
            [&out](const std::string &v) {
                out = v;
                return 0;
            },
            true},
        {"--output", CliOption::Value,
            [&opts](const std::string &v) {
                // Option order decides the target, since --plot sets OutputTarget too: "--output
                // window --plot FILE" ends with the file's target, "--plot FILE --output window"
                // with the window.
                if (v == "fullscreen")
                    opts.OutputTarget = PLOT_OUTPUT_FULLSCREEN;
                else if (v == "window")
                    opts.OutputTarget = PLOT_OUTPUT_WINDOW;
                else
                    return CliUsageError(kName, "--output takes window or fullscreen");
                return 0;
            },
            true},
        {"--samples", CliOption::AnyValue,
            [](const std::string &) {
                // This entry takes the place of the shared --samples, so the option ends in a
                // usage error instead of being read and then lost.
                return CliUsageError(kName, "a plot file holds no sample count");
            }},
    };
    if (int rc = ReadPlotOptions(kName, args, opts, PLOT_OPTIONS_KEPT, own))
        return rc;
    // Checked before the options are applied, so a missing target is reported while the
    // definitions are not yet installed.
    if (!out || out->empty())
        return CliUsageError(kName, "-o FILE is required");
    if (int rc = ApplyPlotOptions(kName, opts))
        return rc;
    // The options take a text one character longer than a plot file holds: such a document is
    // refused with the reader's text, as the writer would refuse it.
    const TPlotDocument doc = CaptureDocument(opts.OutputTarget);
    // Validation comes before the choice of target, so a refused document neither reaches standard
    // output nor touches the file.
    if (TPlotFileError error; !ValidatePlotDocument(doc, error)) {
        ShowPlotFileBox(*out, error.Text);
        return 2;
    }
    if (*out == kStandardOutputName) {
        if (!WriteStandardOutput(PlotFileText(doc))) {
            ShowWriteFailure(StandardOutputFailureText());
            return 1;
        }
        return 0;
    }
    if (const pm::TFileWriteResult written = WritePlotFile(*out, doc);
        written.Outcome != pm::TFileWrite::Written) {
        // The name was given in UTF-8 and is converted for this box, whereas ShowPlotFileBox above
        // takes it as given.
        ShowWriteFailure(FileWriteFailureText(written.Outcome, pm::Utf8ToCp850(*out)));
        return 1;
    }
    return 0;
}

const CliCommand command(kName,
    "save-plot [--plot FILE] [--f TEXT] [--yt TEXT] [--param|--standard] [--xmin N] [--xmax N]"
    " [--ymin N] [--ymax N] [--tmin N] [--tmax N] [--tstep N] [--deriv N] [--set FIELD=VALUE]...\n"
    "      [--also TEXT]... [--output window|fullscreen] -o FILE|-\n"
    "      writes the plot file of the function, its settings and the functions of --also, with\n"
    "      -o - to standard output (exit 1 when the file cannot be written)",
    Run);

} // namespace
