/*
 * Turns the plot options of a command line into the current function, its ranges and the global
 * plot settings. The work has two stages: reading records the function and range options as plain
 * text, while settings, derivative flags and a plot file take effect at once in the order given;
 * applying then merges the recorded texts with the stored values, checks them and makes the result
 * current. The definitions live in the caller's TPlotCliOptions and are installed by address, so
 * that object must stay alive and in place as long as the current function is used.
 */
#include "cli/plot_options.h"

#include "cli/command.h"
#include "definition/kept.h"
#include "files/settingrules.h"
#include "platform/cp850.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "resources/strings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

// A pointer to a literal needs no code at start-up, so the usage strings that other files build
// from it during their own initialisation can rely on it.
const char *const kPlotOptionsUsage =
    "[--plot FILE] [--f TEXT] [--yt TEXT] [--param|--standard] [--xmin N] [--xmax N] [--ymin N]"
    " [--ymax N] [--tmin N] [--tmax N] [--tstep N] [--samples N] [--deriv N]"
    " [--set FIELD=VALUE]...";

const char *const kPlotFileCaption = "Plotdatei";

std::string CliText(const std::string &cp850) { return pm::Cp850ToUtf8(cp850); }

// The file name comes from the command line as UTF-8 and is converted; text must already be in
// code page 850.
void ShowPlotFileBox(const std::string &fileName, const std::string &text)
{
    const std::string message = pm::Utf8ToCp850(fileName) + ": " + text;
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, message.c_str(), kPlotFileCaption, 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}

namespace {

// Seventeen significant digits bring a double back unchanged: 0.1 is written as
// 0.10000000000000001 and reads as the same value. A stored range can thus pass through the text
// fields without drifting.
std::string Exact(double v) { return pm::Format("%.17g", v); }

// Accepts a whole number from min to max and leaves out alone otherwise. 5.5 fails because its
// floor is 5, NaN because it differs from itself, and infinity at the range test. The range is
// tested before the cast, since casting a double that does not fit is undefined.
bool ParseInteger(const std::string &text, long long min, long long max, long long &out)
{
    double v = 0;
    if (!ParseFieldNumber(text, v) || v != std::floor(v) || v < static_cast<double>(min) ||
        v > static_cast<double>(max))
        return false;
    out = static_cast<long long>(v);
    return true;
}

// A style name (UTF-8 on the command line) or a number; the value must be a row of the table.
bool StyleValue(const std::string &value, const TStyleEntry *table, int rows, std::int32_t &out)
{
    // The table's names are in code page 850, so the argument must be converted before comparing.
    // Names are tried first, and only a value that matches none is read as a number.
    const std::string cp850 = pm::Utf8ToCp850(value);
    for (int i = 0; i < rows; ++i)
        if (cp850 == table[i].Name) {
            out = table[i].Value;
            return true;
        }
    long long n = 0;
    if (!ParseInteger(value, INT32_MIN, INT32_MAX, n))
        return false;
    out = static_cast<std::int32_t>(n);
    return FindStyleRow(table, rows, out) >= 0;
}

// --plot FILE: the file's state in place of what the options so far set. The definitions are
// opts' own, installed, so that ApplyDocument sets them.
int TakePlotFile(const char *command, const std::string &path, TPlotCliOptions &opts)
{
    if (path.empty())
        return CliUsageError(command, "--plot needs a file name");
    TPlotDocument doc;
    TPlotFileError error;
    // A file that cannot be read is never applied; both steps report through the same error. The
    // message is a box rather than a usage error, as the command line itself was well formed.
    if (!ReadPlotFile(path, doc, error) || !ApplyDocument(doc, error)) {
        ShowPlotFileBox(path, error.Text);
        return 2;
    }
    opts.ParamMode = doc.Mode == MODE_PARAMETRIC;
    opts.OutputTarget = doc.OutputTarget;
    // Remembered so that a later --also counts the file's functions towards the limit.
    opts.FileKept = doc.Kept.size();
    opts.Also.clear();
    // Forgetting the earlier texts lets the file's values stand, since ApplyPlotOptions falls back
    // to the stored value of a field that is not set. "--xmin -1 --plot FILE" therefore uses the
    // file's XMin, while "--plot FILE --xmin -1" uses -1. The sample count, image size, output
    // name and format in opts are not touched here.
    for (TGivenText *given : {&opts.F, &opts.YT, &opts.TMin, &opts.TMax, &opts.TStep, &opts.XMin,
             &opts.XMax, &opts.YMin, &opts.YMax})
        *given = {};
    return 0;
}

} // namespace

// Sets one field of the global PlotSettings from text and returns an empty string, or the reason
// for refusing it. Field names must match exactly, including case. Colours and line types go
// through their style tables, the numeric fields through range checks or the settings rules.
std::string SetPlotSettingField(const std::string &field, const std::string &value)
{
    TPlotSettings &s = PlotSettings;
    struct Colour {
        const char *name;
        std::int32_t *field;
    };
    // Maps each colour name to the address of its setting, so one loop handles them all; a new
    // colour needs only a row here.
    const Colour colours[] = {
        {"BackColor", &s.BackColor},
        {"AxesColor", &s.AxesColor},
        {"ScaleColor", &s.ScaleColor},
        {"LabelColor", &s.LabelColor},
        {"FamilyColor1", &s.FamilyColor1},
        {"FamilyColor2", &s.FamilyColor2},
        {"FamilyColor3", &s.FamilyColor3},
        {"FamilyColor4", &s.FamilyColor4},
        {"FamilyColorRest", &s.FamilyColorRest},
        {"DerivColor1", &s.DerivColor1},
        {"DerivColor2", &s.DerivColor2},
        {"DerivColor3", &s.DerivColor3},
    };
    for (const Colour &c : colours)
        if (field == c.name)
            return StyleValue(value, ColorTable, COLOR_ROWS, *c.field)
                ? ""
                : field + " takes a colour of the colour table, by name or number";
    if (field == "GridTypeX" || field == "GridTypeY")
        return StyleValue(value, LineTypeTable, LINETYPE_ROWS,
                   field == "GridTypeX" ? s.GridTypeX : s.GridTypeY)
            ? ""
            : field + " takes a line type of the line type table, by name or number";
    long long n = 0;
    if (field == "ShowLabels") {
        if (!ParseInteger(value, 0, 1, n))
            return "ShowLabels takes 0 or 1";
        s.ShowLabels = n != 0;
        return "";
    }
    if (field == "ScaleMode") {
        if (!ParseInteger(value, SCALE_MODE_STEP, SCALE_MODE_AUTO, n))
            return "ScaleMode takes 1 (fixed step), 2 (fixed count) or 3 (automatic)";
        // The bounds given to ParseInteger make this narrowing cast lossless.
        s.ScaleMode = static_cast<std::uint8_t>(n);
        return "";
    }
    // The fields of the settings notebook, by its own rules.
    if (field == "Decimals")
        return ReadDecimalsSetting(value, s.Decimals) == TSettingRead::Taken
            ? ""
            : "Decimals takes a whole number from 0 to " + std::to_string(DECIMALS_MAX);
    if (field == "StepX" || field == "StepY")
        return ReadStepSetting(value, field == "StepX" ? s.StepX : s.StepY) == TSettingRead::Taken
            ? ""
            : field + " takes a number greater than 0";
    if (field == "CountX" || field == "CountY")
        return ReadCountSetting(value, field == "CountX" ? s.CountX : s.CountY) ==
                TSettingRead::Taken
            ? ""
            : field + " takes a whole number from 1 to " + std::to_string(COUNT_MAX);
    return "unknown field " + field;
}

// Resets the global settings, style tables and kept functions, then reads args into opts. The
// function and range texts are not checked yet; ApplyPlotOptions must follow before the current
// function can be used. extras is a set of bits that switch on the render options and --also, and
// own holds options of the calling command.
int ReadPlotOptions(const char *command, const std::vector<std::string> &args,
    TPlotCliOptions &opts, unsigned extras, const std::vector<CliOption> &own)
{
    // The defaults must be in place before any option is read, because --set, --deriv and --plot
    // write straight into the state they change.
    SetDefaultPlotSettings();
    FillStyleTables();
    KeptFunctions.Clear();
    // Installed before reading, because --plot fills the definitions through this installation.
    InstallDefinitions(&opts.Standard, &opts.Param);
    // Makes a take function that only records the text, so a repeated option keeps its last value.
    // Set tells an option given with an empty text from one not given at all. Checking waits until
    // all options are known, since which definition the texts belong to depends on the final mode.
    auto given = [](TGivenText &field) {
        return [&field](const std::string &v) {
            field.Set = true;
            field.Text = v;
            return 0;
        };
    };
    std::vector<CliOption> options = {
        {"--f", CliOption::Value, given(opts.F)},
        {"--yt", CliOption::Value, given(opts.YT)},
        {"--tmin", CliOption::Value, given(opts.TMin)},
        {"--tmax", CliOption::Value, given(opts.TMax)},
        {"--tstep", CliOption::Value, given(opts.TStep)},
        {"--xmin", CliOption::Value, given(opts.XMin)},
        {"--xmax", CliOption::Value, given(opts.XMax)},
        {"--ymin", CliOption::Value, given(opts.YMin)},
        {"--ymax", CliOption::Value, given(opts.YMax)},
        {"--plot", CliOption::Value,
            [&opts, command](const std::string &v) { return TakePlotFile(command, v, opts); }},
        {"--param", CliOption::NoValue,
            [&opts](const std::string &) {
                opts.ParamMode = true;
                return 0;
            }},
        {"--standard", CliOption::NoValue,
            [&opts](const std::string &) {
                opts.ParamMode = false;
                return 0;
            }},
        {"--samples", CliOption::Value,
            [&opts, command](const std::string &v) {
                long long n = 0;
                if (!ParseInteger(v, PLOT_SAMPLES_MIN, PLOT_SAMPLES_MAX, n))
                    return CliUsageError(command,
                        "--samples needs a whole number from " + std::to_string(PLOT_SAMPLES_MIN) +
                            " to " + std::to_string(PLOT_SAMPLES_MAX));
                opts.Samples = static_cast<int>(n);
                return 0;
            }},
        {"--deriv", CliOption::Value,
            [command](const std::string &v) {
                long long n = 0;
                if (!ParseInteger(v, 0, DERIV_ALL, n))
                    return CliUsageError(command,
                        "--deriv needs a whole number from 0 to " + std::to_string(DERIV_ALL));
                DerivFlags = static_cast<std::uint8_t>(n);
                return 0;
            }},
        {"--set", CliOption::Value,
            [command](const std::string &v) {
                // Splits at the first '=', so the value may contain more of them. "BackColor=1"
                // has it at index 9, giving the field "BackColor" and the value "1".
                const std::size_t eq = v.find('=');
                if (eq == std::string::npos)
                    return CliUsageError(command, "--set " + v + ": FIELD=VALUE expected");
                if (const std::string why = SetPlotSettingField(v.substr(0, eq), v.substr(eq + 1));
                    !why.empty())
                    return CliUsageError(command, "--set " + v + ": " + why);
                return 0;
            }},
    };
    auto size = [&opts, command](const std::string &v) {
        // The extra %c catches trailing text: "640x480" yields two conversions and passes,
        // "640x480a" yields three and "640" only one, so both are refused.
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 ||
            w > RENDER_SIZE_MAX || h > RENDER_SIZE_MAX)
            return CliUsageError(
                command, "--size needs WxH, each 1 to " + std::to_string(RENDER_SIZE_MAX));
        opts.Width = w;
        opts.Height = h;
        return 0;
    };
    auto output = [&opts](const std::string &v) {
        opts.Output = v;
        return 0;
    };
    auto format = [&opts, command](const std::string &v) {
        if (v != "png" && v != "svg")
            return CliUsageError(command, "--format takes png or svg");
        opts.Format = v;
        return 0;
    };
    auto also = [&opts, command](const std::string &v) {
        // Counts the plot file's functions and those of --also together. If the limit is 9 and the
        // file brought 7, two more fit; at the third, 7 + 2 reaches 9 and it is refused.
        if (opts.FileKept + opts.Also.size() >= KEPT_FUNCTIONS_MAX)
            return CliUsageError(command,
                "--also keeps at most " + std::to_string(KEPT_FUNCTIONS_MAX) + " functions" +
                    (opts.FileKept == 0
                            ? std::string()
                            : ", the plot file's " + std::to_string(opts.FileKept) + " included"));
        opts.Also.push_back(v);
        return 0;
    };
    // Without its bit an option never enters the table, so commands that do not offer it report it
    // as unknown.
    if (extras & PLOT_OPTIONS_RENDER) {
        options.push_back({"--size", CliOption::Value, size});
        options.push_back({"-o", CliOption::Value, output});
        options.push_back({"--format", CliOption::Value, format});
    }
    if (extras & PLOT_OPTIONS_KEPT)
        options.push_back({"--also", CliOption::Value, also});
    // The command's own options come first: they stand in for plot options of the same name.
    options.insert(options.begin(), own.begin(), own.end());
    return ReadCliOptions(command, args, options);
}

// Second stage, to be called once ReadPlotOptions has returned 0: it builds a full set of field
// texts for the chosen definition, has them checked and stored together, makes that definition
// current and then adds the --also functions. Returns 2 for any refused text.
int ApplyPlotOptions(const char *command, TPlotCliOptions &opts)
{
    // Chosen only now, when the last of --param, --standard and --plot has settled the mode.
    TFunctionDefinition &def = opts.ParamMode ? opts.Param : opts.Standard;
    TFieldTexts t;
    // Takes the text as typed if the option was given, else the stored number written so that it
    // reads back the same.
    auto text = [](const TGivenText &g, double stored) { return g.Set ? g.Text : Exact(stored); };
    // The stored function texts are the fallback and are used as they are; only texts from the
    // command line need converting.
    t.FunctionText = def.FunctionText;
    t.YFunctionText = def.YFunctionText;
    for (auto [given, name, field] : {std::tuple {&opts.F, "--f", &t.FunctionText},
             std::tuple {&opts.YT, "--yt", &t.YFunctionText}}) {
        std::string why;
        if (given->Set && !CliTextToCp850(given->Text, *field, why))
            return CliUsageError(command, std::string(name) + " " + why);
    }
    // All --also texts are converted before the definitions change or a function is kept, so a bad
    // one stops the command with neither done.
    std::vector<std::string> alsoTexts;
    for (const std::string &also : opts.Also) {
        std::string cp850, why;
        if (!CliTextToCp850(also, cp850, why))
            return CliUsageError(command, "--also " + why);
        alsoTexts.push_back(cp850);
    }
    t.TMin = text(opts.TMin, def.TMin);
    t.TMax = text(opts.TMax, def.TMax);
    t.TStep = text(opts.TStep, def.TStep);
    t.XMin = text(opts.XMin, def.XMin);
    t.XMax = text(opts.XMax, def.XMax);
    t.YMin = text(opts.YMin, def.YMin);
    t.YMax = text(opts.YMax, def.YMax);
    const std::string caption = pm::LoadString(IDS_INPUT_ERROR_CAPTION);
    // The callback receives the string id of a message and shows it as an input error box; the
    // result then ends the command with exit code 2 below.
    const bool ok = ApplyFieldTexts(def, t, [&](std::uint32_t id) {
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, pm::LoadString(id).c_str(), caption.c_str(), 0,
            MB_OK | MB_ERROR | MB_MOVEABLE);
    });
    InstallDefinitions(&opts.Standard, &opts.Param);
    CurrentPanel = opts.ParamMode ? &opts.Param : &opts.Standard;
    if (!ok)
        return 2;
    for (const std::string &also : alsoTexts) {
        // Each kept function starts as a copy of the standard definition, even in parametric mode,
        // and so takes over its ranges. This has to come after ApplyFieldTexts, or the copies
        // would miss ranges given on the command line. The family flag must be worked out anew,
        // because it belongs to the replaced text.
        TFunctionDefinition kept = opts.Standard;
        kept.FunctionText = also;
        kept.HasFamilyParameter = FamilyParameterTest(also);
        KeptFunctions.Add(kept);
    }
    return 0;
}

// Runs both stages in order. A nonzero code from reading is returned at once, before any text is
// applied or the current function is chosen.
int ParsePlotOptions(const char *command, const std::vector<std::string> &args,
    TPlotCliOptions &opts, unsigned extras, const std::vector<CliOption> &own)
{
    if (const int rc = ReadPlotOptions(command, args, opts, extras, own))
        return rc;
    return ApplyPlotOptions(command, opts);
}
