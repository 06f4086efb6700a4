/*
 * Checks the refinement of scan findings against known zeros, extreme points and inflection
 * points. The fixture samples the definition's curves, differentiates the list as often as the
 * target needs, scans it and hands the same list and findings to RefineFindings. The findings stay
 * in the fixture, so a test can compare a refined position with the scanned one by index. Further
 * tests cover a curve family, a text that does not parse and the output line for a refined point.
 */
#include "plot_fixture.h"

#include "plot/analysis.h"
#include "plot/refine.h"

#include <cmath>
#include <numbers>

namespace {

// y is the value of the function itself, also for extreme and inflection points: x*x*x-3*x expects
// y = 2 at x = -1, where its derivative is 0.
struct Want {
    double x;
    double y;
    TExtremumKind kind;
};

struct RefineCase {
    const char *name;
    const char *text;
    double xMin, xMax;
    // Counts both ends of the range: 13 samples over -6..6 lie 1 apart, so x = 0 is hit exactly.
    int samples;
    TRefineTarget target;
    double tolerance; // of x, 0 for exactly; y then within 1e-9
    std::vector<Want> want;
};

constexpr auto kNone = TExtremumKind::None;
constexpr auto kMin = TExtremumKind::Minimum;
constexpr auto kMax = TExtremumKind::Maximum;

class Refine : public PlotTest {
protected:
    // The findings of the scan of target over the definition's curves, refined.
    std::vector<TRefinedPoint> Run(TRefineTarget target, int samples)
    {
        TCurve *list = Compute(1, samples);
        // Extreme points are zeros of the first derivative and inflection points zeros of the
        // second, so one zero scan serves all three targets.
        const int derive = target == TRefineTarget::Zeros ? 0
            : target == TRefineTarget::Extrema            ? 1
                                                          : 2;
        for (int i = 0; i < derive; ++i)
            list = Derive(list);
        // Kept in the member as well as passed on, because the step check needs the unrefined
        // positions.
        found_ = ScanZeros(list, standard_.YMax - standard_.YMin);
        return RefineFindings(standard_, target, list, found_);
    }
    std::vector<TZeroFinding> found_;
};

TEST_F(Refine, SearchesInsideTheSamplesTheScanCompared)
{
    constexpr double pi = std::numbers::pi;
    // With tolerance 0 the expected x must be the same double the sampling produces. The flat case
    // therefore adds the step 2.0 / 3 twice instead of writing 1.0 / 3. Its derivative is 0 at
    // both inner samples, hence two findings.
    const RefineCase cases[] = {
        // Bisection ends on two neighbouring doubles with equally small values: the later one.
        {"zero of x*x-2", "x*x-2", 0, 3, 1920, TRefineTarget::Zeros, 0,
            {{1.4142135623730951, 4.440892098500626e-16, kNone}}},
        {"zero reached exactly", "x-1/3", -6, 6, 1920, TRefineTarget::Zeros, 0,
            {{1.0 / 3, 0, kNone}}},
        {"exact zero sample keeps its place", "x", -6, 6, 13, TRefineTarget::Zeros, 0,
            {{0, 0, kNone}}},
        // The midpoint 0.5 cannot be evaluated: the search stops at the later sample.
        {"jump with a gap in the middle", "(x-0.5)/ABS(x-0.5)", 0, 1, 4, TRefineTarget::Zeros, 0,
            {{2.0 / 3, 1, kNone}}},
        {"extreme points of a cubic", "x*x*x-3*x", -6, 6, 1920, TRefineTarget::Extrema, 1e-7,
            {{-1, 2, kMax}, {1, -2, kMin}}},
        {"extreme points of sin", "sin(x)", -6, 6, 1920, TRefineTarget::Extrema, 1e-7,
            {{-3 * pi / 2, 1, kMax}, {-pi / 2, -1, kMin}, {pi / 2, 1, kMax},
                {3 * pi / 2, -1, kMin}}},
        {"f' exactly 0 at a sample: its neighbours say minimum", "x*x", -6, 6, 13,
            TRefineTarget::Extrema, 0, {{0, 0, kMin}}},
        {"flat: neither", "1", -1, 1, 4, TRefineTarget::Extrema, 0,
            {{-1 + 2.0 / 3, 1, kNone}, {-1 + 2.0 / 3 + 2.0 / 3, 1, kNone}}},
        {"inflection point of a cubic", "x^3-3*x^2", -6, 6, 1920, TRefineTarget::Inflection, 1e-9,
            {{1, -2, kNone}}},
        {"inflection points of sin", "sin(x)", -6, 6, 1920, TRefineTarget::Inflection, 1e-9,
            {{-pi, 0, kNone}, {0, 0, kNone}, {pi, 0, kNone}}},
    };
    for (const RefineCase &c : cases) {
        SCOPED_TRACE(c.name);
        standard_.FunctionText = c.text;
        standard_.XMin = c.xMin;
        standard_.XMax = c.xMax;
        const std::vector<TRefinedPoint> got = Run(c.target, c.samples);
        // Fatal, because the loop below indexes want with got's indices.
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // Never farther from the scan's position than the two samples it compared.
            EXPECT_LE(std::fabs(got[i].X - found_[i].X), (c.xMax - c.xMin) / (c.samples - 1));
            if (c.tolerance == 0) {
                EXPECT_EQ(got[i].X, c.want[i].x);
                EXPECT_EQ(got[i].Y, c.want[i].y);
            } else {
                // At an extreme point an x error of 1e-7 barely moves y: for the cubic about 3 *
                // 1e-14, far inside the fixed 1e-9.
                EXPECT_NEAR(got[i].X, c.want[i].x, c.tolerance);
                EXPECT_NEAR(got[i].Y, c.want[i].y, 1e-9);
            }
            EXPECT_EQ(got[i].Kind, c.want[i].kind);
        }
    }
}

// The wanted zeros come in pairs for t = 1, 2 and 3. Evaluating a member with another member's t
// would not reach its own pair.
TEST_F(Refine, EveryMemberWithItsOwnParameter)
{
    standard_.FunctionText = "x*x - t";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = 1;
    standard_.TMax = 3;
    const std::vector<TRefinedPoint> got = Run(TRefineTarget::Zeros, 1920);
    const double want[] = {-1, 1, -std::sqrt(2.0), std::sqrt(2.0), -std::sqrt(3.0), std::sqrt(3.0)};
    ASSERT_EQ(got.size(), std::size(want));
    // Doubles between 1 and 2 lie about 2.2e-16 apart, so the bound admits the neighbouring double
    // but not the one after it.
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i].X, want[i], 4e-16) << i;
}

TEST_F(Refine, NothingForATextThatDoesNotParseAndTheEngineIsLeftReset)
{
    standard_.FunctionText = "x";
    TCurve *list = Compute(1, 1920);
    const std::vector<TZeroFinding> found = ScanZeros(list, 9.0);
    ASSERT_EQ(found.size(), 1u);
    TFunctionDefinition broken = standard_;
    broken.FunctionText = "x+";
    // The list and findings are valid here; only the text is broken, so the empty result comes
    // from the parse. The next call repeats the work with the good definition to show that the
    // failure left nothing behind.
    EXPECT_TRUE(RefineFindings(broken, TRefineTarget::Zeros, list, found).empty());
    EXPECT_EQ(RefineFindings(standard_, TRefineTarget::Zeros, list, found).size(), 1u);
    // The run after a refinement parses anew and finds the same.
    EXPECT_EQ(ScanZeros(Compute(1, 1920), 9.0).size(), 1u);
    EXPECT_TRUE(backend_.boxes().empty());
}

// Fifteen digits of 1.4142135623730951 are 1.41421356237310, and the trailing zero is dropped. A
// point of kind None gets no suffix.
TEST(RefinedLine, PrintfFifteenSignificantDigits)
{
    const struct {
        TRefinedPoint point;
        const char *line;
    } cases[] = {
        {{1.4142135623730951, 4.440892098500626e-16, kNone},
            "  x = 1.4142135623731; y = 4.44089209850063e-16"},
        {{-1, 2, kMax}, "  x = -1; y = 2; Maximum"},
        {{0.5, -0.25, kMin}, "  x = 0.5; y = -0.25; Minimum"},
        {{1e20, 123456789012345678.0, kNone}, "  x = 1e+20; y = 1.23456789012346e+17"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RefinedLine(c.point), c.line);
}

} // namespace
