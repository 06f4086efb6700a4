/*
 * Scans a current function f against the kept functions g for intersections, and compares the
 * findings and their German list texts with expected ones. One helper puts a case's texts and t
 * ranges into the fixture's standard definition and kept list; ScanIntersections reads both and
 * returns an outcome, a fail code and the findings. Samples lie on the fixture's default x range,
 * -6 to 6, so the sample count decides whether a crossing falls on a sample or between two. A
 * failure shows twice: in the result and in the message boxes recorded by the scripted desktop.
 */
#include "plot_fixture.h"

#include "platform/cp850.h"
#include "plot/intersect.h"
#include "plot/listtexts.h"
#include "resources/strings.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Defaults let {"X+2"} stand for a visible f(x) with t from -1 to 1; for a parametric partner Run
// leaves tMin and tMax unused.
struct Partner {
    const char *text;
    double tMin = -1, tMax = 1;
    bool visible = true;
    TFunctionMode mode = MODE_STANDARD;
};

// One expected finding: its line and its refined point (x within 1e-12 unless exact).
struct Want {
    std::string line;
    double x, y;
    // Set when the crossing falls on a sample: the point is then compared without tolerance, and
    // the finding must be marked exact.
    bool exact = false;
};

struct IntersectCase {
    const char *name;
    const char *f;
    double tMin, tMax;
    int samples;
    std::vector<Partner> partners;
    std::vector<Want> want;
};

class Intersections : public PlotTest {
protected:
    // Rebuilds f and the whole kept list, then scans. Both stay set afterwards, so a test can
    // still read standard_ for the list line or scan kept_ again with another current function.
    TIntersections Run(
        const char *f, double tMin, double tMax, int samples, const std::vector<Partner> &partners)
    {
        standard_.FunctionText = f;
        standard_.HasFamilyParameter = FamilyParameterTest(f);
        standard_.TMin = tMin;
        standard_.TMax = tMax;
        // Cases of one test share the fixture, so partners of the previous case have to go first;
        // otherwise the g numbers would shift.
        kept_.Clear();
        for (const Partner &p : partners) {
            TFunctionDefinition d(p.mode);
            d.FunctionText = p.text;
            // In a parametric definition T is the curve's own parameter, so SIN(T) must not count
            // as a family.
            d.HasFamilyParameter = p.mode == MODE_STANDARD ? FamilyParameterTest(p.text) : 0;
            if (p.mode == MODE_STANDARD) {
                d.TMin = p.tMin;
                d.TMax = p.tMax;
            }
            // A range of its own: the scan samples both on the current function's.
            d.XMin = 50;
            d.XMax = 60;
            EXPECT_TRUE(kept_.Add(d));
            // Visibility is set by list index, and Count() - 1 is the entry just added.
            EXPECT_TRUE(kept_.SetVisible(kept_.Count() - 1, p.visible));
        }
        return ScanIntersections(engine_, standard_, kept_, samples);
    }
    TKeptFunctionList kept_;
};

// 13 samples on -6 to 6 are 1 apart, so x = 0 is a sample and that hit is exact. 1920 samples are
// 12/1919 apart, and even 0 falls midway between two of them, so those crossings are sign changes
// to be refined. In T*X against 1 the member t = 0 stays at 0 and meets nothing, which leaves two
// findings. The number after g is the position in the kept list, counting hidden and parametric
// entries: the fourth partner is g4 although only two take part.
TEST_F(Intersections, EveryMemberAgainstEveryMemberRefined)
{
    const IntersectCase cases[] = {
        {"parabola and line meet at -1 and 2", "X*X", -1, 1, 1920, {{"X+2"}},
            {{"Nr. 1: x = -1.00; mit g1", -1, 1}, {"Nr. 2: x = 2.00; mit g1", 2, 4}}},
        {"an exact hit on a sample keeps it", "X", -1, 1, 13, {{"0*X"}},
            {{"Nr. 1: x = 0.00; mit g1", 0, 0, true}}},
        {"a family of lines against a line: each member, t shown", "T*X", -1, 1, 1920, {{"1+0*X"}},
            {{"Nr. 1: x = -1.00; t = -1.00; mit g1", -1, 1},
                {"Nr. 2: x = 1.00; t = 1.00; mit g1", 1, 1}}},
        {"a line against a family: g's t shown", "X", -1, 1, 1920, {{"T+0*X", -1, 1}},
            {{"Nr. 1: x = -1.00; mit g1 (t = -1.00)", -1, -1},
                {"Nr. 2: x = 0.00; mit g1 (t = 0.00)", 0, 0},
                {"Nr. 3: x = 1.00; mit g1 (t = 1.00)", 1, 1}}},
        // x + s = -x + u at x = (u - s) / 2: every pair, numbered on with f's members outer.
        {"two families: every pair, numbered on", "X+T", -1, 1, 1920, {{"T-X", -1, 1}},
            {{"Nr. 1: x = 0.00; t = -1.00; mit g1 (t = -1.00)", 0, -1},
                {"Nr. 2: x = 0.50; t = -1.00; mit g1 (t = 0.00)", 0.5, -0.5},
                {"Nr. 3: x = 1.00; t = -1.00; mit g1 (t = 1.00)", 1, 0},
                {"Nr. 4: x = -0.50; t = 0.00; mit g1 (t = -1.00)", -0.5, -0.5},
                {"Nr. 5: x = 0.00; t = 0.00; mit g1 (t = 0.00)", 0, 0},
                {"Nr. 6: x = 0.50; t = 0.00; mit g1 (t = 1.00)", 0.5, 0.5},
                {"Nr. 7: x = -1.00; t = 1.00; mit g1 (t = -1.00)", -1, 0},
                {"Nr. 8: x = -0.50; t = 1.00; mit g1 (t = 0.00)", -0.5, 0.5},
                {"Nr. 9: x = 0.00; t = 1.00; mit g1 (t = 1.00)", 0, 1}}},
        {"several kept ones in list order; hidden and parametric ones take no part", "X*X", -1, 1,
            1920,
            {{"X+2"}, {"2-X", -1, 1, false}, {"SIN(T)", -1, 1, true, MODE_PARAMETRIC}, {"1+0*X"}},
            {{"Nr. 1: x = -1.00; mit g1", -1, 1}, {"Nr. 2: x = 2.00; mit g1", 2, 4},
                {"Nr. 3: x = -1.00; mit g4", -1, 1}, {"Nr. 4: x = 1.00; mit g4", 1, 1}}},
        // Samples at -6 .. 6 step 1: f - g changes sign between 0 and 1 only.
        {"without failures the sign change is found", "X-0.5", -1, 1, 13, {{"0*X"}},
            {{"Nr. 1: x = 0.50; mit g1", 0.5, 0}}},
        {"a failed sample of g breaks the comparison", "X-0.5", -1, 1, 13, {{"0/X"}}, {}},
        {"a failed sample of f breaks the comparison", "X-0.5+0/X", -1, 1, 13, {{"0*X"}}, {}},
    };
    for (const IntersectCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TIntersections got = Run(c.f, c.tMin, c.tMax, c.samples, c.partners);
        EXPECT_EQ(got.Outcome, TIntersectOutcome::Done);
        // Must stop here on a mismatch, since the loop below indexes want by the position in
        // Found.
        ASSERT_EQ(got.Found.size(), c.want.size());
        for (std::size_t i = 0; i < got.Found.size(); ++i) {
            SCOPED_TRACE(i);
            const TIntersection &s = got.Found[i];
            EXPECT_EQ(IntersectionLine(s, standard_.HasFamilyParameter != 0), c.want[i].line);
            if (c.want[i].exact) {
                EXPECT_TRUE(s.Finding.Exact);
                EXPECT_EQ(s.Refined.X, c.want[i].x);
                EXPECT_EQ(s.Refined.Y, c.want[i].y);
            } else {
                EXPECT_FALSE(s.Finding.Exact);
                EXPECT_NEAR(s.Refined.X, c.want[i].x, 1e-12);
                EXPECT_NEAR(s.Refined.Y, c.want[i].y, 1e-12);
            }
            // The refined point shares its type with extrema; an intersection has to leave the
            // kind at None.
            EXPECT_EQ(s.Refined.Kind, TExtremumKind::None);
        }
        // Boxes are not cleared between cases, so this covers the earlier ones too: a sample
        // failing at 0/X breaks the comparison without a message.
        EXPECT_TRUE(backend_.boxes().empty());
    }
}

// An outcome without a scan comes with a text giving the reason. The last case keeps a visible
// f(x), so the parametric current function alone accounts for its outcome.
TEST_F(Intersections, NothingToIntersectSaysWhy)
{
    const struct {
        const char *name;
        TFunctionMode current;
        std::vector<Partner> partners;
        TIntersectOutcome outcome;
        const char *text;
    } cases[] = {
        {"nothing kept", MODE_STANDARD, {}, TIntersectOutcome::NoPartner,
            "Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den sichtbaren "
            "behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil."},
        {"only hidden and parametric ones", MODE_STANDARD,
            {{"X", -1, 1, false}, {"COS(T)", -1, 1, true, MODE_PARAMETRIC}},
            TIntersectOutcome::NoPartner,
            "Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den sichtbaren "
            "behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil."},
        {"the current function is parametric", MODE_PARAMETRIC, {{"X"}},
            TIntersectOutcome::CurrentParametric,
            "Die aktuelle Funktion ist eine Parameterkurve. Schnittpunkte werden nur zwischen "
            "Funktionen f(x) bestimmt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Called just to fill the kept list; its result is dropped, because the scan under test
        // may need param_ as the current function.
        Run("X", -1, 1, 13, c.partners);
        const TIntersections got =
            ScanIntersections(engine_, c.current == MODE_STANDARD ? standard_ : param_, kept_, 13);
        EXPECT_EQ(got.Outcome, c.outcome);
        EXPECT_TRUE(got.Found.empty());
        EXPECT_EQ(pm::Cp850ToUtf8(IntersectionOutcomeText(got.Outcome)), c.text);
    }
    // These two outcomes have no text of their own: Done has its list, and Failed has already
    // shown a message box.
    EXPECT_EQ(IntersectionOutcomeText(TIntersectOutcome::Done), "");
    EXPECT_EQ(IntersectionOutcomeText(TIntersectOutcome::Failed), "");
}

// X*X meets the first partner X+2 twice, yet Found must be empty once the second partner fails to
// parse, so findings made before a failure do not survive it. With X+Y as current function there
// are two partners but still one box. Position 3 for "X+" is one past its two characters, where
// the operand is expected.
TEST_F(Intersections, AFailingComputationShowsItsBoxAndListsNothing)
{
    const struct {
        const char *name;
        const char *f;
        const char *g;
        std::uint8_t code;
        const char *box;
    } cases[] = {
        {"the current function stops", "X+Y", "X", 101,
            "Fehler 101: Variable nicht gefunden: \"Y\""},
        {"a kept one does not parse", "X*X", "X+", 108,
            "Fehler 108: Zahlenwert erwartet (Zeichen 3)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The box count below is per case, so the previous case's box has to be removed.
        backend_.ClearBoxes();
        const TIntersections got = Run(c.f, -1, 1, 1920, {{"X+2"}, {c.g}});
        EXPECT_EQ(got.Outcome, TIntersectOutcome::Failed);
        EXPECT_EQ(got.FailCode, c.code);
        EXPECT_TRUE(got.Found.empty());
        ASSERT_EQ(backend_.boxes().size(), 1u);
        EXPECT_EQ(backend_.boxes()[0].text, c.box);
    }
}

// Either family alone has 51 * 1920 = 97,920 samples; it is the 51 * 51 pairs that multiply the
// work.
TEST_F(Intersections, PairsBeyondThePointBudgetStopWithItsBox)
{
    // 51 members against 51 at 1920 samples: 4,993,920 samples of f - g.
    const TIntersections got = Run("X+T", 0, 50, 1920, {{"T-X", 0, 50}});
    EXPECT_EQ(got.Outcome, TIntersectOutcome::Failed);
    EXPECT_EQ(got.FailCode, PLOT_ERR_TOO_MANY_POINTS);
    EXPECT_TRUE(got.Found.empty());
    ASSERT_EQ(backend_.boxes().size(), 1u);
    EXPECT_EQ(backend_.boxes()[0].caption, "Rechenfehler");
    EXPECT_EQ(backend_.boxes()[0].text, ComputeErrorText(PLOT_ERR_TOO_MANY_POINTS));
}

// The list line rounds to two decimals, while the refined line prints plain numbers and adds y:
// -1.00 there, -1 here.
TEST_F(Intersections, TitleAndRefinedLines)
{
    EXPECT_EQ(ListTitle(2, IDS_INTERSECTIONS), "2 Schnittpunkte");
    const TIntersections got = Run("X*X", -1, 1, 1920, {{"X+2"}});
    ASSERT_EQ(got.Found.size(), 2u);
    EXPECT_EQ(RefinedLine(got.Found[0].Refined), "  x = -1; y = 1");
    EXPECT_EQ(RefinedLine(got.Found[1].Refined), "  x = 2; y = 4");
}

} // namespace
