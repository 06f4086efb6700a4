#include "files/plotfile.h"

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

TFunctionDefinition Definition(TFunctionMode mode, const std::string &text,
    const std::string &yText, std::array<double, 7> numbers)
{
    TFunctionDefinition d(mode);
    d.FunctionText = text;
    d.YFunctionText = yText;
    d.XMin = numbers[0];
    d.XMax = numbers[1];
    d.YMin = numbers[2];
    d.YMax = numbers[3];
    d.TMin = numbers[4];
    d.TMax = numbers[5];
    d.TStep = numbers[6];
    d.HasFamilyParameter = FamilyParameterTest(text);
    return d;
}

// A document with a value of its own in every field: none is the default.
TPlotDocument Full()
{
    TPlotDocument d;
    d.Mode = MODE_PARAMETRIC;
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

std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The program's state the tests set and read: two panels of their own.
class PlotFileState : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDefinitions(&standard_, &param_);
        SetDefaultPlotSettings();
        KeptFunctions.Clear();
    }
    void TearDown() override
    {
        InstallDefinitions(nullptr, nullptr);
        SetDefaultPlotSettings();
        KeptFunctions.Clear();
    }
    TFunctionDefinition standard_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
};

// Files in a folder of the test's own.
class PlotFileDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-plotfile");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override
    {
        pm::SetFileWriteCallForTests(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::string Path(const char *name) const { return dir_ + "/" + name; }
    void Put(const std::string &path, const std::string &bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string dir_;
};

TEST(PlotFileText, PinsTheFormatByteForByte) { EXPECT_EQ(PlotFileText(Full()), kFullFile); }

TEST(PlotFileText, IsTheSameUnderTheGermanLocale)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active());
    EXPECT_EQ(PlotFileText(Full()), kFullFile);
    TPlotDocument read;
    TPlotFileError error;
    ASSERT_TRUE(ParsePlotFile(kFullFile, read, error)) << pm::Cp850ToUtf8(error.Text);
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
                d.Kept[0].Definition.YFunctionText = "x";
            }},
        {"Kept text", [](TPlotDocument &d) { d.Kept[0].Definition.FunctionText = "x"; }},
        {"Kept y text", [](TPlotDocument &d) { d.Kept[1].Definition.YFunctionText = "t"; }},
    };
    // Each number of each definition moved outwards (a step made larger): every range stays in
    // order.
    using TDefinitionOf = TFunctionDefinition &(*)(TPlotDocument &);
    const std::pair<const char *, TDefinitionOf> definitions[] = {
        {"Standard", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Standard; }},
        {"Parametric", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Parametric; }},
        {"Kept", [](TPlotDocument &d) -> TFunctionDefinition & { return d.Kept[1].Definition; }},
    };
    const std::pair<double TFunctionDefinition::*, double> moves[] = {
        {&TFunctionDefinition::XMin, -1},
        {&TFunctionDefinition::XMax, 1},
        {&TFunctionDefinition::YMin, -1},
        {&TFunctionDefinition::YMax, 1},
        {&TFunctionDefinition::TMin, -1},
        {&TFunctionDefinition::TMax, 1},
        {&TFunctionDefinition::TStep, 0.5},
    };
    for (const auto &[name, of] : definitions)
        for (const auto &[field, by] : moves)
            cases.push_back({name, [of, field, by](TPlotDocument &d) { of(d).*field += by; }});
    const TPlotDocument full = Full();
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++));
        TPlotDocument changed = full;
        c.change(changed);
        EXPECT_FALSE(changed == full);
        TPlotDocument read;
        TPlotFileError error;
        ASSERT_TRUE(ParsePlotFile(PlotFileText(changed), read, error))
            << pm::Cp850ToUtf8(error.Text);
        EXPECT_TRUE(read == changed);
    }
}

} // namespace
