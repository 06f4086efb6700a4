/*
 * Pins how a plot document becomes JSON text, comes back from it, is refused with a message, and
 * travels to and from the program's global state. Full() and kFullFile are two sides of one
 * reference pair; tests change a field on one side or a piece of text on the other and compare the
 * outcome. Tests that touch the globals or the disk use the PlotFile fixture, which installs two
 * panels and a temporary folder and cleans up afterwards. Documents and messages hold code page
 * 850 while the file holds UTF-8, so messages are converted before comparison.
 */
#include "files/plotfile.h"
#include "tests/common/definitions.h"

#include "platform/cp850.h"
#include "platform/pmgpi.h"
#include "tests/common/files.h"
#include "tests/common/locale.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using testutil::Definition;

// A document with a value of its own in every field: none is the default.
TPlotDocument Full()
{
    TPlotDocument d;
    d.Mode = MODE_PARAMETRIC;
    // The numbers stand in the order x range, y range, t range, t step, as kFullFile shows. \x84
    // is ä in code page 850 and appears there as the two bytes of UTF-8.
    d.Standard =
        Definition(MODE_STANDARD, "SIN(T*X)+\x84", "", {-2.5, 7.25, -0.001, 3e5, 0.5, 2, 0.25});
    d.Parametric =
        Definition(MODE_PARAMETRIC, "cos(3*t)", "sin(2*t)", {-1.5, 1.5, -2, 2, 0, 6.5, 0.125});
    d.DerivFlags = DERIV_F1 | DERIV_F3;
    d.OutputTarget = PLOT_OUTPUT_WINDOW;
    TPlotSettings &s = d.Settings;
    s.GridTypeX = LINETYPE_DOT;
    s.GridTypeY = LINETYPE_LONGDASH;
    s.ShowLabels = false;
    s.Decimals = 5;
    // The file holds the steps and the counts side by side whatever the scale mode is, so both
    // pairs need values of their own.
    s.ScaleMode = SCALE_MODE_COUNT;
    s.StepX = 0.5;
    s.StepY = 2.5;
    s.CountX = 20;
    s.CountY = 7;
    s.BackColor = CLR_WHITE;
    s.AxesColor = CLR_DARKBLUE;
    s.ScaleColor = CLR_DARKGRAY;
    s.LabelColor = CLR_BLACK;
    s.FamilyColor1 = CLR_DARKRED;
    s.FamilyColor2 = CLR_DARKGREEN;
    s.FamilyColor3 = CLR_DARKCYAN;
    s.FamilyColor4 = CLR_DARKPINK;
    s.FamilyColorRest = CLR_CYAN;
    s.DerivColor1 = CLR_PINK;
    s.DerivColor2 = CLR_BROWN;
    s.DerivColor3 = CLR_PALEGRAY;
    // One kept function of each mode, since the two have different members in the file: function
    // for the standard one, xFunction and yFunction for the parametric one. The colours must come
    // from the nine allowed for kept functions.
    d.Kept = {
        {Definition(MODE_STANDARD, "x*x", "", {-1, 1, -3, 3, -1, 1, 1}), CLR_BROWN, true},
        {Definition(MODE_PARAMETRIC, "t", "t*t", {-4, 4, -4, 4, -2, 2, 0.5}), CLR_DARKPINK, false},
    };
    return d;
}

// The file of Full(): the format, pinned byte for byte.
const char *const kFullFile = R"json({
  "format": "plotan-plot",
  "version": 1,
  "mode": "parametric",
  "output": "window",
  "standard": {
    "function": "SIN(T*X)+ä",
    "xMin": -2.5,
    "xMax": 7.25,
    "yMin": -0.001,
    "yMax": 300000.0,
    "tMin": 0.5,
    "tMax": 2.0,
    "tStep": 0.25
  },
  "parametric": {
    "xFunction": "cos(3*t)",
    "yFunction": "sin(2*t)",
    "xMin": -1.5,
    "xMax": 1.5,
    "yMin": -2.0,
    "yMax": 2.0,
    "tMin": 0.0,
    "tMax": 6.5,
    "tStep": 0.125
  },
  "derivatives": {
    "f1": true,
    "f2": false,
    "f3": true
  },
  "settings": {
    "gridTypeX": "dot",
    "gridTypeY": "longDash",
    "showLabels": false,
    "decimals": 5,
    "scaleMode": "count",
    "stepX": 0.5,
    "stepY": 2.5,
    "countX": 20,
    "countY": 7,
    "backColor": "white",
    "axesColor": "darkBlue",
    "scaleColor": "darkGray",
    "labelColor": "black",
    "familyColor1": "darkRed",
    "familyColor2": "darkGreen",
    "familyColor3": "darkCyan",
    "familyColor4": "darkPink",
    "familyColorRest": "cyan",
    "derivColor1": "pink",
    "derivColor2": "brown",
    "derivColor3": "paleGray"
  },
  "kept": [
    {
      "mode": "standard",
      "function": "x*x",
      "xMin": -1.0,
      "xMax": 1.0,
      "yMin": -3.0,
      "yMax": 3.0,
      "tMin": -1.0,
      "tMax": 1.0,
      "tStep": 1.0,
      "color": "brown",
      "visible": true
    },
    {
      "mode": "parametric",
      "xFunction": "t",
      "yFunction": "t*t",
      "xMin": -4.0,
      "xMax": 4.0,
      "yMin": -4.0,
      "yMax": 4.0,
      "tMin": -2.0,
      "tMax": 2.0,
      "tStep": 0.5,
      "color": "darkPink",
      "visible": false
    }
  ]
}
)json";

// Replaces the first occurrence only. In kFullFile "mode": "parametric" also stands in the second
// kept function, but a replacement hits the one at the top. A piece that is not found fails the
// test here, instead of letting an undamaged text through unnoticed.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string Utf8(const std::string &cp850) { return pm::Cp850ToUtf8(cp850); }

// The program's state the tests set and read (two panels of their own), and a folder for files.
class PlotFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the globals at the two members and makes the standard panel the current one,
        // which RefusedDocumentChangesNothing checks for.
        InstallDefinitions(&standard_, &param_);
        SetDefaultPlotSettings();
        KeptFunctions.Clear();
        dir_ = testutil::MakeTempDir("plotan-plotfile");
        ASSERT_FALSE(dir_.empty());
    }
    // The write call is reset here as well, for a test that stops before doing so itself. The
    // panels are members of this object, so the globals must let go of them before it is
    // destroyed.
    void TearDown() override
    {
        pm::SetFileWriteCallForTests(nullptr);
        InstallDefinitions(nullptr, nullptr);
        SetDefaultPlotSettings();
        KeptFunctions.Clear();
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const char *name) const { return dir_ + "/" + name; }
    static void Put(const std::string &path, const std::string &bytes)
    {
        // The unnamed stream is destroyed at the end of the statement, so the bytes are written
        // out before a test opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The two panels ApplyDocument fills; CurrentPanel points at one of them, depending on the
    // document's mode.
    TFunctionDefinition standard_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
    std::string dir_;
};

// A change of member order, indentation or number format fails here even if the reader would still
// accept the file.
TEST(PlotFileText, PinsTheFormatByteForByte) { EXPECT_EQ(PlotFileText(Full()), kFullFile); }

TEST(PlotFileText, IsTheSameUnderTheGermanLocale)
{
    const testutil::ScopedGermanLocale german;
    // Stops the test when the locale is missing; otherwise it would pass without having tried a
    // decimal comma.
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(PlotFileText(Full()), kFullFile);
    TPlotDocument read;
    TPlotFileError error;
    // The way back as well: a parser that followed the locale would stop at the point in -2.5.
    ASSERT_TRUE(ParsePlotFile(kFullFile, read, error)) << Utf8(error.Text);
    EXPECT_TRUE(read == Full());
}

// Each field changed on its own: the document is no longer equal, and its file reads back
// exactly that change.
TEST(PlotFileRoundTrip, EveryFieldReachesTheFileAndComesBack)
{
    using TChange = std::function<void(TPlotDocument &)>;
    struct Case {
        const char *name;
        TChange change;
    };
    // Each change has to differ from Full(): CLR_GREEN occurs nowhere in it, and the XOR flips a
    // flag whichever way it stands, so f1 and f3 go off and f2 comes on.
    std::vector<Case> cases = {
        {"Mode", [](TPlotDocument &d) { d.Mode = MODE_STANDARD; }},
        {"Standard.FunctionText", [](TPlotDocument &d) { d.Standard.FunctionText = "x-1"; }},
        {"Parametric.FunctionText", [](TPlotDocument &d) { d.Parametric.FunctionText = "t"; }},
        {"Parametric.YFunctionText", [](TPlotDocument &d) { d.Parametric.YFunctionText = "t"; }},
        {"DerivFlags f1", [](TPlotDocument &d) { d.DerivFlags ^= DERIV_F1; }},
        {"DerivFlags f2", [](TPlotDocument &d) { d.DerivFlags ^= DERIV_F2; }},
        {"DerivFlags f3", [](TPlotDocument &d) { d.DerivFlags ^= DERIV_F3; }},
        {"OutputTarget", [](TPlotDocument &d) { d.OutputTarget = PLOT_OUTPUT_FULLSCREEN; }},
        {"GridTypeX", [](TPlotDocument &d) { d.Settings.GridTypeX = LINETYPE_SOLID; }},
        {"GridTypeY", [](TPlotDocument &d) { d.Settings.GridTypeY = LINETYPE_SOLID; }},
        {"ShowLabels", [](TPlotDocument &d) { d.Settings.ShowLabels = true; }},
        {"Decimals", [](TPlotDocument &d) { d.Settings.Decimals = 1; }},
        {"ScaleMode", [](TPlotDocument &d) { d.Settings.ScaleMode = SCALE_MODE_STEP; }},
        {"StepX", [](TPlotDocument &d) { d.Settings.StepX = 3; }},
        {"StepY", [](TPlotDocument &d) { d.Settings.StepY = 3; }},
        {"CountX", [](TPlotDocument &d) { d.Settings.CountX = 3; }},
        {"CountY", [](TPlotDocument &d) { d.Settings.CountY = 3; }},
        {"BackColor", [](TPlotDocument &d) { d.Settings.BackColor = CLR_GREEN; }},
        {"AxesColor", [](TPlotDocument &d) { d.Settings.AxesColor = CLR_GREEN; }},
        {"ScaleColor", [](TPlotDocument &d) { d.Settings.ScaleColor = CLR_GREEN; }},
        {"LabelColor", [](TPlotDocument &d) { d.Settings.LabelColor = CLR_GREEN; }},
        {"FamilyColor1", [](TPlotDocument &d) { d.Settings.FamilyColor1 = CLR_GREEN; }},
        {"FamilyColor2", [](TPlotDocument &d) { d.Settings.FamilyColor2 = CLR_GREEN; }},
        {"FamilyColor3", [](TPlotDocument &d) { d.Settings.FamilyColor3 = CLR_GREEN; }},
        {"FamilyColor4", [](TPlotDocument &d) { d.Settings.FamilyColor4 = CLR_GREEN; }},
        {"FamilyColorRest", [](TPlotDocument &d) { d.Settings.FamilyColorRest = CLR_GREEN; }},
        {"DerivColor1", [](TPlotDocument &d) { d.Settings.DerivColor1 = CLR_GREEN; }},
        {"DerivColor2", [](TPlotDocument &d) { d.Settings.DerivColor2 = CLR_GREEN; }},
        {"DerivColor3", [](TPlotDocument &d) { d.Settings.DerivColor3 = CLR_GREEN; }},
        {"Kept added", [](TPlotDocument &d) { d.Kept.push_back(d.Kept[0]); }},
        {"Kept removed", [](TPlotDocument &d) { d.Kept.erase(d.Kept.begin()); }},
        {"Kept order", [](TPlotDocument &d) { std::swap(d.Kept[0], d.Kept[1]); }},
        {"Kept color", [](TPlotDocument &d) { d.Kept[0].Color = CLR_WHITE; }},
        {"Kept visible", [](TPlotDocument &d) { d.Kept[1].Visible = true; }},
        {"Kept mode",
            [](TPlotDocument &d) {
                d.Kept[0].Definition.Mode = MODE_PARAMETRIC;
                // A kept function in parametric mode has a second text in the file, so one is
                // given along with the mode.
                d.Kept[0].Definition.YFunctionText = "x";
            }},
        {"Kept text", [](TPlotDocument &d) { d.Kept[0].Definition.FunctionText = "x"; }},
        {"Kept y text", [](TPlotDocument &d) { d.Kept[1].Definition.YFunctionText = "t"; }},
    };
    // Each number of each definition moved outwards (a step made larger): every range stays in
    // order.
    using TDefinitionOf = TFunctionDefinition &(*)(TPlotDocument &);
    // Functions that return a reference into the document passed in, so one move can be applied to
    // each of the three definitions in a case's own copy.
    const std::pair<const char *, TDefinitionOf> definitions[] = {
        {"Standard", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Standard; }},
        {"Parametric", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Parametric; }},
        {"Kept", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Kept[1].Definition; }},
    };
    // Minimum down, maximum up: the standard XMin goes from -2.5 to -3.5 and stays below XMax. An
    // end moved past the other one would make the reader refuse the file.
    const std::pair<double TFunctionDefinition::*, double> moves[] = {
        {&TFunctionDefinition::XMin, -1},
        {&TFunctionDefinition::XMax, 1},
        {&TFunctionDefinition::YMin, -1},
        {&TFunctionDefinition::YMax, 1},
        {&TFunctionDefinition::TMin, -1},
        {&TFunctionDefinition::TMax, 1},
        {&TFunctionDefinition::TStep, 0.5},
    };
    // Three definitions times seven numbers give 21 more cases. The captures are copies, so a case
    // does not depend on the loop variables.
    for (const auto &definition : definitions)
        for (const auto &move : moves)
            cases.push_back({definition.first,
                [of = definition.second, field = move.first, by = move.second](
                    TPlotDocument &d) { of(d).*field += by; }});
    const TPlotDocument full = Full();
    int index = 0;
    for (const Case &c : cases) {
        // The number tells the generated cases apart, since seven of them share a name.
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++));
        TPlotDocument changed = full;
        c.change(changed);
        // Shows that the comparison looks at this field at all. Without it, a field missing from
        // both the comparison and the file would pass the check below.
        EXPECT_FALSE(changed == full);
        TPlotDocument read;
        TPlotFileError error;
        ASSERT_TRUE(ParsePlotFile(PlotFileText(changed), read, error))
            << pm::Cp850ToUtf8(error.Text);
        EXPECT_TRUE(read == changed);
    }
}

// The extreme values of every field: each document reads back equal, and writes the same bytes
// again.
TEST(PlotFileRoundTrip, ExtremeValuesComeBackExactly)
{
    struct Case {
        std::string name;
        TPlotDocument doc;
    };
    std::vector<Case> cases;
    // Each case starts from a new Full() and is changed at once, inside this call, so the lambdas
    // may refer to loop variables that are gone or altered later.
    const auto add = [&](std::string name, const std::function<void(TPlotDocument &)> &change) {
        TPlotDocument d = Full();
        change(d);
        cases.push_back({std::move(name), d});
    };
    constexpr double big = DBL_MAX;
    // The smallest positive double, a subnormal number; the least value that is still greater than
    // 0, as the steps must be.
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    add("decimals 0", [](TPlotDocument &d) { d.Settings.Decimals = 0; });
    add("decimals 9", [](TPlotDocument &d) { d.Settings.Decimals = 9; });
    add("counts 1", [](TPlotDocument &d) { d.Settings.CountX = d.Settings.CountY = 1; });
    add("counts 999", [](TPlotDocument &d) { d.Settings.CountX = d.Settings.CountY = 999; });
    add("steps the least", [=](TPlotDocument &d) { d.Settings.StepX = d.Settings.StepY = tiny; });
    add("steps the largest", [=](TPlotDocument &d) { d.Settings.StepX = d.Settings.StepY = big; });
    // XMax - XMin overflows to infinity here, yet the document is valid: both ends are finite and
    // in order.
    add("ranges the widest", [=](TPlotDocument &d) {
        for (TFunctionDefinition *def : {&d.Standard, &d.Parametric, &d.Kept[0].Definition}) {
            def->XMin = def->YMin = def->TMin = -big;
            def->XMax = def->YMax = def->TMax = def->TStep = big;
        }
    });
    add("ranges the narrowest", [=](TPlotDocument &d) {
        for (TFunctionDefinition *def : {&d.Standard, &d.Parametric, &d.Kept[1].Definition}) {
            def->XMin = 1 / 3.0;
            // The next double after 1/3. The file needs up to 17 significant digits to tell the
            // two apart; with too few both would read back as one number and the range would be
            // empty.
            def->XMax = std::nextafter(def->XMin, 1.0);
            def->YMin = -tiny;
            def->YMax = 0;
            def->TMin = 0;
            def->TMax = tiny;
            def->TStep = tiny;
        }
    });
    // Every character of code page 850 a text may hold, up to the longest text.
    std::string all;
    // An int counter, as an unsigned 8-bit one would never exceed 0xFF and the loop would not end.
    // 0x7F is a control character and is left out, which leaves 223 characters.
    for (int b = 0x20; b <= 0xFF; ++b)
        if (b != 0x7F)
            all += static_cast<char>(b);
    // Fills up to the limit, 253 characters according to the messages, by adding 30 more of one
    // character. Many characters of the page take two or three bytes in UTF-8, so the limit has to
    // count characters and not bytes of the file.
    all.resize(PLOT_TEXT_MAX, '\xFD');
    add("texts the longest, of every character", [&](TPlotDocument &d) {
        d.Standard.FunctionText = d.Parametric.FunctionText = all;
        d.Parametric.YFunctionText = d.Kept[1].Definition.YFunctionText = all;
        // Only a parametric definition has its second text in the file; Kept[0] is a standard one,
        // so a YFunctionText set there would not be written.
        d.Kept[0].Definition.FunctionText = all;
    });
    // The reader takes an empty function text as a value, not as a missing member.
    add("texts empty", [](TPlotDocument &d) {
        d.Standard.FunctionText = d.Parametric.FunctionText = d.Parametric.YFunctionText = "";
        d.Kept[1].Definition.FunctionText = d.Kept[1].Definition.YFunctionText = "";
    });
    for (const TStyleRow &row : ColorRows)
        add("every colour " + std::to_string(row.Value), [&row](TPlotDocument &d) {
            TPlotSettings &s = d.Settings;
            for (std::int32_t *c : {&s.BackColor, &s.AxesColor, &s.ScaleColor, &s.LabelColor,
                     &s.FamilyColor1, &s.FamilyColor2, &s.FamilyColor3, &s.FamilyColor4,
                     &s.FamilyColorRest, &s.DerivColor1, &s.DerivColor2, &s.DerivColor3})
                *c = row.Value;
        });
    for (const TStyleRow &row : LineTypeRows)
        add("line type " + std::to_string(row.Value),
            [&row](TPlotDocument &d) { d.Settings.GridTypeX = d.Settings.GridTypeY = row.Value; });
    for (const std::uint8_t mode : {SCALE_MODE_STEP, SCALE_MODE_COUNT, SCALE_MODE_AUTO})
        add("scale mode " + std::to_string(mode),
            [mode](TPlotDocument &d) { d.Settings.ScaleMode = mode; });
    for (std::uint8_t flags = 0; flags <= DERIV_ALL; ++flags)
        add("derivatives " + std::to_string(flags),
            [flags](TPlotDocument &d) { d.DerivFlags = flags; });
    add("standard mode, full screen", [](TPlotDocument &d) {
        d.Mode = MODE_STANDARD;
        d.OutputTarget = PLOT_OUTPUT_FULLSCREEN;
    });
    add("no kept functions", [](TPlotDocument &d) { d.Kept.clear(); });
    // Both shapes of definition take turns, and every third function is visible (0, 3, 6). The
    // colours run backwards through KeptColors, from index 8 down to 0, so a reader that gave out
    // colours by position would be caught. The list is built apart, since d.Kept is read while it
    // grows.
    add("nine kept functions in every kept colour", [](TPlotDocument &d) {
        std::vector<TKeptFunction> kept;
        for (std::size_t i = 0; i < KEPT_FUNCTIONS_MAX; ++i)
            kept.push_back(
                {d.Kept[i % 2].Definition, KeptColors[KEPT_FUNCTIONS_MAX - 1 - i], i % 3 == 0});
        d.Kept = kept;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = PlotFileText(c.doc);
        TPlotDocument read;
        TPlotFileError error;
        ASSERT_TRUE(ParsePlotFile(text, read, error)) << Utf8(error.Text);
        EXPECT_TRUE(read == c.doc);
        // Equality treats -0.0 and 0.0 as the same number; comparing the bytes is the stricter
        // test.
        EXPECT_EQ(PlotFileText(read), text);
    }
}

// Members the version does not have are ignored wherever they are, "format" need not come first,
// and a byte order mark may stand before the text.
TEST(PlotFileRead, IgnoresUnknownMembers)
{
    // The foreign "comment" member holds a list, a null and a nested object, so the reader must
    // skip a whole value and not just one token. In the last case the inner call removes "format"
    // from the top and the outer one puts it back behind "kept", just before the closing brace.
    const std::string withOthers[] = {
        std::string("\xEF\xBB\xBF") + kFullFile,
        Replaced(kFullFile, "  \"version\": 1,\n",
            "  \"version\": 1,\n  \"comment\": {\"by\": [\"a\", 1, null, {\"b\": true}]},\n"),
        Replaced(kFullFile, "\"settings\": {\n", "\"settings\": {\n    \"lineWidth\": 3,\n"),
        Replaced(kFullFile, "\"f1\": true,", "\"f4\": true, \"f1\": true,"),
        Replaced(
            kFullFile, "\"kept\": [\n    {\n", "\"kept\": [\n    {\n      \"name\": \"g1\",\n"),
        Replaced(Replaced(kFullFile, "  \"format\": \"plotan-plot\",\n", ""), "  ]\n}",
            "  ],\n  \"format\": \"plotan-plot\"\n}"),
    };
    for (const std::string &text : withOthers) {
        TPlotDocument read;
        TPlotFileError error;
        ASSERT_TRUE(ParsePlotFile(text, read, error)) << Utf8(error.Text) << "\n" << text;
        EXPECT_TRUE(read == Full()) << text;
    }
}

// A damaged file: the fault, the place and the message, the same from the bytes and from the
// file; the document read into is not touched, and the program's state stays as it was.
TEST_F(PlotFile, DamagedFilesAreRefusedWithTheirMessage)
{
    struct Case {
        const char *name;
        std::string bytes;
        TPlotFileFault fault;
        // Path of the member at fault, with list positions counted from 0: /kept/1/tMax belongs to
        // the second kept function. Empty when the fault lies in the text itself or in the file as
        // a whole.
        const char *pointer;
        int line, column;
        std::string text; // UTF-8
    };
    using F = TPlotFileFault;
    const std::string full = kFullFile;
    // Damages the intact text in one place, so the expected fault is the only one.
    const auto with = [&](const std::string &from, const std::string &to) {
        return Replaced(full, from, to);
    };
    // Ten kept functions, one above the limit. PlotFileText writes them without complaint; it is
    // ParsePlotFile, ApplyDocument and WritePlotFile that check a document.
    TPlotDocument tenKept = Full();
    tenKept.Kept.resize(KEPT_FUNCTIONS_MAX + 1, Full().Kept[0]);
    const std::string allowedColors = ". Erlaubt sind: white, black, blue, red, pink, green, cyan, "
                                      "yellow, darkGray, darkBlue, darkRed, darkPink, darkGreen, "
                                      "darkCyan, brown, paleGray.";
    // For a syntax or number fault the column is the last character of the piece that did not fit:
    // after the missing comma that is the closing quote of "mode", column 8, and -1e999 ends in
    // column 18. A range out of order is reported at its maximum even when the minimum was
    // changed. Black is a known colour but not one for kept functions, while beige is not known,
    // so the two give different faults. The count 18446744073709551615 would become -1 if cut to
    // 32 bits, but must be reported as above 999.
    const Case cases[] = {
        {"empty", "", F::Empty, "", 0, 0, "Die Datei ist leer."},
        {"blanks only", " \r\n\t\n", F::Empty, "", 0, 0, "Die Datei ist leer."},
        {"cut after a line", full.substr(0, full.find("    \"xMin\": -2.5")), F::Truncated, "", 8,
            1, "Die Datei ist unvollständig: der JSON-Text endet vorzeitig (Zeile 8, Spalte 1)."},
        {"cut in a text", full.substr(0, full.find("ä")), F::Truncated, "", 7, 27,
            "Die Datei ist unvollständig: der JSON-Text endet vorzeitig (Zeile 7, Spalte 27)."},
        {"not JSON", "Plotan-Plot\n", F::Syntax, "", 1, 1,
            "Die Datei ist beschädigt: kein gültiger JSON-Text (Zeile 1, Spalte 1)."},
        {"a comma missing", with("\"version\": 1,", "\"version\": 1"), F::Syntax, "", 4, 8,
            "Die Datei ist beschädigt: kein gültiger JSON-Text (Zeile 4, Spalte 8)."},
        {"more after the object", full + "{}", F::Syntax, "", 85, 1,
            "Die Datei ist beschädigt: kein gültiger JSON-Text (Zeile 85, Spalte 1)."},
        {"a Latin-1 byte", with("ä", "\xE4"), F::NotUtf8, "", 7, 27,
            "Die Datei ist kein UTF-8-Text (Zeile 7, Spalte 27)."},
        {"a number beyond a double", with("\"xMin\": -2.5", "\"xMin\": -1e999"), F::NumberRange, "",
            8, 18, "Die Zahl liegt außerhalb des Zahlenbereichs (Zeile 8, Spalte 18)."},
        {"a list", "[1, 2]\n", F::NotPlotFile, "", 0, 0,
            "Die Datei ist keine Plotdatei von Plotan: ihr Element \"format\" muß \"plotan-plot\" "
            "sein."},
        {"another format", with("plotan-plot", "plotan-export"), F::NotPlotFile, "", 0, 0,
            "Die Datei ist keine Plotdatei von Plotan: ihr Element \"format\" muß \"plotan-plot\" "
            "sein."},
        {"no format", with("  \"format\": \"plotan-plot\",\n", ""), F::NotPlotFile, "", 0, 0,
            "Die Datei ist keine Plotdatei von Plotan: ihr Element \"format\" muß \"plotan-plot\" "
            "sein."},
        {"version 2", with("\"version\": 1", "\"version\": 2"), F::Version, "/version", 0, 0,
            "Die Plotdatei hat die Version 2; dieses Programm liest Plotdateien der Version 1."},
        {"version a text", with("\"version\": 1", "\"version\": \"1\""), F::WrongType, "/version",
            0, 0, "Falscher Typ: erwartet wird eine ganze Zahl (Element /version)."},
        {"no version", with("  \"version\": 1,\n", ""), F::Missing, "/version", 0, 0,
            "Das Element fehlt (Element /version)."},
        {"XMin not below XMax", with("\"xMax\": 7.25", "\"xMax\": -2.5"), F::PanelValue,
            "/standard/xMax", 0, 0,
            "'Max x' muß größer als 'Min x' sein ! (Element /standard/xMax)."},
        {"TStep 0", with("\"tStep\": 0.125", "\"tStep\": 0"), F::PanelValue, "/parametric/tStep", 0,
            0, "'Delta t' muß größer als 0 sein ! (Element /parametric/tStep)."},
        {"a kept TMin above its TMax", with("\"tMin\": -2.0", "\"tMin\": 3.0"), F::PanelValue,
            "/kept/1/tMax", 0, 0, "'Max t' muß größer als 'Min t' sein ! (Element /kept/1/tMax)."},
        {"a text of 254 characters", with("\"SIN(T*X)+ä\"", "\"" + std::string(254, 'x') + "\""),
            F::TextTooLong, "/standard/function", 0, 0,
            "Der Text ist länger als 253 Zeichen (Element /standard/function)."},
        {"a character outside code page 850", with("\"sin(2*t)\"", "\"sin(2*t)€\""),
            F::TextNotCp850, "/parametric/yFunction", 0, 0,
            "Der Text enthält ein Zeichen, das die Codepage 850 nicht hat (Element "
            "/parametric/yFunction, Zeichen 9: U+20AC)."},
        {"a character beyond 16 bits", with("\"xFunction\": \"t\"", "\"xFunction\": \"2𝑥\""),
            F::TextNotCp850, "/kept/1/xFunction", 0, 0,
            "Der Text enthält ein Zeichen, das die Codepage 850 nicht hat (Element "
            "/kept/1/xFunction, Zeichen 2: U+1D465)."},
        {"a tab", with("\"x*x\"", "\"x\\tx\""), F::TextControl, "/kept/0/function", 0, 0,
            "Der Text enthält ein Steuerzeichen (Element /kept/0/function, Zeichen 2)."},
        {"a NUL", with("\"t*t\"", "\"t\\u0000\""), F::TextControl, "/kept/1/yFunction", 0, 0,
            "Der Text enthält ein Steuerzeichen (Element /kept/1/yFunction, Zeichen 2)."},
        {"an unknown colour", with("\"backColor\": \"white\"", "\"backColor\": \"purple\""),
            F::UnknownName, "/settings/backColor", 0, 0,
            "Unbekannte Farbe (Element /settings/backColor)" + allowedColors},
        {"a colour by number", with("\"backColor\": \"white\"", "\"backColor\": -2"), F::WrongType,
            "/settings/backColor", 0, 0,
            "Falscher Typ: erwartet wird ein Text (Element /settings/backColor)."},
        {"an unknown line type", with("\"dot\"", "\"dotted\""), F::UnknownName,
            "/settings/gridTypeX", 0, 0,
            "Unbekannte Linienart (Element /settings/gridTypeX). Erlaubt sind: invisible, solid, "
            "dot, shortDash, dashDot, doubleDot, longDash, dashDoubleDot."},
        {"a kept colour not among the nine", with("\"color\": \"brown\"", "\"color\": \"black\""),
            F::KeptColor, "/kept/0/color", 0, 0,
            "Keine Farbe für behaltene Funktionen (Element /kept/0/color). Erlaubt sind: white, "
            "pink, cyan, brown, darkGray, darkCyan, darkGreen, paleGray, darkPink."},
        {"a kept colour unknown", with("\"color\": \"brown\"", "\"color\": \"beige\""),
            F::UnknownName, "/kept/0/color", 0, 0,
            "Unbekannte Farbe (Element /kept/0/color)" + allowedColors},
        {"ten kept functions", PlotFileText(tenKept), F::TooManyKept, "/kept", 0, 0,
            "Zu viele behaltene Funktionen: höchstens 9 (Element /kept)."},
        {"a flag as a number", with("\"showLabels\": false", "\"showLabels\": 0"), F::WrongType,
            "/settings/showLabels", 0, 0,
            "Falscher Typ: erwartet wird true oder false (Element /settings/showLabels)."},
        {"a count as a real number", with("\"countX\": 20", "\"countX\": 20.0"), F::WrongType,
            "/settings/countX", 0, 0,
            "Falscher Typ: erwartet wird eine ganze Zahl (Element /settings/countX)."},
        {"a number as a text", with("\"xMin\": -2.5", "\"xMin\": \"-2.5\""), F::WrongType,
            "/standard/xMin", 0, 0,
            "Falscher Typ: erwartet wird eine Zahl (Element /standard/xMin)."},
        {"the derivatives a list",
            with("{\n    \"f1\": true,\n    \"f2\": false,\n    \"f3\": true\n  }", "[1, 3]"),
            F::WrongType, "/derivatives", 0, 0,
            "Falscher Typ: erwartet wird ein Objekt (Element /derivatives)."},
        {"the kept functions a text", with("\"kept\": [", "\"kept\": \"none\", \"old\": ["),
            F::WrongType, "/kept", 0, 0, "Falscher Typ: erwartet wird eine Liste (Element /kept)."},
        {"a kept function a number", with("\"kept\": [", "\"kept\": [5,"), F::WrongType, "/kept/0",
            0, 0, "Falscher Typ: erwartet wird ein Objekt (Element /kept/0)."},
        {"a setting missing", with("    \"stepY\": 2.5,\n", ""), F::Missing, "/settings/stepY", 0,
            0, "Das Element fehlt (Element /settings/stepY)."},
        {"a kept mode missing", with("      \"mode\": \"standard\",\n", ""), F::Missing,
            "/kept/0/mode", 0, 0, "Das Element fehlt (Element /kept/0/mode)."},
        {"decimals 10", with("\"decimals\": 5", "\"decimals\": 10"), F::SettingValue,
            "/settings/decimals", 0, 0,
            "Wert außerhalb des Bereichs 0 bis 9 im Feld 'Nachkommastellen' (Element "
            "/settings/decimals)."},
        {"decimals -1", with("\"decimals\": 5", "\"decimals\": -1"), F::SettingValue,
            "/settings/decimals", 0, 0,
            "Wert außerhalb des Bereichs 0 bis 9 im Feld 'Nachkommastellen' (Element "
            "/settings/decimals)."},
        {"count 0", with("\"countX\": 20", "\"countX\": 0"), F::SettingValue, "/settings/countX", 0,
            0, "'Anzahl X' muß größer als 0 sein ! (Element /settings/countX)."},
        {"count 1000", with("\"countY\": 7", "\"countY\": 1000"), F::SettingValue,
            "/settings/countY", 0, 0,
            "Wert außerhalb des Bereichs 1 bis 999 im Feld 'Anzahl Y' (Element /settings/countY)."},
        {"count beyond 32 bits", with("\"countX\": 20", "\"countX\": 18446744073709551615"),
            F::SettingValue, "/settings/countX", 0, 0,
            "Wert außerhalb des Bereichs 1 bis 999 im Feld 'Anzahl X' (Element /settings/countX)."},
        {"step 0", with("\"stepX\": 0.5", "\"stepX\": 0"), F::SettingValue, "/settings/stepX", 0, 0,
            "'Schrittweite X' muß größer als 0 sein ! (Element /settings/stepX)."},
        {"step negative", with("\"stepY\": 2.5", "\"stepY\": -2.5"), F::SettingValue,
            "/settings/stepY", 0, 0,
            "'Schrittweite Y' muß größer als 0 sein ! (Element /settings/stepY)."},
        {"an unknown mode", with("\"mode\": \"parametric\"", "\"mode\": \"polar\""), F::UnknownName,
            "/mode", 0, 0,
            "Unbekannter Funktionsmodus (Element /mode). Erlaubt sind: standard, parametric."},
        {"an unknown output", with("\"output\": \"window\"", "\"output\": \"printer\""),
            F::UnknownName, "/output", 0, 0,
            "Unbekannte Ausgabe (Element /output). Erlaubt sind: fullscreen, window."},
        {"an unknown scale mode", with("\"scaleMode\": \"count\"", "\"scaleMode\": \"log\""),
            F::UnknownName, "/settings/scaleMode", 0, 0,
            "Unbekannte Skalierung (Element /settings/scaleMode). Erlaubt sind: step, count, "
            "auto."},
    };
    TPlotFileError applied;
    // Puts Full() into the program first, so a read that reset or changed the state would differ
    // from it. Starting from the defaults, a reset would go unseen.
    ASSERT_TRUE(ApplyDocument(Full(), applied));
    const TPlotDocument before = CaptureDocument(PLOT_OUTPUT_WINDOW);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("damaged.plotan");
        Put(path, c.bytes);
        for (const bool fromFile : {false, true}) {
            // A new document for each read, so the comparison with an empty TPlotDocument below
            // shows that a failed read stored nothing, not even the members before the fault.
            TPlotDocument doc;
            TPlotFileError error;
            const bool read =
                fromFile ? ReadPlotFile(path, doc, error) : ParsePlotFile(c.bytes, doc, error);
            EXPECT_FALSE(read);
            EXPECT_EQ(error.Fault, c.fault);
            EXPECT_EQ(error.Pointer, c.pointer);
            EXPECT_EQ(error.Line, c.line);
            EXPECT_EQ(error.Column, c.column);
            // Error texts are in code page 850, the expected ones in UTF-8. Character positions in
            // them count from 1: after the eight characters of sin(2*t) the euro sign is number 9.
            EXPECT_EQ(Utf8(error.Text), c.text);
            EXPECT_TRUE(doc == TPlotDocument {});
        }
        EXPECT_TRUE(CaptureDocument(PLOT_OUTPUT_WINDOW) == before);
    }
}

// ApplyDocument sets the whole state and CaptureDocument takes it back; the family flags follow
// from the texts.
TEST_F(PlotFile, AppliedDocumentIsCapturedAgain)
{
    TPlotFileError error;
    ASSERT_TRUE(ApplyDocument(Full(), error)) << Utf8(error.Text);
    EXPECT_EQ(error.Fault, TPlotFileFault::None);
    // Full() is in parametric mode, so its panel becomes the current one; the standard panel is
    // filled all the same.
    EXPECT_EQ(CurrentPanel, &param_);
    // The T in SIN(T*X) counts as the parameter, in capitals too. The kept x*x has none and gives
    // 0, the kept pair t and t*t gives 1.
    EXPECT_EQ(standard_.HasFamilyParameter, 1);
    ASSERT_EQ(KeptFunctions.Count(), 2u);
    EXPECT_EQ(KeptFunctions[0].Color, CLR_BROWN);
    EXPECT_TRUE(KeptFunctions[0].Visible);
    EXPECT_EQ(KeptFunctions[0].Definition.HasFamilyParameter, 0);
    EXPECT_EQ(KeptFunctions[1].Color, CLR_DARKPINK);
    EXPECT_FALSE(KeptFunctions[1].Visible);
    EXPECT_EQ(KeptFunctions[1].Definition.HasFamilyParameter, 1);
    EXPECT_EQ(DerivFlags, DERIV_F1 | DERIV_F3);
    // The output target is not taken from the global state but passed in by the caller; with
    // another value than Full() has, the documents would differ.
    EXPECT_TRUE(CaptureDocument(PLOT_OUTPUT_WINDOW) == Full());

    TPlotDocument standard = Full();
    standard.Mode = MODE_STANDARD;
    ASSERT_TRUE(ApplyDocument(standard, error));
    EXPECT_EQ(CurrentPanel, &standard_);
    // Only the three derivative flags are kept.
    DerivFlags = 0xFF;
    EXPECT_EQ(CaptureDocument(PLOT_OUTPUT_FULLSCREEN).DerivFlags, DERIV_ALL);
}

// A document the checks refuse changes nothing of the state, not even the parts before the
// value at fault; its message names the member the file would hold the value in.
TEST_F(PlotFile, RefusedDocumentChangesNothing)
{
    struct Case {
        const char *name;
        // Applied to a copy of Full(), which ApplyDocument accepts as it stands, so the change
        // alone causes the refusal.
        std::function<void(TPlotDocument &)> change;
        TPlotFileFault fault;
        const char *pointer;
        const char *text; // UTF-8
    };
    using F = TPlotFileFault;
    // Some of these values cannot come from a file, such as infinity, NaN, a colour outside the
    // table or a mode of 0. Checking the order alone is not enough: -infinity lies below XMax, so
    // a value that is not finite gets a message of its own. A standard panel that holds a
    // parametric definition is refused at /standard, as the file has no member for the mode of a
    // panel.
    const Case cases[] = {
        {"parametric x range", [](TPlotDocument &d) { d.Parametric.XMax = d.Parametric.XMin; },
            F::PanelValue, "/parametric/xMax",
            "'Max x' muß größer als 'Min x' sein ! (Element /parametric/xMax)."},
        {"x not finite",
            [](TPlotDocument &d) { d.Standard.XMin = -std::numeric_limits<double>::infinity(); },
            F::PanelValue, "/standard/xMin",
            "Falsches Zahlenformat im Feld 'X-Min' (Element /standard/xMin)."},
        {"step not a number", [](TPlotDocument &d) { d.Kept[1].Definition.TStep = std::nan(""); },
            F::PanelValue, "/kept/1/tStep",
            "Falsches Zahlenformat im Feld 'Delta t' (Element /kept/1/tStep)."},
        {"ten kept", [](TPlotDocument &d) { d.Kept.resize(KEPT_FUNCTIONS_MAX + 1, d.Kept[0]); },
            F::TooManyKept, "/kept", "Zu viele behaltene Funktionen: höchstens 9 (Element /kept)."},
        {"kept colour", [](TPlotDocument &d) { d.Kept[1].Color = CLR_GREEN; }, F::KeptColor,
            "/kept/1/color",
            "Keine Farbe für behaltene Funktionen (Element /kept/1/color). Erlaubt sind: white, "
            "pink, cyan, brown, darkGray, darkCyan, darkGreen, paleGray, darkPink."},
        {"kept text too long",
            [](TPlotDocument &d) { d.Kept[0].Definition.FunctionText.assign(254, 'x'); },
            F::TextTooLong, "/kept/0/function",
            "Der Text ist länger als 253 Zeichen (Element /kept/0/function)."},
        {"control character", [](TPlotDocument &d) { d.Parametric.YFunctionText = "t\nt"; },
            F::TextControl, "/parametric/yFunction",
            "Der Text enthält ein Steuerzeichen (Element /parametric/yFunction, Zeichen 2)."},
        {"decimals", [](TPlotDocument &d) { d.Settings.Decimals = 10; }, F::SettingValue,
            "/settings/decimals",
            "Wert außerhalb des Bereichs 0 bis 9 im Feld 'Nachkommastellen' (Element "
            "/settings/decimals)."},
        {"step not finite",
            [](TPlotDocument &d) { d.Settings.StepY = std::numeric_limits<double>::infinity(); },
            F::SettingValue, "/settings/stepY",
            "Falsches Zahlenformat im Feld 'Schrittweite Y' (Element /settings/stepY)."},
        {"count negative", [](TPlotDocument &d) { d.Settings.CountY = -3; }, F::SettingValue,
            "/settings/countY", "'Anzahl Y' muß größer als 0 sein ! (Element /settings/countY)."},
        {"scale mode", [](TPlotDocument &d) { d.Settings.ScaleMode = 0; }, F::UnknownName,
            "/settings/scaleMode",
            "Unbekannte Skalierung (Element /settings/scaleMode). Erlaubt sind: step, count, "
            "auto."},
        {"colour outside the table", [](TPlotDocument &d) { d.Settings.DerivColor3 = CLR_DEFAULT; },
            F::UnknownName, "/settings/derivColor3",
            "Unbekannte Farbe (Element /settings/derivColor3). Erlaubt sind: white, black, blue, "
            "red, pink, green, cyan, yellow, darkGray, darkBlue, darkRed, darkPink, darkGreen, "
            "darkCyan, brown, paleGray."},
        {"line type outside the table",
            [](TPlotDocument &d) { d.Settings.GridTypeY = LINETYPE_DEFAULT; }, F::UnknownName,
            "/settings/gridTypeY",
            "Unbekannte Linienart (Element /settings/gridTypeY). Erlaubt sind: invisible, solid, "
            "dot, shortDash, dashDot, doubleDot, longDash, dashDoubleDot."},
        {"output target", [](TPlotDocument &d) { d.OutputTarget = 3; }, F::UnknownName, "/output",
            "Unbekannte Ausgabe (Element /output). Erlaubt sind: fullscreen, window."},
        {"mode", [](TPlotDocument &d) { d.Mode = static_cast<TFunctionMode>(0); }, F::UnknownName,
            "/mode",
            "Unbekannter Funktionsmodus (Element /mode). Erlaubt sind: standard, parametric."},
        {"a panel of the other mode",
            [](TPlotDocument &d) { d.Standard = TFunctionDefinition(MODE_PARAMETRIC); },
            F::UnknownName, "/standard", "Unbekannter Funktionsmodus (Element /standard)."},
    };
    // The state as SetUp left it, with no kept functions and the standard panel current. Full()
    // differs in both, so a partly applied document would show.
    const TPlotDocument before = CaptureDocument(PLOT_OUTPUT_FULLSCREEN);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPlotDocument doc = Full();
        c.change(doc);
        TPlotFileError error;
        EXPECT_FALSE(ApplyDocument(doc, error));
        EXPECT_EQ(error.Fault, c.fault);
        EXPECT_EQ(error.Pointer, c.pointer);
        EXPECT_EQ(Utf8(error.Text), c.text);
        EXPECT_TRUE(CaptureDocument(PLOT_OUTPUT_FULLSCREEN) == before);
        EXPECT_TRUE(KeptFunctions.Empty());
        EXPECT_EQ(CurrentPanel, &standard_);
    }
}

TEST_F(PlotFile, WrittenFileReadsBack)
{
    const std::string path = Path("plot.plotan");
    const pm::TFileWriteResult written = WritePlotFile(path, Full());
    ASSERT_EQ(written.Outcome, pm::TFileWrite::Written);
    // Byte for byte the text of PlotFileText, so the writer adds no byte order mark and changes no
    // line ends.
    EXPECT_EQ(testutil::ReadFile(path), kFullFile);
    TPlotDocument read;
    TPlotFileError error;
    ASSERT_TRUE(ReadPlotFile(path, read, error)) << Utf8(error.Text);
    EXPECT_TRUE(read == Full());
}

// Takes the place of the system's write call and behaves like it on a full disk: it writes
// nothing, returns -1 and leaves the reason in errno. The test expects that same reason back in
// the Error of the write result.
ssize_t DiskFull(int, const void *, std::size_t)
{
    errno = ENOSPC;
    return -1;
}

// A write that fails, and a document that may not be written, leave an existing file as it was
// and no other file beside it.
TEST_F(PlotFile, FailedWriteKeepsTheOldFile)
{
    const std::string path = Path("plot.plotan");
    Put(path, "old bytes");
    pm::SetFileWriteCallForTests(DiskFull);
    const pm::TFileWriteResult failed = WritePlotFile(path, Full());
    // Back to the real call before the second half, so the refusals there come from the document
    // and not from the simulated disk.
    pm::SetFileWriteCallForTests(nullptr);
    EXPECT_EQ(failed.Outcome, pm::TFileWrite::CannotWrite);
    EXPECT_EQ(failed.Error, ENOSPC);
    EXPECT_EQ(testutil::ReadFile(path), "old bytes");
    // The old file being the only entry also shows that no temporary or half-written file is left
    // behind.
    EXPECT_EQ(testutil::FolderEntries(dir_), "plot.plotan");

    TPlotDocument invalid = Full();
    // A count must be from 1 to 999. WritePlotFile refuses the document with CannotCreate and
    // EINVAL, no matter whether the name is taken or new, and creates nothing under the new name.
    invalid.Settings.CountX = 0;
    for (const char *name : {"plot.plotan", "new.plotan"}) {
        const pm::TFileWriteResult refused = WritePlotFile(Path(name), invalid);
        EXPECT_EQ(refused.Outcome, pm::TFileWrite::CannotCreate);
        EXPECT_EQ(refused.Error, EINVAL);
    }
    EXPECT_EQ(testutil::ReadFile(path), "old bytes");
    EXPECT_EQ(testutil::FolderEntries(dir_), "plot.plotan");
}

// What the reader refuses before it looks at the bytes; nothing waits on a pipe or a device.
TEST_F(PlotFile, OnlyRegularFilesOfTheirSizeAreRead)
{
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(Path("folder"));
    // One byte above the limit, and all blanks: were it read, the fault would be Empty and not
    // TooLarge.
    Put(Path("large"), std::string(PLOT_FILE_MAX_BYTES + 1, ' '));
    struct Case {
        std::string path;
        TPlotFileFault fault;
        const char *text; // UTF-8
    };
    // /dev/zero never reaches an end, so it has to be refused by its kind and not after reading.
    const Case cases[] = {
        {Path("missing.plotan"), TPlotFileFault::NotFound, "Die Datei existiert nicht."},
        {Path("folder"), TPlotFileFault::NotAFile,
            "Der Name bezeichnet keine Datei, sondern einen Ordner, ein Gerät oder eine Pipe."},
        {Path("pipe"), TPlotFileFault::NotAFile,
            "Der Name bezeichnet keine Datei, sondern einen Ordner, ein Gerät oder eine Pipe."},
        {"/dev/zero", TPlotFileFault::NotAFile,
            "Der Name bezeichnet keine Datei, sondern einen Ordner, ein Gerät oder eine Pipe."},
        {Path("large"), TPlotFileFault::TooLarge,
            "Die Datei ist zu groß für eine Plotdatei (höchstens 1 MiB)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        TPlotDocument doc;
        TPlotFileError error;
        EXPECT_FALSE(ReadPlotFile(c.path, doc, error));
        EXPECT_EQ(error.Fault, c.fault);
        EXPECT_EQ(Utf8(error.Text), c.text);
        // No member and no line, as the fault is in the file itself and not in its contents.
        EXPECT_EQ(error.Pointer, "");
        EXPECT_EQ(error.Line, 0);
        EXPECT_TRUE(doc == TPlotDocument {});
    }
    // A file of just the largest size is read.
    std::string padded = kFullFile;
    // The JSON text is shorter than the limit and is filled up with blanks, which may follow the
    // closing brace. The limit itself is still allowed; one byte more is the case of the large
    // file above.
    padded.resize(PLOT_FILE_MAX_BYTES, ' ');
    Put(Path("padded"), padded);
    TPlotDocument doc;
    TPlotFileError error;
    ASSERT_TRUE(ReadPlotFile(Path("padded"), doc, error)) << Utf8(error.Text);
    EXPECT_TRUE(doc == Full());
}

} // namespace
