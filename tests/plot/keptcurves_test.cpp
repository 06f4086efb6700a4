/*
 * Computes the curves of the visible kept functions for the current view and checks what comes
 * back and what stays untouched. Each kept definition is merged with the view's ranges, run
 * through the plot object and returned with its list index, its curves and a fail code. The global
 * DerivFlags steers the engine during these runs, so a counting subclass records its value at
 * every call, and the test compares the value after the run with the one before.
 */
#include "plot_fixture.h"

#include "plot/keptcurves.h"

#include <string>
#include <vector>

namespace {

// The plot object, counting its ComputeCurves runs and the derivative flags each saw.
class TCountingEngine : public TPlotEngine {
public:
    // The flags are read on entry, because the caller changes the global around its runs and has
    // put it back by the time a test can look. The real work stays with the base class, so the
    // curves are genuine.
    bool ComputeCurves(const TFunctionDefinition &def, std::uint8_t mode, std::int32_t samples,
        TCurveList &curves, std::uint8_t *failCode) override
    {
        flags.push_back(DerivFlags);
        return TPlotEngine::ComputeCurves(def, mode, samples, curves, failCode);
    }
    std::vector<std::uint8_t> flags;
};

class KeptCurves : public PlotTest {
protected:
    // The family flag is taken from the text, so "t*x" becomes a family over tMin to tMax while
    // "x+1" stays a single curve.
    TFunctionDefinition Kept(const char *text, double tMin = -1, double tMax = 1)
    {
        TFunctionDefinition d(MODE_STANDARD);
        d.FunctionText = text;
        d.HasFamilyParameter = FamilyParameterTest(text);
        d.TMin = tMin;
        d.TMax = tMax;
        // Ranges of its own, which the view's replace.
        d.XMin = 100;
        d.XMax = 200;
        return d;
    }
    TCountingEngine counting_;
    TKeptFunctionList kept_;
};

TEST_F(KeptCurves, NoneKeptRunsNothing)
{
    EXPECT_TRUE(ComputeKeptCurves(counting_, kept_, standard_, 13).empty());
    EXPECT_TRUE(counting_.flags.empty());
}

TEST_F(KeptCurves, EachVisibleOneInItsColourOnTheViewsXRangeWithoutDerivatives)
{
    ASSERT_TRUE(kept_.Add(Kept("x*x")));
    ASSERT_TRUE(kept_.Add(Kept("x+1")));
    ASSERT_TRUE(kept_.Add(Kept("t*x", 1, 3)));
    ASSERT_TRUE(kept_.Add(param_));
    // Hiding the second entry leaves a gap: the results carry the indexes 0, 2 and 3, and the
    // default colours follow the list index, not the position among the visible ones.
    ASSERT_TRUE(kept_.SetVisible(1, false));
    ASSERT_TRUE(kept_.SetColor(2, CLR_DARKGREEN));
    standard_.XMin = -3;
    standard_.XMax = 3;
    // Set to something other than 0, so that both the switch to 0 during the runs and the
    // restoring afterwards can be seen.
    DerivFlags = DERIV_F1 | DERIV_F3;

    const std::vector<TKeptCurves> got = ComputeKeptCurves(counting_, kept_, standard_, 13);

    EXPECT_EQ(DerivFlags, DERIV_F1 | DERIV_F3);
    // Three runs, one per visible function, each with the derivatives switched off.
    EXPECT_EQ(counting_.flags, std::vector<std::uint8_t>(3, 0));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Index, 0u);
    EXPECT_EQ(got[1].Index, 2u);
    EXPECT_EQ(got[2].Index, 3u);
    // Every member in the kept function's colour, a family member by member.
    EXPECT_EQ(Colors(got[0].Curves.get()), std::vector<std::int32_t> {KeptColors[0]});
    EXPECT_EQ(Colors(got[1].Curves.get()), std::vector<std::int32_t>(3, CLR_DARKGREEN));
    EXPECT_EQ(Colors(got[2].Curves.get()), std::vector<std::int32_t> {KeptColors[3]});
    EXPECT_EQ(Lengths(got[1].Curves.get()), std::vector<int>(3, 13));
    std::vector<double> ts;
    for (const TCurve *c = got[1].Curves.get(); c; c = c->Next)
        ts.push_back(c->First->T);
    EXPECT_EQ(ts, (std::vector<double> {1, 2, 3}));
    // The view's x range: the same grid as the current function's.
    const TWorldPoint *first = got[0].Curves->First;
    // 13 samples from -3 to 3 are 0.5 apart: x*x starts at (-3, 9) and the next x is -2.5. The
    // kept range of 100 to 200 would give quite different points.
    EXPECT_EQ(first->X, -3);
    EXPECT_EQ(first->Y, 9);
    EXPECT_EQ(first->Next->X, -2.5);
    // The parametric one by its t values (-pi .. pi in 0.01, its x(t) = sin(t)).
    EXPECT_EQ(Lengths(got[2].Curves.get()), std::vector<int> {630});
    for (const TKeptCurves &k : got)
        EXPECT_EQ(k.FailCode, 0);
    EXPECT_TRUE(backend_.boxes().empty());
    // The list itself stays as it was.
    EXPECT_EQ(kept_[0].Definition.XMin, 100);
}

// A failed run keeps its entry, with the code and no curves, so a user of the result must check
// Curves before following it. The function after it is still computed.
TEST_F(KeptCurves, AFailingOneShowsItsBoxAndTheOthersAreDrawn)
{
    ASSERT_TRUE(kept_.Add(Kept("x+y")));
    ASSERT_TRUE(kept_.Add(Kept("x")));
    const std::vector<TKeptCurves> got = ComputeKeptCurves(engine_, kept_, standard_, 13);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].FailCode, 101);
    EXPECT_FALSE(got[0].Curves);
    EXPECT_EQ(got[1].FailCode, 0);
    EXPECT_EQ(Lengths(got[1].Curves.get()), std::vector<int> {13});
    ASSERT_EQ(backend_.boxes().size(), 1u);
    EXPECT_EQ(backend_.boxes()[0].text, "Fehler 101: Variable nicht gefunden: \"Y\"");
}

// The t range and step belong to the kept function and survive; x and y ranges come from the view,
// here -1 to 2 in place of the kept 100 to 200.
TEST_F(KeptCurves, SampledDefinitionTakesTheViewsRangesOnly)
{
    TKeptFunction k {Kept("t*x", 2, 4), CLR_WHITE, true};
    k.Definition.TStep = 0.5;
    standard_.XMin = -1;
    standard_.XMax = 2;
    standard_.YMin = -7;
    standard_.YMax = 8;
    const TFunctionDefinition d = SampledDefinition(k, standard_);
    EXPECT_EQ(d.FunctionText, "t*x");
    EXPECT_EQ(d.HasFamilyParameter, 1);
    EXPECT_EQ(d.TMin, 2);
    EXPECT_EQ(d.TMax, 4);
    EXPECT_EQ(d.TStep, 0.5);
    EXPECT_EQ(d.XMin, -1);
    EXPECT_EQ(d.XMax, 2);
    EXPECT_EQ(d.YMin, -7);
    EXPECT_EQ(d.YMax, 8);
}

// The defaults of the kept functions stand apart from the picture's own default colours.
TEST_F(KeptCurves, KeptColoursDifferFromTheDefaultPictureColoursAndHaveNames)
{
    const TPlotSettings s = DefaultPlotSettings();
    for (const std::int32_t c : KeptColors) {
        SCOPED_TRACE(c);
        for (const std::int32_t taken :
            {s.BackColor, s.FamilyColor1, s.DerivColor1, s.DerivColor2, s.DerivColor3})
            EXPECT_NE(c, taken);
        const int row = FindStyleRow(ColorTable, COLOR_ROWS, c);
        // A colour missing from the table must stop the test here, since row is used as an index
        // next.
        ASSERT_GE(row, 0);
        EXPECT_NE(std::string(ColorTable[row].Name), "");
    }
}

} // namespace
