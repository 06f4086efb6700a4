// plotan-cli result lists and images: standard output and error byte for byte, exit codes.
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Result = testutil::CliResult;

// Runs plotan-cli with args (no shell), on the offscreen platform unless one is set.
Result RunCli(const std::vector<std::string> &args)
{
    return testutil::RunCli(PLOTAN_CLI_PATH, args);
}

// One run that must succeed. The name goes into the failure trace, args holds the command followed
// by its options but not the program, and out is the whole of standard output, its last line end
// included.
struct ListCase {
    const char *name;
    std::vector<std::string> args;
    const char *out;
};

// Compares complete list texts, so a changed blank, decimal or line end fails. The expected lines
// rest on the program's defaults, x from -6 to 6 and t from -1 to 1 in steps of 1; a change of
// those defaults shifts many entries.
TEST(CliPlot, ResultLists)
{
    // Without a family, a zero found between two samples ends in a semicolon and one that falls on
    // a sample does not. With --samples 13 the step is 12 / 12 = 1, so the seventh sample is
    // exactly 0 and the line reads "x = 0.00". In the case x*t, --tstep 2 leaves t = -1 and t = 1
    // and skips t = 0, where the function would be zero everywhere.
    const ListCase cases[] = {
        {"zeros of the default x", {"zeros"}, "1 Nullstellen\nNr. 1: x = 0.00;\n"},
        {"family x - t", {"zeros", "--f", "x - t"},
            "3 Nullstellen\nNr. 1: x = -1.00; t = -1.00\nNr. 2: x = 0.00; t = 0.00\n"
            "Nr. 3: x = 1.00; t = 1.00\n"},
        {"exact zero with family", {"zeros", "--f", "x*t", "--samples", "13", "--tstep", "2"},
            "2 Nullstellen\nNr. 1: x = 0.00; t = -1.00\nNr. 2: x = 0.00; t = 1.00\n"},
        {"exact zero", {"zeros", "--f", "x", "--samples", "13"},
            "1 Nullstellen\nNr. 1: x = 0.00\n"},
        {"1/x: the pole is no zero", {"zeros", "--f", "1/x"}, "0 Nullstellen\n"},
        {"x*x: no zero", {"zeros", "--f", "x*x"}, "0 Nullstellen\n"},
        {"x*x: one extreme point", {"extrema", "--f", "x*x"}, "1 Extrempunkte\nNr. 1: x = 0.00;\n"},
        {"x*x*x: no extreme point", {"extrema", "--f", "x*x*x"}, "0 Extrempunkte\n"},
        {"x*x*x: one inflection point", {"inflection", "--f", "x*x*x"},
            "1 Wendepunkte\nNr. 1: x = 0.00;\n"},
        {"two samples: no extreme point", {"extrema", "--samples", "2"}, "0 Extrempunkte\n"},
        {"two samples: no inflection point", {"inflection", "--samples", "2"}, "0 Wendepunkte\n"},
        {"cubic: two extreme points", {"extrema", "--f", "x*x*x-3*x"},
            "2 Extrempunkte\nNr. 1: x = -1.00;\nNr. 2: x = 1.00;\n"},
        {"--deriv does not change the lists", {"zeros", "--deriv", "7"},
            "1 Nullstellen\nNr. 1: x = 0.00;\n"},
        {"errors of 1/(x-x)", {"errors", "--f", "1/(x-x)", "--samples", "3"},
            "3 Fehler\nNr. 1: x = -6.00\n  Fehler 107: Teilen durch 0 (Zeichen 3)\n"
            "Nr. 2: x = 0.00\n  Fehler 107: Teilen durch 0 (Zeichen 3)\n"
            "Nr. 3: x = 6.00\n  Fehler 107: Teilen durch 0 (Zeichen 3)\n"},
        {"errors with t", {"errors", "--f", "t/x", "--samples", "3", "--tmin", "0", "--tstep", "2"},
            "1 Fehler\nNr. 1: x = 0.00; t = 0.00\n  Fehler 107: Teilen durch 0 (Zeichen 3)\n"},
        {"no errors", {"errors"}, "0 Fehler\n"},
        {"parametric errors list t",
            {"errors", "--param", "--f", "sqrt(t)", "--yt", "t", "--tmin", "-2", "--tmax", "1",
                "--tstep", "1"},
            "2 Fehler\nNr. 1: t = -2.00\n  Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)\n"
            "Nr. 2: t = -1.00\n  Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)\n"},
        // Each failed sample shows the position of its own fault, not of the last one.
        {"each error at its own position",
            {"errors", "--f", "sqrt(x)+1/(x-1)", "--xmin", "-1", "--xmax", "1", "--samples", "3"},
            "2 Fehler\nNr. 1: x = -1.00\n  Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)\n"
            "Nr. 2: x = 1.00\n  Fehler 107: Teilen durch 0 (Zeichen 11)\n"},
        {"parametric errors of x(t) and y(t) at their own positions",
            {"errors", "--param", "--f", "sqrt(t)", "--yt", "1/(t-1)", "--tmin", "-1", "--tmax",
                "1", "--tstep", "1"},
            "2 Fehler\nNr. 1: t = -1.00\n  Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)\n"
            "Nr. 2: t = 1.00\n  Fehler 107: Teilen durch 0 (Zeichen 3)\n"},
    };
    for (const auto &c : cases) {
        // The entries share the same two checks, so the trace is what tells which entry a failure
        // belongs to.
        SCOPED_TRACE(c.name);
        const Result r = RunCli(c.args);
        // The program's own message is added to a wrong exit code. The check does not end the
        // test, so the list is still compared and the later entries still run.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// With --refine a result line is followed by an indented one with more digits of x and the
// function's value there; for extreme points it also says whether the point is a maximum or a
// minimum.
TEST(CliPlot, RefinedResultsFollowTheirLines)
{
    // The digits are those the refinement really reaches, not the ideal ones: the extreme point at
    // -1 is expected as -0.999999997907124. For x*x-2 the remainder 4.44089209850063e-16 is 2^-51,
    // the distance between neighbouring doubles just above 2. A different stopping rule or order
    // of operations in the refinement can therefore change these texts although the results remain
    // good.
    const ListCase cases[] = {
        {"zero of x*x-2", {"zeros", "--f", "X*X-2", "--xmin", "0", "--xmax", "3", "--refine"},
            "1 Nullstellen\nNr. 1: x = 1.41;\n  x = 1.4142135623731; y = 4.44089209850063e-16\n"},
        {"the flag before the options", {"zeros", "--refine", "--f", "x - t"},
            "3 Nullstellen\nNr. 1: x = -1.00; t = -1.00\n  x = -1; y = 0\n"
            "Nr. 2: x = 0.00; t = 0.00\n  x = 0; y = 0\nNr. 3: x = 1.00; t = 1.00\n"
            "  x = 1; y = 0\n"},
        {"exact zero sample", {"zeros", "--f", "x", "--samples", "13", "--refine"},
            "1 Nullstellen\nNr. 1: x = 0.00\n  x = 0; y = 0\n"},
        {"extreme points classified", {"extrema", "--f", "x*x*x-3*x", "--refine"},
            "2 Extrempunkte\nNr. 1: x = -1.00;\n  x = -0.999999997907124; y = 2; Maximum\n"
            "Nr. 2: x = 1.00;\n  x = 0.999999997907155; y = -2; Minimum\n"},
        {"inflection point with f(x)", {"inflection", "--f", "x^3-3*x^2", "--refine"},
            "1 Wendepunkte\nNr. 1: x = 1.00;\n  x = 0.999999999983008; y = -1.99999999994903\n"},
        {"nothing found, nothing refined", {"zeros", "--f", "x*x+1", "--refine"},
            "0 Nullstellen\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

// One run that must fail. Standard error is given by its beginning, so an entry may quote a full
// message or stop after the part that matters, as the point budget entry does with "Zu viele".
struct FailCase {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *err; // start of standard error
};

TEST(CliPlot, FailuresAndBadOptions)
{
    // Status 2 stands for input that is refused as a field or an option, status 1 for a function
    // text that does not parse or a calculation that fails. The entry with two bad fields passes
    // --ymin before --tstep but expects the message on Delta t first. Literals are split after
    // \x9F where an e follows, because a hex escape takes in every hex digit after it.
    const FailCase cases[] = {
        {"decimal comma", {"zeros", "--xmin", "1,5"}, 2,
            "Eingabefehler: Falsches Zahlenformat im Feld 'X-Min'\n"},
        {"trailing blank", {"zeros", "--tmax", "1 "}, 2,
            "Eingabefehler: Falsches Zahlenformat im Feld 'Max t'\n"},
        {"order", {"zeros", "--xmax", "-7"}, 2,
            "Eingabefehler: 'Max x' mu\xC3\x9F gr\xC3\xB6\xC3\x9F"
            "er als 'Min x' sein !\n"},
        {"several fields in the panel's order", {"zeros", "--ymin", "a", "--tstep", "0"}, 2,
            "Eingabefehler: 'Delta t' mu\xC3\x9F gr\xC3\xB6\xC3\x9F"
            "er als 0 sein !\n"
            "Eingabefehler: Falsches Zahlenformat im Feld 'Y-Min'\n"},
        {"text that does not parse", {"zeros", "--f", "x)"}, 1,
            "Fehler: Fehler 105: \"(\" erwartet (Zeichen 2)\n"},
        {"unknown variable", {"zeros", "--f", "x+y"}, 1,
            "Rechenfehler: Fehler 101: Variable nicht gefunden: \"Y\"\n"},
        {"point budget", {"zeros", "--f", "x*t", "--tstep", "1E-9"}, 1, "Rechenfehler: Zu viele"},
        {"unknown settings field", {"zeros", "--set", "Colour=1"}, 2, "plotan-cli zeros: --set"},
        {"colour not in the table", {"zeros", "--set", "AxesColor=7"}, 2,
            "plotan-cli zeros: --set"},
        {"samples out of range", {"zeros", "--samples", "1"}, 2, "plotan-cli zeros: --samples"},
        {"lists of parametric mode", {"zeros", "--param"}, 2, "plotan-cli zeros: not available"},
        {"the error list is not refined", {"errors", "--refine"}, 2,
            "plotan-cli errors: unknown option: --refine\n"},
        {"--refine as the value of --f", {"zeros", "--f", "--refine"}, 1, "Fehler: Fehler 108"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        // Only as many characters as the entry holds are compared. When standard error is shorter
        // than that, substr returns what there is and the comparison fails without an exception;
        // the full text is added to the failure.
        EXPECT_EQ(r.err.substr(0, std::string(c.err).size()), c.err) << r.err;
        // A failed command leaves standard output empty, so a script reading it never takes a
        // partial list for a result.
        EXPECT_EQ(r.out, "");
    }
}

// A stop that falls on any point of an evaluation block, the last one included, fails every
// command with the engine's message: the lists, the export (whose file ends in the message), the
// image, a family computed member by member (1024 samples and more) and a parametric curve.
TEST(CliPlot, AStopOnAnyPointOfABlockFailsEveryCommand)
{
    // The same message is expected from each command and range below. A is not defined, but this
    // is noticed only when a sample gets as far as the power: at x other than 0 the root of a
    // negative number, or the arcsine outside -1 to 1, fails first and counts as an error of that
    // one sample.
    const std::string stopped = "Rechenfehler: Fehler 101: Variable nicht gefunden: \"A\"\n";
    const std::string dir = testutil::MakeTempDir("plotan-cli-stop") + "/";
    // An empty name from MakeTempDir would leave just "/", and the files below and the final
    // remove_all would then refer to the root folder.
    ASSERT_NE(dir, "/");
    // A range places x = 0 at a chosen index; blocks are taken as 128 points, 0 to 127, 128 to 255
    // and so on. From -381 to 57 with 147 samples the step is 438 / 146 = 3, so x = 0 has index
    // 127, the last of the first block. From -383 in steps of 1 it has index 383, the last of the
    // third, and from -255 index 255, the last of the second. Changing one number of a range moves
    // the stop off its place.
    struct Where {
        const char *name;
        std::vector<std::string> range; // x = 0 is the only sample that reaches A
    } const wheres[] = {
        {"last point of the first block, arcsin",
            {"--f", "ARCSIN(X)^A", "--xmin", "-381", "--xmax", "57", "--samples", "147"}},
        {"first point",
            {"--f", "SQRT(-X*X)^A", "--xmin", "0", "--xmax", "200", "--samples", "201"}},
        {"middle of the second block",
            {"--f", "SQRT(-X*X)^A", "--xmin", "-200", "--xmax", "200", "--samples", "401"}},
        {"last point of the third block",
            {"--f", "SQRT(-X*X)^A", "--xmin", "-383", "--xmax", "100", "--samples", "484"}},
        {"family member by member, last point of the second block",
            {"--f", "SQRT(-X*X)^A+T", "--tmin", "1", "--tmax", "3", "--xmin", "-255", "--xmax",
                "1792", "--samples", "2048"}},
    };
    for (const Where &w : wheres) {
        SCOPED_TRACE(w.name);
        for (const char *command : {"zeros", "extrema", "inflection", "errors"}) {
            SCOPED_TRACE(command);
            std::vector<std::string> args {command};
            // The command has to come first in the arguments, so the options of the range are
            // appended behind it.
            args.insert(args.end(), w.range.begin(), w.range.end());
            const Result r = RunCli(args);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, stopped);
            EXPECT_EQ(r.out, "");
        }
        const std::string image = dir + "stopped.png";
        // An image left by the range before would make the check for a missing file fail, so the
        // name is cleared before the run.
        std::remove(image.c_str());
        std::vector<std::string> render {"render", "--size", "64x48", "-o", image};
        render.insert(render.end(), w.range.begin(), w.range.end());
        const Result r = RunCli(render);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, stopped);
        // The file must not exist at all: a stop during the calculation leaves no empty or
        // half-drawn image behind.
        EXPECT_FALSE(std::ifstream(image).good());

        const std::string data = dir + "stopped.dat";
        // The export samples --count points where the others take --samples.
        std::vector<std::string> exportArgs {"export", "-o", data};
        // Only the option's name is exchanged; its value follows as the next element and is copied
        // unchanged, so the export visits the same points as the lists did.
        for (const std::string &a : w.range)
            exportArgs.push_back(a == "--samples" ? "--count" : a);
        // Unlike the image, the export's file does exist after the failure, with the message as
        // its last line. That is why the file is read here instead of being checked for absence.
        EXPECT_EQ(RunCli(exportArgs).status, 1);
        // Binary mode keeps the carriage return of the last line, which the expected tail
        // contains.
        std::ifstream in(data, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::string tail = "Fehler 101: Variable nicht gefunden: \"A\"\r\n";
        // This check has to end the test: with a file shorter than the tail, the unsigned
        // subtraction in the next line would wrap round and substr would throw.
        ASSERT_GE(bytes.size(), tail.size());
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
        std::remove(data.c_str());
    }
    // Parametric: x(t) and y(t) each stopping on the last point of the first block.
    for (const auto &texts : {std::pair {"SQRT(-T*T)^A", "T"}, std::pair {"T", "SQRT(-T*T)^A"}}) {
        // Both entries contain the stopping text, once as x(t) and once as y(t), so the first text
        // is enough to tell them apart in the trace.
        SCOPED_TRACE(texts.first);
        // From t = -127 in steps of 1, t = 0 is the value with index 127, again the last of a
        // block of 128. The other coordinate is plain T, which cannot fail, so the stop comes from
        // the one under test.
        const Result r = RunCli({"errors", "--param", "--f", texts.first, "--yt", texts.second,
            "--tmin", "-127", "--tmax", "100", "--tstep", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, stopped);
    }
    std::filesystem::remove_all(dir);
}

// --size takes 1 to 16384 in each dimension, --deriv 0 to 7; outside, nothing is drawn.
TEST(CliPlot, SizeAndDerivativeSelectionLimits)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-limits");
    ASSERT_FALSE(dir.empty());
    // One file name serves every entry, which is why it is removed before each run.
    const std::string image = dir + "/limits.png";
    const std::string badSize = "plotan-cli render: --size needs WxH, each 1 to 16384\n";
    const std::string badDeriv = "plotan-cli render: --deriv needs a whole number from 0 to 7\n";
    // An empty err marks an entry that must draw. The same field thus chooses the branch of the
    // checks and holds the message for the refused ones.
    struct Case {
        const char *name;
        std::vector<std::string> options;
        std::string err; // "" when drawn
    };
    // Each limit is tried on both sides: 16384 is drawn and 16385 refused, 0 refused and 1 drawn,
    // --deriv 7 drawn and 8 refused. The large sizes keep the other dimension at 1, so the widest
    // picture has only 16384 pixels.
    const Case cases[] = {
        {"widest", {"--size", "16384x1"}, ""},
        {"highest", {"--size", "1x16384"}, ""},
        {"one too wide", {"--size", "16385x10"}, badSize},
        {"one too high", {"--size", "10x16385"}, badSize},
        {"no width", {"--size", "0x10"}, badSize},
        {"no height", {"--size", "10x0"}, badSize},
        {"all derivatives", {"--size", "20x10", "--deriv", "7"}, ""},
        {"no derivative", {"--size", "20x10", "--deriv", "0"}, ""},
        {"one above all derivatives", {"--size", "20x10", "--deriv", "8"}, badDeriv},
        {"negative", {"--size", "20x10", "--deriv", "-1"}, badDeriv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the image of an entry that was drawn would still be there when the next
        // one is expected to draw nothing.
        std::remove(image.c_str());
        std::vector<std::string> args {"render", "-o", image};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Result r = RunCli(args);
        if (c.err.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(std::ifstream(image).good());
        } else {
            // Refused values are usage errors with status 2, and the file must be absent as well,
            // so the options are checked before anything is written.
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
            EXPECT_FALSE(std::ifstream(image).good());
        }
    }
    std::filesystem::remove_all(dir);
}

// The attribute name of the group (<g ...>) that holds the n-th occurrence (from 0) of marker in
// an SVG picture; "" when there is none.
std::string GroupAttribute(
    const std::string &svg, const std::string &marker, const std::string &name, int n = 0)
{
    // The marker is any piece of text inside the group, such as a list of points or the start of
    // an element. The search goes from there back to the group's opening tag.
    std::size_t at = svg.find(marker);
    // The loop has to end at npos: npos + 1 is 0, and the search would start again from the
    // beginning of the picture.
    for (int k = 0; k < n && at != std::string::npos; ++k)
        at = svg.find(marker, at + 1);
    if (at == std::string::npos)
        return "";
    // The nearest opening tag before the marker is taken. The result is right as long as the
    // attribute stands on that innermost group; attributes inherited from a group further out are
    // not looked up.
    const std::size_t group = svg.rfind("<g ", at);
    const std::size_t end = svg.find('>', group);
    // The leading blank keeps the name from matching the end of a longer attribute name, and the
    // equals sign with the quote keeps stroke from matching stroke-width.
    const std::size_t value = svg.find(" " + name + "=\"", group);
    // A value found behind the closing bracket belongs to a later tag, so the attribute counts as
    // missing here.
    if (group == std::string::npos || value == std::string::npos || value > end)
        return "";
    // The 3 stands for the blank, the equals sign and the opening quote around the name; for
    // stroke the value begins 6 + 3 = 9 characters after the match.
    const std::size_t from = value + name.size() + 3;
    return svg.substr(from, svg.find('"', from) - from);
}

// The texts of the picture (the scale numbers), each followed by a blank.
std::string Labels(const std::string &svg)
{
    std::string labels;
    // Each closing tag is an anchor: the last > before it ends the opening tag, and what lies
    // between the two is the number. The numbers come out in the order of the file, in the
    // expected texts those of x before those of y.
    for (std::size_t end = svg.find("</text>"); end != std::string::npos;
         end = svg.find("</text>", end + 1))
        labels += svg.substr(svg.rfind('>', end) + 1, end - svg.rfind('>', end) - 1) + " ";
    return labels;
}

// The colours of the curves, drawn after the last scale number: the stroke of each group there,
// a colour repeated by the next group told once.
std::string CurveStrokes(const std::string &svg)
{
    std::string strokes, last;
    // Starting behind the last scale number leaves out the grid and the axes, which come earlier.
    // In a picture without scale numbers rfind gives npos, the search finds nothing and the result
    // is empty, so this helper suits only pictures with labels.
    for (std::size_t g = svg.find("<g ", svg.rfind("</text>")); g != std::string::npos;
         g = svg.find("<g ", g + 1)) {
        // The 9 is the length of the searched text, from the blank to the opening quote.
        const std::size_t value = svg.find(" stroke=\"", g) + 9;
        const std::string stroke = svg.substr(value, svg.find('"', value) - value);
        // Only the group directly before is compared. Groups in green, green and cyan give two
        // colours, while green, cyan and green would give three, so a change in the drawing order
        // still shows.
        if (stroke != last)
            strokes += (strokes.empty() ? "" : " ") + stroke;
        last = stroke;
    }
    return strokes;
}

// The dashed lines: for each group with a dash pattern, whether its first line is vertical or
// horizontal and the pattern, a group like the one before told once.
std::string DashedLines(const std::string &svg)
{
    std::string lines, last;
    const std::string dashes = "stroke-dasharray=\"";
    // The search runs over the dash attributes themselves, so groups drawn with solid lines never
    // come into the result.
    for (std::size_t d = svg.find(dashes); d != std::string::npos; d = svg.find(dashes, d + 1)) {
        const std::string pattern =
            svg.substr(d + dashes.size(), svg.find('"', d + dashes.size()) - d - dashes.size());
        // The first list of points after the dash pattern is taken for the group's first line; 8
        // is the length of the searched text.
        const std::size_t points = svg.find("points=\"", d) + 8;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Two points are enough for the direction: equal x means vertical, equal y horizontal. The
        // lines are read as whole pixel coordinates.
        std::sscanf(svg.c_str() + points, "%d,%d %d,%d", &x0, &y0, &x1, &y1);
        const std::string line = (x0 == x1          ? "vertical "
                                         : y0 == y1 ? "horizontal "
                                                    : "slanted ") +
            pattern;
        if (line != last)
            lines += (lines.empty() ? "" : "; ") + line;
        last = line;
    }
    return lines;
}

// Each --set changes what it names, by name or number: the picture drawn with it shows what is
// expected, and the picture of the same command without it shows something else.
TEST(CliPlot, SettingsByNameAndNumber)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-settings");
    ASSERT_FALSE(dir.empty());
    const std::string image = dir + "/settings.svg";
    // The table pairs a setting with the helper that makes its effect visible in the SVG text.
    // Several sets may be given when one setting has an effect only together with another, as
    // CountX needs ScaleMode=2.
    struct Case {
        const char *name;
        std::vector<std::string> options; // besides the settings
        std::vector<std::string> sets;
        // A plain function pointer takes both the named helpers and the lambdas below, provided
        // the lambdas capture nothing.
        std::string (*observe)(const std::string &svg);
        std::string expected;
    };
    // The expected texts hold for a picture of 100 x 80 pixels and the default ranges. In count
    // mode the y numbers show nine values from -4.5 to 4.5, a step of 9 / 8 = 1.125, and the exact
    // halves go to the even digit: 3.375 is printed as 3.38 but 1.125 as 1.12.
    const Case cases[] = {
        {"a colour by its name", {}, {"AxesColor=Dunkelcyan"},
            [](const std::string &svg) {
                // The vertical axis x = 0 lies in the middle of 100 pixels, at column 50, and runs
                // from row 79 to row -1. Its list of points serves as the marker, so a different
                // picture size would need a different text here.
                return GroupAttribute(svg, "points=\"50,79 50,-1 \"", "stroke");
            },
            "#008080"},
        {"a colour name with an umlaut", {"--f", "x+t"}, {"FamilyColor2=Gr\xC3\xBCn"}, CurveStrokes,
            "#00ff00 #00ffff"},
        {"a colour by its number", {}, {"BackColor=-2"},
            [](const std::string &svg) { return GroupAttribute(svg, "<rect", "fill", 1); },
            "#ffffff"},
        {"line types by name and by number", {}, {"GridTypeX=StrichPunkt", "GridTypeY=1"},
            DashedLines, "vertical 8,3,1,3; horizontal 1,2"},
        {"a count below 2 in count mode: no scale for x", {}, {"ScaleMode=2", "CountX=1"}, Labels,
            "-4.50 -3.38 -2.25 -1.12 0.00 1.12 2.25 3.38 4.50 "},
        {"a step in step mode", {}, {"ScaleMode=1", "StepY=0.5"}, Labels,
            "-6.00 -5.00 -4.00 -3.00 -2.00 -1.00 0.00 1.00 2.00 3.00 4.00 5.00 6.00 "
            "-4.50 -4.00 -3.50 -3.00 -2.50 -2.00 -1.50 -1.00 -0.50 0.00 0.50 1.00 1.50 2.00 "
            "2.50 3.00 3.50 4.00 4.50 "},
        {"no scale numbers", {}, {"ShowLabels=0"}, Labels, ""},
        {"no decimals", {}, {"Decimals=0"}, Labels,
            "-6 -5 -4 -3 -2 -1 0 1 2 3 4 5 6 -4 -3 -2 -1 0 1 2 3 4 "},
    };
    // Draws an entry with or without its settings and returns the bytes of the picture. Both runs
    // have the other options in common, so a difference between them comes from the settings
    // alone.
    auto render = [&](const Case &c, bool withSettings) {
        std::vector<std::string> args {"render", "--size", "100x80", "-o", image};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (withSettings)
            for (const std::string &set : c.sets)
                args.insert(args.end(), {"--set", set});
        std::remove(image.c_str());
        const Result r = RunCli(args);
        // A fatal assertion cannot be used in a function that returns a value. A failed run is
        // reported here and gives an empty text, which matters for the entry that expects no
        // labels: its comparison alone would pass.
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(image, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.observe(render(c, true)), c.expected);
        // Without this second picture an entry whose expected text happens to be the default would
        // pass even if the setting were ignored.
        EXPECT_NE(c.observe(render(c, false)), c.expected);
    }
    std::filesystem::remove_all(dir);
}

TEST(CliPlot, RenderWritesPngAndSvg)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-render") + "/";
    ASSERT_NE(dir, "/");
    for (const char *name : {"plot.png", "plot.svg"}) {
        SCOPED_TRACE(name);
        const std::string path = dir + name;
        std::remove(path.c_str());
        // The format is not named in the options, so it has to follow from the ending of the
        // output file.
        const Result r = RunCli({"render", "--f", "x*t", "--deriv", "1", "--set", "GridTypeX=Punkt",
            "--size", "320x240", "-o", path});
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Ends the test on a missing or tiny file, which also keeps the following substr(1, 3)
        // inside the text.
        ASSERT_GT(bytes.size(), 100u);
        // A PNG file starts with one byte that is not a letter, followed by the letters PNG, hence
        // the position 1.
        if (std::string(name).find(".png") != std::string::npos)
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
        else
            EXPECT_NE(bytes.find("<svg"), std::string::npos);
        std::remove(path.c_str());
    }
    // Two usage errors: an ending for which there is no format, and a picture without --size.
    EXPECT_EQ(RunCli({"render", "--size", "320x240", "-o", dir + "plot.bmp"}).status, 2);
    EXPECT_EQ(RunCli({"render", "-o", dir + "plot.png"}).status, 2);
    std::filesystem::remove_all(dir);
}

// The libraries the dynamic loader reports loading for a run of plotan-cli with args.
std::string LoadedLibraries(const std::vector<std::string> &args)
{
    ::setenv("LD_DEBUG", "libs", 1);
    // The variable is set in this process and inherited by the program, whose loader then writes
    // its trace to standard error. It is removed right after the run so that later runs get their
    // plain error text.
    const Result r = RunCli(args);
    ::unsetenv("LD_DEBUG");
    return r.err;
}

TEST(CliPlot, OnlyRenderLoadsTheToolkit)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-toolkit") + "/";
    ASSERT_NE(dir, "/");
    // One call for each command that must work without Qt. Their exit codes are not looked at; the
    // test concerns only what the loader brings in.
    const std::vector<std::string> withoutToolkit[] = {
        {"parse", "x"},
        {"eval", "x", "X=1"},
        {"zeros", "--f", "x*t"},
        {"extrema", "--refine"},
        {"inflection"},
        {"errors", "--param"},
        {"export", "-o", dir + "toolkit.txt"},
        {"help-library"},
        {"--help"},
    };
    for (const auto &args : withoutToolkit) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(LoadedLibraries(args).find("libQt6"), std::string::npos);
    }
    const std::string image = dir + "toolkit.png";
    // The counterpart also proves the method: if the loader wrote no trace at all, the searches
    // above would find nothing and pass, but this one would fail.
    EXPECT_NE(LoadedLibraries({"render", "--size", "20x10", "-o", image}).find("libQt6Gui"),
        std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(CliPlot, RenderWithoutItsModuleSaysWhereItLooked)
{
    // A copy of plotan-cli in a folder of its own, with no render module beside it or below.
    const std::filesystem::path dir = testutil::MakeTempDir("plotan-cli-no-module");
    ASSERT_FALSE(dir.empty());
    // The program gets a bin folder inside the temporary one, so that a relative path from its
    // folder to the module still ends up at a place where nothing has been put.
    std::filesystem::create_directories(dir / "bin");
    const std::filesystem::path program = dir / "bin" / "plotan-cli";
    std::filesystem::copy_file(
        PLOTAN_CLI_PATH, program, std::filesystem::copy_options::overwrite_existing);
    // Calls the helper in testutil directly, because the local RunCli always starts the program
    // from its build path, where the module may be found.
    const Result r = testutil::RunCli(
        program.c_str(), {"render", "--size", "20x10", "-o", (dir / "x.png").string()});
    EXPECT_EQ(r.status, 1);
    // The message names both searched folders in order: the program's own, then the one reached by
    // the relative path. That path is normalised as text, which removes steps such as "bin/.." as
    // the message is expected to show it.
    EXPECT_EQ(r.err,
        "plotan-cli render: the render module plotan-render.so is in none of " +
            (dir / "bin").string() + ", " +
            (dir / "bin" / PLOTAN_RENDER_MODULE_RELDIR).lexically_normal().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    std::filesystem::remove_all(dir);
}

} // namespace
