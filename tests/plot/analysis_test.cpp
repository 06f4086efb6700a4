/*
 * Checks the searches over sampled curves: ScanZeros, which finds zeros by comparing neighbouring
 * samples, and CollectErrors, which lists failed samples. Curves come either from rows written by
 * hand, which fix single rules, or from a computed function, which shows the same rules on real
 * samples. Extreme and inflection points use no search of their own: the curve is derived once or
 * twice and scanned for zeros again. Findings are numbered from 1 through the whole list of
 * curves, not per curve.
 */
#include "plot_fixture.h"

#include "plot/analysis.h"

#include <cmath>

namespace {

class Analysis : public PlotTest {
protected:
    // The scan takes this height as its limit: a sign change counts only if the later sample is no
    // further from 0 than it.
    double Height() const { return standard_.YMax - standard_.YMin; }
};

struct Expect {
    double x;
    double t;
    bool exact;
};

// An ASSERT in a helper leaves only the helper, so a wrong count skips the comparisons below and
// the calling loop goes on with its next case.
void ExpectFindings(
    const std::vector<TZeroFinding> &got, const std::vector<Expect> &want, double tolerance)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].N, static_cast<int>(i + 1));
        EXPECT_NEAR(got[i].X, want[i].x, tolerance);
        EXPECT_EQ(got[i].T, want[i].t);
        EXPECT_EQ(got[i].Exact, want[i].exact);
    }
}

struct ScanCase {
    const char *name;
    // A row is x, y, error code and t, with an optional fault position; kNextCurve starts a new
    // curve.
    std::vector<Row> rows;
    std::vector<Expect> findings;
};

TEST_F(Analysis, ZeroScanRules)
{
    // H = 9, the height of the default y range. Sample spacing of each curve from its first two
    // points.
    const ScanCase cases[] = {
        {"sign change at the midpoint", {{0, -1, 0, 2}, {1, 1, 0, 2}}, {{0.5, 2, false}}},
        {"exact zero once, neighbours not compared", {{0, -1, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}},
            {{1, 0, true}}},
        {"later sample beyond H is no zero", {{0, -1, 0, 0}, {1, 10, 0, 0}}, {}},
        {"later sample at H is a zero", {{0, -1, 0, 0}, {1, 9, 0, 0}}, {{0.5, 0, false}}},
        {"later sample at minus H is a zero", {{0, 1, 0, 0}, {1, -9, 0, 0}}, {{0.5, 0, false}}},
        {"later sample beyond minus H is no zero", {{0, 1, 0, 0}, {1, -9.5, 0, 0}}, {}},
        {"only the later sample is tested", {{0, -100, 0, 0}, {1, 1, 0, 0}}, {{0.5, 0, false}}},
        {"failed sample between signs", {{0, -1, 0, 0}, {1, 0, 107, 0}, {2, 1, 0, 0}}, {}},
        {"not a number between equal signs", {{0, 5, 0, 0}, {1, NAN, 0, 0}, {2, 5, 0, 0}}, {}},
        {"not a number between negatives", {{0, -5, 0, 0}, {1, NAN, 0, 0}, {2, -5, 0, 0}}, {}},
        {"not a number between signs", {{0, -5, 0, 0}, {1, NAN, 0, 0}, {2, 5, 0, 0}}, {}},
        {"touching without sign change", {{0, 1, 0, 0}, {1, 0.1, 0, 0}, {2, 1, 0, 0}}, {}},
        {"one point and empty curves", {{0, 0.5, 0, 0}, kNextCurve, kNextCurve}, {}},
        {"all points failed", {{0, 0, 107, 0}, {1, 0, 107, 0}}, {}},
        {"numbers run over curves",
            {{0, -1, 0, -1}, {2, 1, 0, -1}, kNextCurve, {0, 1, 0, 1}, {0.5, -1, 0, 1},
                {1, 1, 0, 1}},
            {{1, -1, false}, {0.25, 1, false}, {0.75, 1, false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCurve *list = Keep(BuildList(c.rows));
        // Tolerance 0 works because the midpoints, such as (0 + 0.5) / 2 = 0.25, are exact in
        // binary.
        ExpectFindings(ScanZeros(list, 9.0), c.findings, 0);
    }
}

struct FunctionCase {
    const char *name;
    const char *text;
    int derivatives; // 0 zeros, 1 extreme points, 2 inflection points
    std::vector<Expect> findings;
};

TEST_F(Analysis, ScansOfSampledFunctions)
{
    // 1920 samples over [-6, 6]: an even count, no sample on 0.
    const FunctionCase cases[] = {
        {"x: one zero near 0", "x", 0, {{0, 1, false}}},
        {"x*x: no zero", "x*x", 0, {}},
        {"x*x: extreme point from f'", "x*x", 1, {{0, 1, false}}},
        {"x*x*x: one zero", "x*x*x", 0, {{0, 1, false}}},
        {"x*x*x: no extreme point", "x*x*x", 1, {}},
        {"x*x*x: one inflection point", "x*x*x", 2, {{0, 1, false}}},
        {"1/x: the pole fails the H test", "1/x", 0, {}},
        {"no zero in range", "x*x+1", 0, {}},
    };
    // 1920 samples make 1919 steps, and a midpoint is at most half a step, about 0.0031, from the
    // true zero.
    const double halfSpacing = 12.0 / 1919 / 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standard_.FunctionText = c.text;
        TCurve *list = Compute(1, 1920);
        for (int i = 0; i < c.derivatives; ++i)
            list = Derive(list);
        // For 1/x the samples beside 0 are about -320 and 320; the later one is beyond the height
        // of 9, so the pole is not taken for a zero.
        ExpectFindings(ScanZeros(list, Height()), c.findings, halfSpacing);
    }
}

TEST_F(Analysis, FamilyFindingsCarryTheirParameter)
{
    standard_.FunctionText = "x - t";
    standard_.HasFamilyParameter = 1;
    // The members have t = -1, 0 and 1 and cross zero at x = t, so both columns of the findings
    // must agree.
    TCurve *list = Compute(1, 1920);
    ExpectFindings(ScanZeros(list, Height()), {{-1, -1, false}, {0, 0, false}, {1, 1, false}},
        12.0 / 1919 / 2);
}

TEST_F(Analysis, TheGivenHeightBoundsASignChange)
{
    TCurve *list = Keep(BuildList({{0, -1, 0, 0}, {1, 10, 0, 0}}));
    EXPECT_TRUE(ScanZeros(list, 9.0).empty());
    EXPECT_EQ(ScanZeros(list, 12.0).size(), 1u);
}

TEST_F(Analysis, ErrorScanListsEveryFailedSampleInOrder)
{
    TCurve *list = Keep(BuildList({{0, 0, 0, 1}, {1, 0, 107, 1, 3}, {2, 0, 112, 1, 9}, kNextCurve,
        {5, 0, 118, 2, 1}, {6, 0, 0, 2}}));
    const std::vector<TErrorFinding> got = CollectErrors(list);
    ASSERT_EQ(got.size(), 3u);
    // The good samples at x = 0 and x = 6 are left out, and N runs on into the second curve.
    const TErrorFinding want[] = {{1, 1, 1, 107, 3}, {2, 2, 1, 112, 9}, {3, 5, 2, 118, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].N, want[i].N);
        EXPECT_EQ(got[i].X, want[i].X);
        EXPECT_EQ(got[i].T, want[i].T);
        EXPECT_EQ(got[i].Err, want[i].Err);
        EXPECT_EQ(got[i].Pos, want[i].Pos);
    }
}

TEST_F(Analysis, EverySampleOfOneOverZeroIsAnError)
{
    standard_.FunctionText = "1/(x-x)";
    TCurve *list = Compute(1, 1920);
    const std::vector<TErrorFinding> got = CollectErrors(list);
    // One finding per sample: 1920, or 1919 when the repeated addition passes XMax early.
    const int samples = Lengths(list).at(0);
    EXPECT_GE(samples, 1919);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(samples));
    EXPECT_EQ(got.back().N, samples);
    EXPECT_EQ(got.front().X, -6.0);
}

} // namespace
