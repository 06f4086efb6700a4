#pragma once
// Options shared by the plot commands of plotan-cli: the panel's definition fields, the plot
// settings, the derivative selection and the sample count, with the program's defaults, and the
// plot file that sets all of them but the sample count.
#include "cli/options.h"
#include "definition/definition.h"
#include "files/plotfile.h"
#include "plot/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The widest and highest picture render draws, in pixels.
constexpr int RENDER_SIZE_MAX = 16384;

// A text option as given (UTF-8), read when the options are applied.
struct TGivenText {
    bool Set = false;
    std::string Text;
};

struct TPlotCliOptions {
    TFunctionDefinition Standard {MODE_STANDARD};
    TFunctionDefinition Param {MODE_PARAMETRIC};
    bool ParamMode = false;
    int Samples = 1920;
    // render only
    int Width = 0, Height = 0;
    std::string Output;
    std::string Format; // --format: "png", "svg" or "" when not given
    // --also, as given (UTF-8) after the last --plot; the definitions are in KeptFunctions,
    // after the plot file's
    std::vector<std::string> Also;
    // How many kept functions the last --plot holds (KeptFunctions, visible or not).
    std::size_t FileKept = 0;
    // Where F2 draws (a TPlotOutput): the plot file's, or --output of save-plot.
    std::uint8_t OutputTarget = PLOT_OUTPUT_FULLSCREEN;
    // the definition's fields as given
    TGivenText F, YT, TMin, TMax, TStep, XMin, XMax, YMin, YMax;
};

// The options a command takes beyond the definition and plot options.
enum TPlotOptionExtras : unsigned {
    PLOT_OPTIONS_RENDER = 1, // --size WxH, -o FILE, --format png|svg
    PLOT_OPTIONS_KEPT = 2,   // --also TEXT, repeatable up to KEPT_FUNCTIONS_MAX times
};

// Reads args into opts (ReadCliOptions): the definition and plot options, those extras
// (TPlotOptionExtras) names and the command's own options (which take the place of a plot
// option of the same name). PlotSettings, DerivFlags and
// KeptFunctions start from the program's defaults; --set, --deriv, --samples, --size and the
// count of --also are checked as they come, the texts and fields when they are applied.
// --plot FILE is read and applied where it stands (ReadPlotFile, ApplyDocument): it sets both
// definitions, the mode, DerivFlags, PlotSettings, KeptFunctions and opts.OutputTarget, and
// so replaces what the options before it set of these (--f and the fields, --param and
// --standard, --deriv, --set, --also); the options after it change what it set, and --also adds
// to its kept functions (at most KEPT_FUNCTIONS_MAX together). A file it refuses shows the box
// "Plotdatei" with the file's name and the reader's German text and gives exit code 2. Returns 0
// when all options were taken, else the exit code (2 after a usage error, its message printed).
int ReadPlotOptions(const char *command, const std::vector<std::string> &args,
    TPlotCliOptions &opts, unsigned extras = 0, const std::vector<CliOption> &own = {});

// Applies what ReadPlotOptions read: installs the definitions. Numeric fields follow the panel's
// number rule and checks; a failure prints the panel's message ("Eingabefehler: ...") and
// returns 2, a text the program cannot hold prints usage and returns 2. Each --also TEXT is
// checked as --f is and kept, in order, in KeptFunctions after the plot file's, as a visible
// function of standard mode in the first colour no kept function has, with the t values of the
// standard definition (those of --tmin, --tmax, --tstep in standard mode, else those of the plot
// file or the defaults); whether it parses is found when its curves are computed.
int ApplyPlotOptions(const char *command, TPlotCliOptions &opts);

// ReadPlotOptions, then ApplyPlotOptions.
int ParsePlotOptions(const char *command, const std::vector<std::string> &args,
    TPlotCliOptions &opts, unsigned extras = 0, const std::vector<CliOption> &own = {});

// Sets one field of PlotSettings by its name from a value: a number, for colour fields also a
// German colour name of ColorTable, for the grid fields a line type name of LineTypeTable. The
// fields of the settings notebook take what the notebook takes (decimals 0 to 9, steps greater
// than 0, counts 1 to 999, the scale modes 1 to 3). Returns "" when the field was set, else the
// cause: an unknown field or a value the field does not take (the field is then unchanged).
std::string SetPlotSettingField(const std::string &field, const std::string &value);

// The caption of the boxes about a plot file.
extern const char *const kPlotFileCaption;

// Shows the box about the plot file named fileName (UTF-8, as given): "NAME: TEXT".
void ShowPlotFileBox(const std::string &fileName, const std::string &text);

// Text of the program (CP850) as UTF-8 for the terminal.
std::string CliText(const std::string &cp850);

extern const char *const kPlotOptionsUsage;
