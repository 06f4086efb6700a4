// plotan-cli and plot files: save-plot writes the document of its options, --plot FILE gives
// every plot command the file's state where it stands (the options after it change it, those
// before it are replaced), the kept functions of a file in render and intersections, and the
// files that are refused.
#include "files/plotfile.h"
#include "tests/common/definitions.h"

#include "platform/pmgpi.h"
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef PLOTAN_CLI_PATH
#error "PLOTAN_CLI_PATH must name the plotan-cli executable"
#endif

namespace {

using testutil::CliResult;
using testutil::ReadFile;
using Args = std::vector<std::string>;

using testutil::Definition;

// A kept function as --also keeps it: a copy of the standard definition with its text.
TKeptFunction Also(const TFunctionDefinition &standard, const std::string &text, std::size_t k)
{
    // Ranges and t values come along with the copy; only the text is exchanged. The standard
    // definition itself is left as it was, so it can serve for several kept functions.
    TFunctionDefinition d = standard;
    d.FunctionText = text;
    // The colour is that of place k in the table, and the function is visible. This matches --also
    // only while the places before k are filled in the same order, and k has to be below the
    // length of the table.
    return {d, KeptColors[k], true};
}

// Takes the first list by value, so shared lists such as render and cubic are not changed. The
// order of the two matters to the callers, because --plot acts where it stands among the options.
Args Joined(Args a, const Args &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Gives each test a temporary folder of its own and runs the program in it. Relative names in the
// arguments and names passed through Path therefore mean the same file, and the expected messages
// can show short names without the folder.
class CliPlotFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-cli-plotfile");
        // Without a folder Path would build names directly below the root, so the test body is not
        // run at all.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    CliResult Run(const Args &args) const { return testutil::RunCli(PLOTAN_CLI_PATH, args, dir_); }
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }
    void Put(const std::string &name, const std::string &bytes) const
    {
        // Binary mode writes the bytes unchanged. The stream is a temporary that is closed at the
        // end of the statement, so the file is complete before the program is started on it.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // The file of doc, written as the program writes it.
    std::string PutDocument(const std::string &name, const TPlotDocument &doc) const
    {
        const std::string text = PlotFileText(doc);
        Put(name, text);
        // Returns the short name, not the full path, so a caller can put it straight behind
        // --plot.
        return name;
    }
    // The plot file save-plot writes for options, "" when it fails.
    std::string Saved(const Args &options)
    {
        // Removes the result of an earlier call, since otherwise a failed run would return the old
        // document as if it were new.
        std::filesystem::remove(Path("saved.plotan"));
        // The output name comes first and the options under test follow in their given order,
        // which matters where they contain --plot.
        const CliResult r = Run(Joined({"save-plot", "-o", "saved.plotan"}, options));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
        return ReadFile(Path("saved.plotan"));
    }

    std::string dir_;
};

// save-plot writes the document its options make, byte for byte the writer's text of it (whose
// format the plot file's own tests pin), and -o - the same bytes.
TEST_F(CliPlotFile, SavePlotWritesTheDocumentOfItsOptions)
{
    struct Case {
        const char *name;
        Args options;
        TPlotDocument doc;
    };
    // A document with a value other than the default in each group of fields, built to match the
    // long list of options below. The numbers in Definition are x, y and t ranges followed by the
    // t step.
    TPlotDocument every;
    every.Standard =
        Definition(MODE_STANDARD, "SIN(T*X)+\x84", "", {-2.5, 7.25, -0.001, 3e5, 0.5, 2, 0.25});
    // F1 and F3 together are the 5 of --deriv, 1 + 4, with one bit for each derivative.
    every.DerivFlags = DERIV_F1 | DERIV_F3;
    every.OutputTarget = PLOT_OUTPUT_WINDOW;
    every.Settings.BackColor = CLR_WHITE;
    every.Settings.GridTypeX = LINETYPE_DOT;
    every.Settings.Decimals = 5;
    every.Settings.ScaleMode = SCALE_MODE_COUNT;
    every.Settings.CountY = 7;
    // The kept functions take over the ranges and t values set above, not the defaults. --also
    // therefore has to use the standard definition as the other options have left it.
    every.Kept = {Also(every.Standard, "X*X", 0), Also(every.Standard, "T-X", 1)};
    TPlotDocument parametric;
    parametric.Mode = MODE_PARAMETRIC;
    parametric.Parametric =
        Definition(MODE_PARAMETRIC, "cos(3*t)", "sin(2*t)", {-1.5, 1.5, -2, 2, 0, 6.5, 0.125});
    // In parametric mode, too, a kept function comes from the standard definition. That one has
    // kept its defaults here, although --tmin, --tmax and --tstep were given, because those went
    // to the parametric definition.
    parametric.Kept = {Also(parametric.Standard, "X", 0)};
    // The umlaut shows the change of encoding: the command line has it as the two UTF-8 bytes
    // \xC3\xA4, the document as the single byte \x84. The numbers of --f to --tstep go to the
    // definition of the mode in force.
    const Case cases[] = {
        {"no options: the program's defaults", {}, TPlotDocument {}},
        {"every option of the standard mode",
            {"--f", "SIN(T*X)+\xC3\xA4", "--tmin", "0.5", "--tmax", "2", "--tstep", "0.25",
                "--xmin", "-2.5", "--xmax", "7.25", "--ymin", "-0.001", "--ymax", "3e5", "--deriv",
                "5", "--set", "BackColor=Weiss", "--set", "GridTypeX=Punkt", "--set", "Decimals=5",
                "--set", "ScaleMode=2", "--set", "CountY=7", "--also", "X*X", "--also", "T-X",
                "--output", "window"},
            every},
        {"the parametric mode; --also with the standard definition's t values",
            {"--param", "--f", "cos(3*t)", "--yt", "sin(2*t)", "--tmin", "0", "--tmax", "6.5",
                "--tstep", "0.125", "--xmin", "-1.5", "--xmax", "1.5", "--ymin", "-2", "--ymax",
                "2", "--also", "X", "--output", "fullscreen"},
            parametric},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text comes from the program's own writer, so this test checks which
        // document the options make and stays valid when the format changes.
        const std::string expected = PlotFileText(c.doc);
        EXPECT_EQ(Saved(c.options), expected);
        // The dash sends the document to standard output, where nothing else may appear, or the
        // bytes could not be used as a plot file.
        const CliResult shown = Run(Joined({"save-plot", "-o", "-"}, c.options));
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, expected);
        EXPECT_EQ(shown.err, "");
    }
}

// Every plot command with --plot FILE does what it does with the options the file was saved
// from: the same output byte for byte (the pictures' PNG and SVG bytes included).
TEST_F(CliPlotFile, EveryPlotCommandTakesTheFileAsItsOptions)
{
    struct Case {
        const char *name;
        Args state;   // the options save-plot keeps in the file
        Args command; // the command and the options the file does not hold
    };
    // Shared by three of the commands. It sets only some fields, so the saved file also has to
    // carry the defaults of the others, such as the upper end of x.
    const Args cubic {"--f", "X*X*X-T*X", "--tmin", "0", "--tmax", "2", "--xmin", "-3"};
    // What belongs to one call and not to the plot, such as --refine, --samples, --size or the
    // output, stands in the command and is given in both runs. The export has a fixed --time, so
    // that nothing in its output can depend on when the two runs take place.
    const Case cases[] = {
        {"zeros", cubic, {"zeros", "--refine"}},
        {"extrema", cubic, {"extrema", "--refine"}},
        {"inflection", cubic, {"inflection", "--refine", "--samples", "100"}},
        {"errors", {"--f", "1/(X+T)", "--tmin", "5", "--tmax", "6"}, {"errors"}},
        {"intersections", {"--f", "X*X", "--also", "X+2", "--also", "4"},
            {"intersections", "--refine"}},
        {"integral", {"--f", "SIN(X)", "--xmin", "0", "--xmax", "3.141592653589793"}, {"integral"}},
        {"export", {"--f", "1/X", "--xmin", "-2", "--tmin", "0.5"},
            {"export", "--count", "11", "--time", "24.12.2026 18:00:00.00", "-o", "-"}},
        {"render",
            {"--f", "SIN(T*X)", "--tmin", "1", "--tmax", "3", "--deriv", "3", "--set",
                "BackColor=Weiss", "--set", "GridTypeY=Punkt", "--also", "X/2"},
            {"render", "--size", "160x120", "--format", "png", "-o", "-"}},
        {"render, parametric",
            {"--param", "--f", "cos(3*t)", "--yt", "sin(2*t)", "--ymin", "-1", "--also", "X"},
            {"render", "--size", "160x120", "--format", "svg", "-o", "-"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means that the file was not written; going on would only compare an
        // error message with a list.
        ASSERT_NE(Saved(c.state), "");
        const CliResult direct = Run(Joined(c.command, c.state));
        // Same command and extra options, but the state now comes from the file alone. None of the
        // saved options is repeated, so a field missing from the file shows as a difference.
        const CliResult fromFile = Run(Joined(c.command, {"--plot", "saved.plotan"}));
        EXPECT_EQ(direct.status, 0) << direct.err;
        // Two equal but empty outputs would say nothing, so the direct run must have produced more
        // than a heading.
        EXPECT_GT(direct.out.size(), 20u);
        EXPECT_EQ(fromFile.status, direct.status);
        EXPECT_EQ(fromFile.err, direct.err);
        // Compared as a plain condition, because the outputs include pictures: a failure prints
        // one of them instead of setting both against each other.
        EXPECT_TRUE(fromFile.out == direct.out) << fromFile.out;
    }
}

// --plot is applied where it stands: an option after it changes only what it names, the
// options before it are replaced by the file, and --also adds to the file's kept functions in the
// first colour none has.
TEST_F(CliPlotFile, OptionsAfterTheFileChangeItThoseBeforeAreReplaced)
{
    // The base document differs from the defaults in each of its parts. An option that resets more
    // than it names, or a file that is read only in part, therefore changes the expected text.
    TPlotDocument base;
    base.Mode = MODE_PARAMETRIC;
    base.OutputTarget = PLOT_OUTPUT_WINDOW;
    base.Standard = Definition(MODE_STANDARD, "X*T", "", {-2, 3, -1, 5, 1, 3, 0.5});
    base.Parametric = Definition(MODE_PARAMETRIC, "t", "t*t", {-4, 4, -3, 3, -2, 2, 0.25});
    base.DerivFlags = DERIV_F2;
    base.Settings.Decimals = 4;
    base.Settings.BackColor = CLR_DARKBLUE;
    // One visible function of standard mode and one hidden parametric one. Their colours, pink and
    // white, decide which colours are free for the functions added by --also.
    base.Kept = {
        {Definition(MODE_STANDARD, "X+2", "", {-1, 1, -1, 1, -1, 1, 1}), CLR_PINK, true},
        {Definition(MODE_PARAMETRIC, "t", "-t", {-1, 1, -1, 1, 0, 1, 0.5}), CLR_WHITE, false},
    };
    const std::string file = PutDocument("base.plotan", base);
    // A document of defaults, used for the cases with two files: whichever file comes last must
    // leave no trace of the other.
    const std::string other = PutDocument("other.plotan", TPlotDocument {});
    // Applies one change to a copy of the base, so an entry states just the difference its options
    // make and the base stays the same for the next one.
    auto changed = [&](auto change) {
        TPlotDocument d = base;
        change(d);
        return d;
    };
    struct Case {
        const char *name;
        Args options;
        TPlotDocument doc;
    };
    const Case cases[] = {
        {"the file as it is", {"--plot", file}, base},
        {"--xmin after it: only X-Min of the current definition", {"--plot", file, "--xmin", "-1"},
            changed([](TPlotDocument &d) { d.Parametric.XMin = -1; })},
        {"--standard and the standard fields after it",
            {"--plot", file, "--standard", "--f", "X-T", "--tmax", "4"},
            changed([](TPlotDocument &d) {
                // The file's mode is parametric, so without --standard the following --f and
                // --tmax would go to the other definition. The parametric one stays in the
                // document unchanged.
                d.Mode = MODE_STANDARD;
                d.Standard.FunctionText = "X-T";
                d.Standard.TMax = 4;
            })},
        {"--deriv, --set and --output after it",
            {"--plot", file, "--deriv", "1", "--set", "Decimals=0", "--output", "fullscreen"},
            changed([](TPlotDocument &d) {
                // The value 1 replaces the file's F2; the flags are not added to those already
                // there.
                d.DerivFlags = DERIV_F1;
                d.Settings.Decimals = 0;
                d.OutputTarget = PLOT_OUTPUT_FULLSCREEN;
            })},
        {"--also after it: after the file's, in the first free colour",
            {"--plot", file, "--also", "X-1", "--also", "2"}, changed([](TPlotDocument &d) {
                // White and pink are taken by the file's functions, and the hidden one's colour
                // counts as well, so X-1 gets cyan. Its definition is a copy of the file's
                // standard one with the x range -2 to 3, although the mode is parametric.
                d.Kept.push_back({d.Standard, CLR_CYAN, true});
                d.Kept.back().Definition.FunctionText = "X-1";
                // Cyan now belongs to the function added just before, so the next one gets brown:
                // colours are taken up option by option.
                d.Kept.push_back({d.Standard, CLR_BROWN, true});
                d.Kept.back().Definition.FunctionText = "2";
            })},
        {"every option before it is replaced",
            {"--standard", "--f", "X", "--xmin", "5", "--tstep", "9", "--yt", "1", "--deriv", "7",
                "--set", "Decimals=1", "--also", "X", "--output", "fullscreen", "--plot", file},
            base},
        {"a second --plot replaces the first", {"--plot", other, "--plot", file}, base},
        {"the first is replaced with what followed it",
            {"--plot", file, "--xmin", "-1", "--also", "X", "--plot", other}, TPlotDocument {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing whole documents also covers the fields an entry does not mention, which must
        // have stayed as they were.
        EXPECT_EQ(Saved(c.options), PlotFileText(c.doc));
    }
}

// A file that cannot be read or is refused: the box "Plotdatei" with the file's name and the
// reader's text on standard error, exit 2, and nothing written.
TEST_F(CliPlotFile, RefusedFilesAreBadInput)
{
    TPlotDocument nine;
    // Fills the list up to the limit with different texts and the table's colours in order, giving
    // the largest document the reader accepts.
    for (std::size_t k = 0; k < KEPT_FUNCTIONS_MAX; ++k)
        nine.Kept.push_back(Also(nine.Standard, "X+" + std::to_string(k), k));
    const std::string good = PlotFileText(TPlotDocument {});
    // Replaces the first occurrence in a document of defaults, so the damaged file differs from a
    // good one in one place only. If the text is not found, the failure is reported and the good
    // document returned, since replace at npos would throw.
    auto edited = [&good](const std::string &from, const std::string &to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The limit is exceeded by hand in the text, without asking the writer for a document with ten
    // functions. The 9 is the length of the searched text up to the bracket, so the new element
    // becomes the first of the list, and its trailing comma joins it to the other nine.
    std::string tenKept = PlotFileText(nine);
    tenKept.replace(tenKept.find("\"kept\": [") + 9, 0,
        "{\"mode\": \"standard\", \"function\": \"X\", \"xMin\": -1, \"xMax\": 1, \"yMin\": -1,"
        " \"yMax\": 1, \"tMin\": -1, \"tMax\": 1, \"tStep\": 1, \"color\": \"white\","
        " \"visible\": true},");
    Put("hallo.plotan", "hallo");
    Put("v2.plotan", edited("\"version\": 1", "\"version\": 2"));
    // The first xMax in the text is the one of the standard definition, which is why the expected
    // message names /standard/xMax. With -6.0 it equals X-Min, the closest case that is not above
    // it.
    Put("xrange.plotan", edited("\"xMax\": 6.0", "\"xMax\": -6.0"));
    Put("empty.plotan", "");
    Put("ten.plotan", tenKept);
    Put("nine.plotan", PlotFileText(nine));
    // A folder with the ending of a plot file, to show that the kind of the entry is checked and
    // not only its name.
    std::filesystem::create_directory(Path("ordner.plotan"));
    const std::string box = "Plotdatei: ";
    struct Case {
        const char *name;
        Args args;
        std::string err; // the whole of standard error, or its first line for a usage error
    };
    const Args render {"render", "--size", "20x20", "-o", "out.png"};
    // Expected texts that end in a line break are messages about a file and are compared whole;
    // the two without one are usage errors, of which just the first line is compared. Options
    // after --plot cannot rescue a refused file, as the entries with a later --f show.
    const Case cases[] = {
        {"no such file", Joined(render, {"--plot", "nix.plotan"}),
            box + "nix.plotan: Die Datei existiert nicht.\n"},
        {"a folder", Joined(render, {"--plot", "ordner.plotan"}),
            box +
                "ordner.plotan: Der Name bezeichnet keine Datei, sondern einen Ordner, ein "
                "Ger\xC3\xA4t oder eine Pipe.\n"},
        {"empty", Joined(render, {"--plot", "empty.plotan"}),
            box + "empty.plotan: Die Datei ist leer.\n"},
        {"not JSON", Joined(render, {"--plot", "hallo.plotan"}),
            box +
                "hallo.plotan: Die Datei ist besch\xC3\xA4"
                "digt: kein g\xC3\xBCltiger "
                "JSON-Text (Zeile 1, Spalte 1).\n"},
        {"version 2", Joined(render, {"--plot", "v2.plotan"}),
            box +
                "v2.plotan: Die Plotdatei hat die Version 2; dieses Programm liest Plotdateien "
                "der Version 1.\n"},
        {"X-Max not above X-Min", Joined(render, {"--plot", "xrange.plotan"}),
            box +
                "xrange.plotan: 'Max x' mu\xC3\x9F gr\xC3\xB6\xC3\x9F"
                "er als 'Min x' sein ! "
                "(Element /standard/xMax).\n"},
        {"ten kept functions", Joined(render, {"--plot", "ten.plotan"}),
            box +
                "ten.plotan: Zu viele behaltene Funktionen: h\xC3\xB6"
                "chstens 9 (Element "
                "/kept).\n"},
        {"the lists", {"zeros", "--plot", "v2.plotan", "--f", "X"},
            box +
                "v2.plotan: Die Plotdatei hat die Version 2; dieses Programm liest Plotdateien "
                "der Version 1.\n"},
        {"save-plot", {"save-plot", "--plot", "nix.plotan", "-o", "out.plotan"},
            box + "nix.plotan: Die Datei existiert nicht.\n"},
        {"a file read before options that are fine",
            {"save-plot", "--f", "X", "--plot", "hallo.plotan", "--f", "X", "-o", "out.plotan"},
            box +
                "hallo.plotan: Die Datei ist besch\xC3\xA4"
                "digt: kein g\xC3\xBCltiger "
                "JSON-Text (Zeile 1, Spalte 1).\n"},
        {"no name", Joined(render, {"--plot="}), "plotan-cli render: --plot needs a file name"},
        {"a tenth with --also", Joined(render, {"--plot", "nine.plotan", "--also", "X"}),
            "plotan-cli render: --also keeps at most 9 functions, the plot file's 9 included"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The last character of the expected text chooses the comparison, so an entry must not
        // leave err empty.
        EXPECT_EQ(c.err.back() != '\n' ? r.err.substr(0, r.err.find('\n')) : r.err, c.err);
        // Both output names are checked for each entry, since some entries draw a picture and
        // others save a document.
        EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
        EXPECT_FALSE(std::filesystem::exists(Path("out.plotan")));
    }
    // Nine together are taken: the file's eight and one of --also.
    nine.Kept.pop_back();
    // Eight remain after the last one is removed. With one more from --also the limit of nine is
    // reached but not passed, the other side of the last entry above.
    PutDocument("eight.plotan", nine);
    const CliResult r = Run(Joined(render, {"--plot", "eight.plotan", "--also", "X"}));
    EXPECT_EQ(r.status, 0) << r.err;
}

// save-plot refuses what no plot file holds, a function text of 254 characters, with the reader's
// text: exit 2, and nothing written (an existing file stays as it was).
TEST_F(CliPlotFile, SavePlotRefusesATextNoPlotFileHolds)
{
    // The two lengths lie on either side of the limit. A row of X is used because only the length
    // of the text matters here, not whether it makes sense as a function.
    const std::string longest(253, 'X');
    const std::string tooLong(254, 'X');
    // The file exists beforehand with known bytes, so the test notices an output that is opened,
    // and thereby emptied, before the document is checked.
    Put("old.plotan", "old bytes");
    struct Case {
        const char *name;
        Args options;
        std::string err;
    };
    // The cause is the same for the three texts, and the element at the end tells which one is
    // meant. Places in the list count from 0: the second --also is /kept/1.
    const std::string cause = "Der Text ist l\xC3\xA4nger als 253 Zeichen (Element ";
    const Case cases[] = {
        {"the function", {"--f", tooLong}, "/standard/function).\n"},
        {"y(t)", {"--param", "--yt", tooLong}, "/parametric/yFunction).\n"},
        {"a kept function", {"--also", "X", "--also", tooLong}, "/kept/1/function).\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = Run(Joined({"save-plot", "-o", "old.plotan"}, c.options));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Plotdatei: old.plotan: " + cause + c.err);
        // The same file is used for each entry and not restored in between, so a single write
        // would make this and the later entries fail.
        EXPECT_EQ(ReadFile(Path("old.plotan")), "old bytes");
    }
    // The longest permitted text must arrive in the file complete, not merely be accepted.
    EXPECT_NE(Saved({"--f", longest}).find("\"function\": \"" + longest + "\""), std::string::npos);
}

class CliPlotFileRender : public CliPlotFile {
protected:
    // The picture render draws with options, "" when it fails.
    std::string Render(const Args &options, const char *format = "png")
    {
        // Size and number of samples are fixed, so two pictures differ only through the options
        // passed in. The picture itself comes back from standard output, and no image file has to
        // be cleaned up.
        const CliResult r = Run(Joined(
            {"render", "--size", "160x120", "--format", format, "-o", "-", "--samples", "400"},
            options));
        // A failed run is reported and gives an empty text; comparing two pictures would otherwise
        // hide that both runs had failed.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.status == 0 ? r.out : "";
    }
};

// The file's kept functions are drawn as --also draws them, each in the file's colour; a hidden
// one is not drawn; a kept parametric curve is.
TEST_F(CliPlotFileRender, TheFilesKeptFunctionsInTheirColours)
{
    TPlotDocument doc;
    doc.Standard.FunctionText = "X*X";
    const TFunctionDefinition &s = doc.Standard;
    // Writes the document with the given kept functions and returns its name. The same file is
    // overwritten at each call, so a picture has to be drawn before the next call is made.
    auto with = [&](std::vector<TKeptFunction> kept) {
        TPlotDocument d = doc;
        d.Kept = std::move(kept);
        return PutDocument("kept.plotan", d);
    };
    // The picture of the current function without kept ones is the reference for whether a kept
    // function has left a mark.
    const std::string alone = Render({"--f", "X*X"});
    ASSERT_GT(alone.size(), 100u);
    // A kept function that draws nothing takes its colour and leaves the picture as it is.
    const Args threeUnseen {"--also", "1/(X-X)", "--also", "1/(X-X)", "--also", "1/(X-X)"};
    // The t range 0 to 6.3 is a little more than one full turn of 2 pi, about 6.283, so the curve
    // closes.
    const TFunctionDefinition circle =
        Definition(MODE_PARAMETRIC, "cos(t)", "sin(t)", {-1, 1, -1, 1, 0, 6.3, 0.01});
    struct Case {
        const char *name;
        std::vector<TKeptFunction> kept;
        Args same; // the options of the same picture without the file
    };
    // The colour of a kept function cannot be chosen with --also, only reached: three functions
    // that draw nothing use up the first three colours, and X+2 gets the fourth, brown. A hidden
    // function between visible ones is imitated in the same way, so that the one behind it has the
    // right colour.
    const Case cases[] = {
        {"in the default colours", {Also(s, "X+2", 0), Also(s, "4", 1)},
            {"--f", "X*X", "--also", "X+2", "--also", "4"}},
        {"in a colour of its own",
            {{Definition(MODE_STANDARD, "X+2", "", {0, 1, 0, 1, -1, 1, 1}), CLR_BROWN, true}},
            Joined(Joined({"--f", "X*X"}, threeUnseen), {"--also", "X+2"})},
        {"a hidden one is not drawn", {{Also(s, "X+2", 0).Definition, CLR_WHITE, false}},
            {"--f", "X*X"}},
        {"a hidden one between visible ones",
            {Also(s, "X+2", 0), {Also(s, "4", 1).Definition, CLR_PINK, false}, Also(s, "-X", 2)},
            {"--f", "X*X", "--also", "X+2", "--also", "1/(X-X)", "--also", "-X"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = Render(c.same);
        EXPECT_EQ(Render({"--plot", with(c.kept)}), expected);
        // Only the entry with the hidden function may equal the picture without kept ones. For the
        // others, equality would mean that neither run had drawn the kept function, which the
        // comparison above does not notice.
        EXPECT_EQ(expected == alone, c.name == std::string("a hidden one is not drawn"));
    }
    // A parametric kept curve is drawn, in its colour.
    const std::string svg = Render({"--plot", with({{circle, CLR_BROWN, true}})}, "svg");
    // SVG is used because the colour can be searched for as text; #808000 is the stroke expected
    // for CLR_BROWN.
    EXPECT_NE(svg.find("stroke=\"#808000\""), std::string::npos);
    // The same curve made invisible must not leave its colour anywhere in the picture, which also
    // shows that the colour found above came from the curve.
    EXPECT_EQ(Render({"--plot", with({{circle, CLR_BROWN, false}})}, "svg").find("#808000"),
        std::string::npos);
}

// The intersections of the current function with the file's visible kept functions of standard
// mode, named by their places in the list; --also adds to them.
TEST_F(CliPlotFile, IntersectionsWithTheFilesKeptFunctions)
{
    TPlotDocument doc;
    doc.Standard.FunctionText = "X*X";
    const TFunctionDefinition &s = doc.Standard;
    // The line y = 1 would meet X*X at -1 and 1, inside its t range of -3 to 3. If a parametric
    // curve took part, additional results would appear.
    const TFunctionDefinition line =
        Definition(MODE_PARAMETRIC, "t", "1", {-1, 1, -1, 1, -3, 3, 0.5});
    // The places give g1 for X+2, g2 for the hidden 1, g3 for the curve and g4 for 4. Those left
    // out keep their places, so the results are named g1 and g4 and not g1 and g2.
    doc.Kept = {Also(s, "X+2", 0), {Also(s, "1", 1).Definition, CLR_PINK, false},
        {line, CLR_CYAN, true}, Also(s, "4", 3)};
    const std::string file = PutDocument("kept.plotan", doc);
    struct Case {
        const char *name;
        Args args;
        int status;
        const char *out;
        const char *err;
    };
    // X*X = X+2 gives x = -1 and 2, X*X = 4 gives -2 and 2. The point at x = 2 is listed once for
    // each partner and not merged. The 9 added by --also takes the fifth place and gives -3 and 3.
    const Case cases[] = {
        {"the visible ones of standard mode", {"intersections", "--plot", file}, 0,
            "4 Schnittpunkte\nNr. 1: x = -1.00; mit g1\nNr. 2: x = 2.00; mit g1\n"
            "Nr. 3: x = -2.00; mit g4\nNr. 4: x = 2.00; mit g4\n",
            ""},
        {"--also after them", {"intersections", "--plot", file, "--also", "9", "--refine"}, 0,
            "6 Schnittpunkte\nNr. 1: x = -1.00; mit g1\n  x = -1; y = 1\n"
            "Nr. 2: x = 2.00; mit g1\n  x = 2; y = 4\n"
            "Nr. 3: x = -2.00; mit g4\n  x = -2; y = 4\n"
            "Nr. 4: x = 2.00; mit g4\n  x = 2; y = 4\n"
            "Nr. 5: x = -3.00; mit g5\n  x = -3; y = 9\n"
            "Nr. 6: x = 3.00; mit g5\n  x = 3; y = 9\n",
            ""},
        {"none visible of standard mode",
            {"intersections", "--plot",
                [&] {
                    // Runs while the table is being built and writes a second file, so kept.plotan
                    // stays as it is for the entries before.
                    TPlotDocument d = doc;
                    // One function is of the right mode but hidden, the other visible but
                    // parametric. Neither can take part, and this is an error with status 1, not a
                    // list with 0 results.
                    d.Kept = {
                        {Also(s, "1", 0).Definition, CLR_WHITE, false}, {line, CLR_PINK, true}};
                    return PutDocument("hidden.plotan", d);
                }()},
            1, "",
            "Schnittpunkte: Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den "
            "sichtbaren behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
