/*
 * Checks axes, tick marks, grid lines and numbers of a frame by the text of its drawing calls, so
 * coordinates, colours and order are compared exactly. A test changes PlotSettings, lets
 * MakeDrawParams combine them with the world ranges, and hands the result with a rectangle to
 * Draw, which returns the recording. That order matters, because the frame is drawn from the
 * parameters and not from the live settings. Only and Texts cut a recording down to the calls in
 * question; Label and Seq build the expected side. Device y grows upwards, so yMin lies at the
 * bottom edge.
 */
#include "plot_fixture.h"

#include "platform/numtext.h"
#include "platform/recording_surface.h"
#include "platform/surface.h"
#include "tests/common/locale.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using Axes = PlotTest;

// Each call records on a fresh surface, so recordings of two frames can be compared whole. The
// inner block ends the presentation space before the recording is read.
std::vector<std::string> Draw(TPlotEngine &engine, const TDrawParams &p, const RECTL &r)
{
    pm::RecordingSurface surface;
    {
        pm::PresentationSpace ps(surface);
        engine.DrawFrame(p, r, ps);
    }
    return surface.calls();
}

// Searching backwards from position 0 can match only at the very start, which makes rfind a prefix
// test. Matches keep their order, so the result can be compared with an expected sequence.
std::vector<std::string> Only(const std::vector<std::string> &calls, const std::string &prefix)
{
    std::vector<std::string> out;
    for (const std::string &c : calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}

// Gives the recorded form of one number. Callers pass the finished corner of the text, so the
// centring and the gap to the axis are worked out in the expectations.
std::string Label(int x, int y, const char *text)
{
    return "CharStringAt " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
}

// The rectangle gives 100 units per x and 50 per y, with the origin at (0, 50). The number 1.00 is
// 4 characters of 7 units, so it starts at 100 - 14 = 86, and 17 units below the axis at 33. Left
// of the y axis a character counts 8 units plus a gap of 10: -1.00 starts at -50 and 0.00 at -42.
TEST_F(Axes, CompleteCallSequenceInStepModeWithHorizontalGrid)
{
    PlotSettings.ScaleMode = 1;
    PlotSettings.GridTypeY = LINETYPE_SOLID;
    const TDrawParams p = MakeDrawParams(PlotSettings, 0, 2, -1, 1);
    const std::vector<std::string> want = {
        "QueryFontMetrics",
        "FillRect 0 0 200 100 -1",
        "SetColor 1",
        "Move 0 0",
        "Line 0 100",
        "Move 0 50",
        "Line 200 50",
        "SetColor 6",
        "Line 195 45",
        "Move 195 55",
        "Line 200 50",
        "Move -5 95",
        "Line 0 100",
        "Line 5 95",
        // x scale: no tick at 0 (a multiple of the step and not negative)
        "Move 100 50",
        "Line 100 45",
        "SetColor 2",
        Label(86, 33, "1.00"),
        "SetColor 6",
        "Move 200 50",
        "Line 200 45",
        "SetColor 2",
        Label(186, 33, "2.00"),
        "SetColor 6",
        // y scale: grid lines across the width, numbers left of the axis
        "SetLineType 7",
        "Move 0 0",
        "Line 200 0",
        "SetLineType 0",
        "SetColor 2",
        Label(-50, -4, "-1.00"),
        "SetColor 6",
        "SetLineType 7",
        "Move 0 50",
        "Line 200 50",
        "SetLineType 0",
        "SetColor 2",
        Label(-42, 46, "0.00"),
        "SetColor 6",
        "SetLineType 7",
        "Move 0 100",
        "Line 200 100",
        "SetLineType 0",
        "SetColor 2",
        Label(-42, 96, "1.00"),
        "SetColor 6",
    };
    EXPECT_EQ(Draw(engine_, p, RECTL {0, 0, 200, 100}), want);
}

// Both axes get 50 units per world unit, and the origin lies at (300, 225). The y range starts at
// -4.5, which is no multiple of the step 1, so the first y number is -4.00: its tick is at 25 and
// its text at 21.
TEST_F(Axes, DefaultsNumberEveryTickWithTwoDecimals)
{
    const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    const std::vector<std::string> calls = Draw(engine_, p, RECTL {0, 0, 600, 450});
    const std::vector<std::string> want = {
        // x: centred under the tick, 7 units per character; -6.00 half outside at the left edge
        Label(-18, 208, "-6.00"),
        Label(32, 208, "-5.00"),
        Label(82, 208, "-4.00"),
        Label(132, 208, "-3.00"),
        Label(182, 208, "-2.00"),
        Label(232, 208, "-1.00"),
        Label(286, 208, "0.00"),
        Label(336, 208, "1.00"),
        Label(386, 208, "2.00"),
        Label(436, 208, "3.00"),
        Label(486, 208, "4.00"),
        Label(536, 208, "5.00"),
        Label(586, 208, "6.00"),
        // y: ending 10 units left of the axis, centred on the tick
        Label(250, 21, "-4.00"),
        Label(250, 71, "-3.00"),
        Label(250, 121, "-2.00"),
        Label(250, 171, "-1.00"),
        Label(258, 221, "0.00"),
        Label(258, 271, "1.00"),
        Label(258, 321, "2.00"),
        Label(258, 371, "3.00"),
        Label(258, 421, "4.00"),
    };
    EXPECT_EQ(Only(calls, "CharStringAt"), want);
    // Tick marks, not grid lines: no line type is set.
    EXPECT_TRUE(Only(calls, "SetLineType").empty());
    // The first two calls are the font query and the background, so the third is the colour of the
    // axes. The frame ends by going back to the scale colour after the last number.
    EXPECT_EQ(calls[2], "SetColor 1");
    EXPECT_EQ(calls.back(), "SetColor 6");
    // Under a decimal comma the same drawing, call for call.
    const testutil::ScopedGermanLocale german;
    // Without the locale in force the comparison below would pass and prove nothing, so the test
    // fails here instead.
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(Draw(engine_, p, RECTL {0, 0, 600, 450}), calls);
}

// One scale setup: the change to the default settings, the world ranges, the rectangle and the
// numbers expected on either axis. An empty list means that the axis gets no numbers.
struct ScaleCase {
    const char *name;
    std::function<void(TPlotSettings &)> set;
    double xMin, xMax, yMin, yMax;
    RECTL rect;
    std::vector<std::string> xLabels; // texts of the x numbers, in order
    std::vector<std::string> yLabels;
};

// Splits the numbers by their y coordinate alone. A y number sits 4 units below its tick, so a y
// tick at 13 units below the x axis would be taken for an x number; the cases have to avoid that
// position.
std::vector<std::string> Texts(const std::vector<std::string> &calls, bool x, int axisCoord)
{
    // x numbers share the y coordinate oy - 17; y numbers are all other labels.
    std::vector<std::string> out;
    for (const std::string &c : Only(calls, "CharStringAt ")) {
        int px = 0, py = 0;
        char text[64] = {};
        // The width 63 leaves room for the terminator in text, and the set stops at the closing
        // quote of the recorded call.
        std::sscanf(c.c_str(), "CharStringAt %d %d \"%63[^\"]\"", &px, &py, text);
        if ((py == axisCoord) == x)
            out.push_back(text);
    }
    return out;
}

// Each value is from + i * step and not a running sum, so rounding errors don't build up along the
// series. Seq(8, 8, 12) gives "8.00" to "96.00".
std::vector<std::string> Seq(double from, double step, int n, int decimals = 2)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(pm::Format("%.*f", decimals, from + i * step));
    return out;
}

// The modes differ at the left edge: by step, the range [0, 5] gets no number at 0, while by count
// [0, 11] starts with one.
TEST_F(Axes, ScaleModesPlaceTheirTicks)
{
    const ScaleCase cases[] = {
        {"auto: width 100 gives 8 on x, 4 on y", [](TPlotSettings &) {}, 0, 100, -50, 50,
            RECTL {0, 0, 1000, 1000}, Seq(8, 8, 12), Seq(-48, 4, 25)},
        {"auto: width 0.5 gives 0.0625", [](TPlotSettings &s) { s.Decimals = 4; }, 0, 0.5, -0.25,
            0.25, RECTL {0, 0, 800, 800}, Seq(0.0625, 0.0625, 8, 4), Seq(-0.25, 0.0625, 9, 4)},
        {"step 1 on [0, 5]: none at 0", [](TPlotSettings &s) { s.ScaleMode = 1; }, 0, 5, -1, 1,
            RECTL {0, 0, 500, 200}, Seq(1, 1, 5), Seq(-1, 1, 3)},
        {"step 1 on [-5, 5]", [](TPlotSettings &s) { s.ScaleMode = 1; }, -5, 5, -1, 1,
            RECTL {0, 0, 500, 200}, Seq(-5, 1, 11), Seq(-1, 1, 3)},
        {"count 12 on [0, 11]",
            [](TPlotSettings &s) {
                // A count of n spreads n ticks over n - 1 gaps: 12 on a width of 11 and 3 on a
                // width of 2 both give the spacing 1.
                s.ScaleMode = 2;
                s.CountY = 3;
            },
            0, 11, -1, 1, RECTL {0, 0, 1100, 200}, Seq(0, 1, 12), Seq(-1, 1, 3)},
        {"count 11 on [-5.3, 4.7]: one tick on the origin",
            [](TPlotSettings &s) {
                // Width 10 over 10 gaps gives the spacing 1, but the ticks are moved to multiples
                // of it. They run from -5 to 4; the eleventh would be at 5, beyond 4.7, so ten
                // numbers remain.
                s.ScaleMode = 2;
                s.CountX = 11;
                s.CountY = 3;
            },
            -5.3, 4.7, -1, 1, RECTL {0, 0, 1000, 200}, Seq(-5, 1, 10), Seq(-1, 1, 3)},
        {"step: x axis below the rectangle, no x scale", [](TPlotSettings &s) { s.ScaleMode = 1; },
            -6, 6, 1, 5, RECTL {0, 0, 600, 400}, {}, Seq(2, 1, 4)},
        {"count: y axis left of the rectangle, no y scale",
            [](TPlotSettings &s) {
                // Five ticks on [1, 5] are 1 apart. The y axis would be at x = 0, left of the
                // rectangle, and in this mode that drops the whole y scale.
                s.ScaleMode = 2;
                s.CountX = 5;
            },
            1, 5, -1, 1, RECTL {0, 0, 400, 200}, Seq(1, 1, 5), {}},
        {"decimals 0", [](TPlotSettings &s) { s.Decimals = 0; }, -6, 6, -4.5, 4.5,
            RECTL {0, 0, 600, 450}, Seq(-6, 1, 13, 0), Seq(-4, 1, 9, 0)},
        {"count below 2 draws no scale",
            [](TPlotSettings &s) {
                // One tick or none leaves no gap from which a spacing could be formed.
                s.ScaleMode = 2;
                s.CountX = 1;
                s.CountY = 0;
            },
            -6, 6, -4.5, 4.5, RECTL {0, 0, 600, 450}, {}, {}},
        {"ticks closer than one unit draw no scale",
            [](TPlotSettings &s) {
                // At 50 units per world unit these steps are far below one device unit. Drawn out,
                // the x scale alone would be 12 / 1e-9 ticks, which the time limit below would
                // catch.
                s.ScaleMode = 1;
                s.StepX = 1e-9;
                s.StepY = 0.001;
            },
            -6, 6, -4.5, 4.5, RECTL {0, 0, 600, 450}, {}, {}},
        {"step of one unit is still drawn",
            [](TPlotSettings &s) {
                // 50 units per x times 0.02 is exactly one unit, the smallest distance at which a
                // scale is still drawn, and rounding must not push it below.
                s.ScaleMode = 1;
                s.StepX = 0.02;
                s.ShowLabels = true;
            },
            0, 1, -1, 1, RECTL {0, 0, 50, 100}, Seq(0.02, 0.02, 50), Seq(-1, 1, 3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the defaults keeps the mode, counts and steps of one case out of the next.
        PlotSettings = DefaultPlotSettings();
        c.set(PlotSettings);
        const TDrawParams p = MakeDrawParams(PlotSettings, c.xMin, c.xMax, c.yMin, c.yMax);
        POINTL o;
        TScale s;
        // Only the origin is used: the x numbers are expected 17 units below o.y, wherever the
        // range puts the axis.
        engine_.CalcScale(p, c.rect, o, s);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::string> calls = Draw(engine_, p, c.rect);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(Texts(calls, true, o.y - 17), c.xLabels);
        EXPECT_EQ(Texts(calls, false, o.y - 17), c.yLabels);
    }
}

TEST_F(Axes, AutoModeDrawsBothScalesEvenWithTheAxisOutside)
{
    // y range [1, 5]: the x axis lies below; the vertical grid lines are still drawn.
    PlotSettings.GridTypeX = LINETYPE_DOT;
    const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, 1, 5);
    const std::vector<std::string> calls = Draw(engine_, p, RECTL {0, 0, 600, 400});
    const std::vector<std::string> grid = Only(calls, "SetLineType");
    // A grid line sets its type and then goes back to solid, two calls for each of the 13 x ticks.
    // The y scale has plain tick marks and adds none.
    EXPECT_EQ(grid.size(), 2u * 13u);
    EXPECT_EQ(grid.front(), "SetLineType 1");
    // The first grid line: dotted across the whole height at x = 0.
    auto it = std::find(calls.begin(), calls.end(), "SetLineType 1");
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(*(it + 1), "Move 0 0");
    EXPECT_EQ(*(it + 2), "Line 0 400");
    EXPECT_EQ(*(it + 3), "SetLineType 0");
    // Numbers below the rectangle (oy = -100): x numbers at y = -117.
    EXPECT_EQ(Texts(calls, true, -117).size(), 13u);
}

// The calls expected right after the fixed part of the frame. Each list runs on to the start of
// the second tick, so an extra call between two ticks is noticed too.
struct GridCase {
    const char *name;
    LONG gridX;
    bool labels;
    std::vector<std::string> firstTick;
};

TEST_F(Axes, GridLineTypesAndLabelSwitch)
{
    // x -6..6, y -4.5..4.5 in 600x450: the first x tick at x = 0, the axis at oy = 225.
    const GridCase cases[] = {
        {"tick marks", LINETYPE_INVISIBLE, true,
            {"Move 0 225", "Line 0 220", "SetColor 2", Label(-18, 208, "-6.00"), "SetColor 6",
                "Move 50 225"}},
        {"dotted grid", LINETYPE_DOT, true,
            {"SetLineType 1", "Move 0 0", "Line 0 450", "SetLineType 0", "SetColor 2",
                Label(-18, 208, "-6.00"), "SetColor 6", "SetLineType 1"}},
        {"long dash grid without numbers", LINETYPE_LONGDASH, false,
            {"SetLineType 5", "Move 0 0", "Line 0 450", "SetLineType 0", "SetLineType 5"}},
        {"ticks without numbers", LINETYPE_INVISIBLE, false,
            {"Move 0 225", "Line 0 220", "Move 50 225"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are not reset between cases; that works because each case sets both fields
        // that vary.
        PlotSettings.GridTypeX = c.gridX;
        PlotSettings.ShowLabels = c.labels;
        const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
        const std::vector<std::string> calls = Draw(engine_, p, RECTL {0, 0, 600, 450});
        // The frame's fixed part is 14 calls; the x scale follows.
        ASSERT_GT(calls.size(), 14u + c.firstTick.size());
        EXPECT_EQ(
            std::vector<std::string>(calls.begin() + 14, calls.begin() + 14 + c.firstTick.size()),
            c.firstTick);
        // The comparison above covers the x scale only; this one shows that the y scale has no
        // numbers either.
        if (!c.labels) {
            EXPECT_TRUE(Only(calls, "CharStringAt").empty());
        }
    }
}

// The scale is 2000 units per x. Sixteenths such as 1000000.3125 need four decimals, and these 12
// characters of 7 units start 42 left of their line. The left edge is itself a multiple of 1/16
// but gets no line, so the first is at 125.
TEST_F(Axes, FarFromTheOriginTheScalesLieWhereTheRangesPutThem)
{
    // x from 10^6 + 0.25 to 10^6 + 0.75 across 1000 units: the y axis lies two thousand million
    // units to the left, drawn at the device limit; the x axis runs through the middle.
    PlotSettings.GridTypeX = LINETYPE_DOT;
    PlotSettings.Decimals = 4;
    const TDrawParams p = MakeDrawParams(PlotSettings, 1e6 + 0.25, 1e6 + 0.75, -1, 1);
    const std::vector<std::string> calls = Draw(engine_, p, RECTL {0, 0, 1000, 100});
    ASSERT_GT(calls.size(), 14u);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 3, calls.begin() + 7),
        (std::vector<std::string> {
            "Move -4000000 0", "Line -4000000 100", "Move 0 50", "Line 1000 50"}));
    // A dotted line and a number every 1/16, from the first multiple after the left edge; on
    // the y axis a tick and a number every 1/4.
    std::vector<std::string> grid, labels, ticks;
    for (int i = 1; i <= 8; ++i) {
        const int x = 125 * i;
        grid.push_back("Move " + std::to_string(x) + " 0");
        labels.push_back(Label(x - 42, 33, pm::Format("%.4f", 1e6 + 0.25 + i / 16.0).c_str()));
    }
    // The y ticks are 12.5 units apart, and halves round up: 12.5 becomes 13 and 37.5 becomes 38.
    const int yTicks[9] = {0, 13, 25, 38, 50, 63, 75, 88, 100};
    for (int i = 0; i < 9; ++i) {
        const double y = -1 + i / 4.0;
        ticks.push_back("Move -4000000 " + std::to_string(yTicks[i]));
        const std::string text = pm::Format("%.4f", y);
        labels.push_back(
            Label(-4000010 - 8 * static_cast<int>(text.size()), yTicks[i] - 4, text.c_str()));
    }
    std::vector<std::string> moves = Only(calls, "Move ");
    // The first four moves belong to the two axes and their arrowheads. Then come 8 grid lines
    // and, to the end, the 9 ticks of the y axis.
    EXPECT_EQ(std::vector<std::string>(moves.begin() + 4, moves.begin() + 12), grid);
    EXPECT_EQ(std::vector<std::string>(moves.begin() + 12, moves.end()), ticks);
    EXPECT_EQ(Only(calls, "CharStringAt"), labels);
}

// The colours are changed between MakeDrawParams and the drawing, and the frame must still show
// the earlier ones.
TEST_F(Axes, SnapshotNotLiveSettingsAreDrawn)
{
    const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    PlotSettings.AxesColor = CLR_DARKCYAN;
    PlotSettings.BackColor = CLR_WHITE;
    const std::vector<std::string> calls = Draw(engine_, p, RECTL {0, 0, 600, 450});
    EXPECT_EQ(calls[1], "FillRect 0 0 600 450 -1");
    EXPECT_EQ(calls[2], "SetColor 1");
}

} // namespace
