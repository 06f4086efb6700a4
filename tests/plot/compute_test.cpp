/*
 * Checks how function texts become lists of sampled curves, and which code and message box a run
 * leaves when it can't finish. A test fills standard_ or param_, sets DerivFlags and calls Compute
 * where success is expected, or ComputeCurves directly where the result and code matter. A list
 * holds the family members first, then one group of the same length for each requested derivative.
 * The parser's functions and variables, DerivFlags and the recorded boxes are state shared between
 * runs, so tests reset or clear them where a later check depends on it. PointByPoint is the slow
 * reference for the block evaluation.
 */
#include "plot_fixture.h"

#include "parser/parser.h"
#include "resources/strings.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ULONG kBoxStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// Expected messages come from the string table, so these checks keep working when the wording of a
// message changes.
std::string StringOf(ULONG id)
{
    char buf[256];
    WinLoadString(NULLHANDLE, 0, id, sizeof buf, buf);
    return buf;
}

// The first point's T stands for the whole curve, as t is constant along a family member. An empty
// curve gives -999, which is no member's t in the tests that compare these lists.
std::vector<double> Ts(const TCurve *c)
{
    std::vector<double> out;
    for (; c; c = c->Next)
        out.push_back(c->First ? c->First->T : -999);
    return out;
}

using Sampling = PlotTest;

struct FamilyCase {
    const char *name;
    const char *text;
    double tStep;
    std::vector<std::int32_t> colors;
    std::vector<double> ts;
};

// With t from -1 to 1, the step 0.25 gives 2 / 0.25 + 1 = 9 members. A text without the parameter
// ignores the step and is sampled once, with T set to TMax.
TEST_F(Sampling, FamilyMembersColoursAndParameters)
{
    const FamilyCase cases[] = {
        {"plain function: one curve at TMax", "x", 1.0, {CLR_GREEN}, {1.0}},
        {"three members", "x*t", 1.0, {CLR_GREEN, CLR_PINK, CLR_CYAN}, {-1, 0, 1}},
        {"nine members, fifth on in the rest colour", "x*t", 0.25,
            {CLR_GREEN, CLR_PINK, CLR_CYAN, CLR_BROWN, CLR_PALEGRAY, CLR_PALEGRAY, CLR_PALEGRAY,
                CLR_PALEGRAY, CLR_PALEGRAY},
            {-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1}},
        {"t inside a function name is no parameter", "sqrt(x*x)+tan(x)", 0.25, {CLR_GREEN}, {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standard_.FunctionText = c.text;
        // The flag has to be set along with the text, since the sampling goes by the flag. The
        // last case shows that the t in "sqrt" and "tan" doesn't raise it.
        standard_.HasFamilyParameter = FamilyParameterTest(c.text);
        standard_.TStep = c.tStep;
        TCurve *list = Compute(1, 13);
        EXPECT_EQ(Colors(list), c.colors);
        EXPECT_EQ(Ts(list), c.ts);
        EXPECT_EQ(Lengths(list), std::vector<int>(c.colors.size(), 13));
    }
    EXPECT_TRUE(backend_.boxes().empty());
}

// 13 samples on -6 to 6 are 1 apart. The sums and squares of such small whole numbers are exact in
// a double, so plain equality can be used.
TEST_F(Sampling, SamplesAreXMinByRepeatedAdditionWithValuesAndCodes)
{
    standard_.FunctionText = "x*x";
    TCurve *list = Compute(1, 13);
    ASSERT_NE(list, nullptr);
    double x = -6;
    for (const TWorldPoint *p = list->First; p; p = p->Next, x += 1) {
        EXPECT_EQ(p->X, x);
        EXPECT_EQ(p->Y, x * x);
        EXPECT_EQ(p->Err, 0);
    }
    EXPECT_EQ(list->Next, nullptr);
}

// Near 1e20 neighbouring doubles are 16384 apart, so adding 1 leaves t unchanged, and a loop
// waiting for t to pass TMax wouldn't end.
TEST_F(Sampling, AFunctionWithoutFamilyParameterIsSampledOnce)
{
    // TMax + TStep == TMax: the member loop must not depend on t growing.
    standard_.FunctionText = "x";
    standard_.TMin = 1e20;
    standard_.TMax = 1.0000000000000002e20;
    standard_.TStep = 1;
    TCurve *list = Compute(1, 100);
    EXPECT_EQ(Lengths(list).size(), 1u);
    EXPECT_TRUE(backend_.boxes().empty());
}

// flags has bit 1 for f', 2 for f'' and 4 for f'''. The lists give the length and colour of each
// curve in list order.
struct DerivCase {
    const char *name;
    std::uint8_t flags;
    std::vector<int> lengths;
    std::vector<std::int32_t> colors;
};

// Each differentiation costs a curve its two end points: 21, 19, 17, 15. A higher derivative has
// the same length whether or not the lower ones are asked for, and all curves of a derivative
// group share one colour, whatever their member.
TEST_F(Sampling, DerivativeGroupsFollowTheMembersInOrder)
{
    // Two members (t = 0, 1) of 21 samples each; f' red, f'' yellow, f''' blue.
    standard_.FunctionText = "x*x*x*t";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = 0;
    const DerivCase cases[] = {
        {"none", 0, {21, 21}, {CLR_GREEN, CLR_PINK}},
        {"f'", 1, {21, 21, 19, 19}, {CLR_GREEN, CLR_PINK, CLR_RED, CLR_RED}},
        {"f'' only", 2, {21, 21, 17, 17}, {CLR_GREEN, CLR_PINK, CLR_YELLOW, CLR_YELLOW}},
        {"f''' only", 4, {21, 21, 15, 15}, {CLR_GREEN, CLR_PINK, CLR_BLUE, CLR_BLUE}},
        {"f' and f'''", 5, {21, 21, 19, 19, 15, 15},
            {CLR_GREEN, CLR_PINK, CLR_RED, CLR_RED, CLR_BLUE, CLR_BLUE}},
        {"all three", 7, {21, 21, 19, 19, 17, 17, 15, 15},
            {CLR_GREEN, CLR_PINK, CLR_RED, CLR_RED, CLR_YELLOW, CLR_YELLOW, CLR_BLUE, CLR_BLUE}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DerivFlags = c.flags;
        TCurve *list = Compute(1, 21);
        EXPECT_EQ(Lengths(list), c.lengths);
        EXPECT_EQ(Colors(list), c.colors);
    }
}

// The first point of f' is at -5.5, from the samples at -6 and -5: (-125 + 216) / 1.0 = 91. Each
// further derivative starts one step of 0.5 later, so f''' starts at -4.5.
TEST_F(Sampling, DerivativeValuesAreCentralDifferences)
{
    // f = x*x*x on -6..6 step 0.5: f''' is exactly 6 (within rounding) from the fourth sample.
    standard_.FunctionText = "x*x*x";
    DerivFlags = 7;
    TCurve *list = Compute(1, 25);
    ASSERT_EQ(Lengths(list), (std::vector<int> {25, 23, 21, 19}));
    const TWorldPoint *d1 = list->Next->First;
    EXPECT_EQ(d1->X, -5.5);
    EXPECT_DOUBLE_EQ(d1->Y, ((-5.0 * -5.0 * -5.0) - (-6.0 * -6.0 * -6.0)) / 1.0);
    const TWorldPoint *d3 = list->Next->Next->Next->First;
    EXPECT_EQ(d3->X, -4.5);
    // The third difference of x*x*x is 6 throughout, but three rounds of subtracting nearly equal
    // values leave rounding errors, hence the tolerance.
    for (const TWorldPoint *p = d3; p; p = p->Next)
        EXPECT_NEAR(p->Y, 6.0, 1e-9);
}

TEST_F(Sampling, DifferentiateTakesTheCodeOfAFailedNeighbour)
{
    // The entries are X, Y, code and T. The failed points at x = 1 and x = 4 are placed so that
    // each is once the centre of a difference and once a neighbour. The second curve has two
    // points only and must come out empty.
    TCurve *src = Keep(BuildList({{0, 0, 0, 7}, {1, 1, 107, 7}, {2, 4, 0, 7}, {3, 9, 0, 7},
        {4, 16, 112, 7}, {5, 25, 0, 7}, kNextCurve, {0, 1, 0, 0}, {1, 2, 0, 0}}));
    const TCurve *d = Derive(src);
    ASSERT_EQ(Lengths(d), (std::vector<int> {4, 0}));
    EXPECT_EQ(Colors(d), (std::vector<std::int32_t> {-1, -1}));
    // A point takes the code of a failed neighbour (Y 0), else its own code with the quotient.
    struct Expect {
        double x, y;
        int err;
    };
    // At x = 1 both neighbours are good, so the quotient (4 - 0) / 2 = 2 stands beside the point's
    // own 107. At x = 2 the neighbour at 1 failed, so Y is 0 and the code is 107. At x = 4 the
    // quotient is (25 - 9) / 2 = 8, again with the point's own code.
    const Expect want[] = {{1, 2, 107}, {2, 0, 107}, {3, 0, 112}, {4, 8, 112}};
    const TWorldPoint *p = d->First;
    for (const Expect &w : want) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->X, w.x);
        EXPECT_EQ(p->Y, w.y);
        EXPECT_EQ(p->Err, w.err);
        EXPECT_EQ(p->T, 7);
        p = p->Next;
    }
}

// Two samples have no central difference, and the difference of that empty curve is empty again:
// each member keeps its place with no points.
TEST_F(Sampling, DifferencesOfTooFewSamplesAreEmpty)
{
    // The first curve has two samples and the second just one, both short of the three that a
    // central difference needs.
    TCurve *src = Keep(BuildList({{0, 0, 0, 7}, {1, 1, 0, 7}, kNextCurve, {0, 1, 0, 0}}));
    const TCurve *first = Derive(src);
    ASSERT_EQ(Lengths(first), (std::vector<int> {0, 0}));
    const TCurve *second = Derive(first);
    EXPECT_EQ(Lengths(second), (std::vector<int> {0, 0}));
    EXPECT_EQ(Colors(second), (std::vector<std::int32_t> {-1, -1}));
}

// What the sampling must give, evaluated point after point with SETVAR and RENDERFUNCTION: each
// sample's value, code and (for a code with one) the position of its own fault. Ends as the
// sampling ends, after the first code outside POINTERRORS.
struct RefPoint {
    double x, y;
    std::uint8_t err, pos;
    double t;
};

// ERRORPOS takes no argument and belongs to the latest evaluation, so this must be called before
// the next RENDERFUNCTION. Success and codes that stop the sampling give 0.
std::uint8_t OwnPosition(std::uint8_t code)
{
    return code != 0 && IsPointError(code) ? ERRORPOS : 0;
}

// Needs at least two samples, as the x step divides by samples - 1. It works on the shared parser
// and resets it before and after, so no handle or variable of the reference reaches the run it is
// compared with. A parametric definition gives one curve and takes its step from TStep, whatever
// samples is.
std::vector<std::vector<RefPoint>> PointByPoint(const TFunctionDefinition &d, int samples)
{
    std::vector<std::vector<RefPoint>> curves;
    RESETPARSER();
    std::int32_t h = 0, hy = 0;
    INITFUNCTION(d.FunctionText, h);
    if (d.Mode == MODE_PARAMETRIC) {
        INITFUNCTION(d.YFunctionText, hy);
        std::vector<RefPoint> &c = curves.emplace_back();
        double t = d.TMin;
        DEFINEVAR('T', t);
        std::uint8_t code = 0;
        do {
            const double x = RENDERFUNCTION(h);
            std::uint8_t pos = OwnPosition(LASTERROR());
            double y = 0.0;
            // y(t) is evaluated only where x(t) succeeded. Otherwise y stays 0, and the code and
            // position are those of x(t).
            if (LASTERROR() == 0) {
                y = RENDERFUNCTION(hy);
                pos = OwnPosition(LASTERROR());
            }
            code = LASTERROR();
            c.push_back({x, y, code, pos, t});
            // t grows by repeated addition and not as TMin + i * TStep, because the two can differ
            // in the last bits and the comparison is bit for bit. The loop goes on until t reaches
            // TMax + TStep, so the last sample may lie past TMax.
            t += d.TStep;
            SETVAR('T', t);
        } while (!(t >= d.TMax + d.TStep) && IsPointError(code));
    } else {
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
        const double dx = (d.XMax - d.XMin) / (samples - 1);
        // Without a family parameter t is TMax, and the outer loop ends after one pass, whatever
        // the step.
        double t = d.HasFamilyParameter ? d.TMin : d.TMax;
        do {
            // The reference is taken anew for each member, since adding a curve may move the ones
            // before it.
            std::vector<RefPoint> &c = curves.emplace_back();
            SETVAR('T', t);
            double x = d.XMin;
            std::uint8_t code = 0;
            // A code outside POINTERRORS ends only this member; the outer loop still goes on to
            // the next t.
            do {
                SETVAR('X', x);
                const double y = RENDERFUNCTION(h);
                code = LASTERROR();
                c.push_back({x, y, code, OwnPosition(code), t});
                x += dx;
            } while (!(x > d.XMax) && IsPointError(code));
            t += d.TStep;
        } while (d.HasFamilyParameter && t <= d.TMax);
    }
    RESETPARSER();
    return curves;
}

// Compares the bytes because == is wrong here in both directions: it calls equal results that are
// not a number different, and 0.0 and -0.0 the same.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct BlockCase {
    const char *name;
    TFunctionMode mode;
    const char *text, *yText;
    // step goes to TStep in both modes. In standard mode from and to are x bounds, and the t range
    // stays as the fixture set it.
    double from, to, step; // x range (standard) or t range (parametric)
};

// The sampling evaluates in blocks; every sample must be bit for bit what the point by point
// evaluation gives, across block boundaries, with faults anywhere in a block.
TEST_F(Sampling, SamplesAreThoseOfThePointByPointEvaluation)
{
    const BlockCase cases[] = {
        {"faults at two places", MODE_STANDARD, "sqrt(x)+1/(x-1)", "", -6, 6, 1},
        {"family with its own faults", MODE_STANDARD, "ln(x*t)/(x-t)^2+t^x", "", -3, 3, 0.5},
        {"square of a negative base", MODE_STANDARD, "(x-2)^2-sqrt(4-x*x)", "", -6, 6, 1},
        {"not a number", MODE_STANDARD, "ln(x*x)*arcsin(x/6)", "", -6, 6, 1},
        {"a variable that is not defined stops", MODE_STANDARD, "1/(x+6)+y", "", -6, 6, 1},
        {"parametric faults of x(t) and y(t)", MODE_PARAMETRIC, "sqrt(t)", "1/(t-2)+ln(4-t)", -3, 6,
            0.0625},
        {"parametric y(t) stops", MODE_PARAMETRIC, "1/(t+1)", "t*y", -1, 1, 0.125},
    };
    // Without derivatives the list holds just the sampled curves, so it can be matched one for one
    // with the reference.
    DerivFlags = 0;
    for (const BlockCase &c : cases) {
        TFunctionDefinition &d = c.mode == MODE_PARAMETRIC ? param_ : standard_;
        d.FunctionText = c.text;
        d.YFunctionText = c.yText;
        d.HasFamilyParameter = FamilyParameterTest(c.text);
        if (c.mode == MODE_PARAMETRIC) {
            d.TMin = c.from;
            d.TMax = c.to;
            d.TStep = c.step;
        } else {
            d.XMin = c.from;
            d.XMax = c.to;
            d.TStep = c.step;
        }
        // In standard mode these counts set the x step, from the minimum of two samples up to long
        // runs. Parametric cases give the same points for each count.
        for (int samples : {2, 7, 129, 1000}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(samples) + " samples");
            const std::vector<std::vector<RefPoint>> want = PointByPoint(d, samples);
            // The last sample of the last curve decides whether the run fails, because a stop in
            // an earlier member ends only that member.
            const std::uint8_t last = want.back().back().err;
            TCurveList list;
            std::uint8_t fail = 0;
            const bool ok = engine_.ComputeCurves(d, c.mode, samples, list, &fail);
            if (!IsPointError(last)) {
                // The run fails with the code and the message of the sample that stopped it.
                EXPECT_FALSE(ok);
                EXPECT_EQ(fail, last);
                ASSERT_FALSE(backend_.boxes().empty());
                // The cases that stop both do so at the undefined Y. Boxes pile up over the loop,
                // so the latest one is looked at.
                EXPECT_EQ(
                    backend_.boxes().back().text, "Fehler 101: Variable nicht gefunden: \"Y\"");
                continue;
            }
            ASSERT_TRUE(ok);
            std::size_t k = 0;
            for (const TCurve *curve = list.get(); curve; curve = curve->Next, ++k) {
                // Stops the test before the reference is read past its end. The counts checked
                // after the loops catch the opposite, a list that is too short.
                ASSERT_LT(k, want.size());
                std::size_t i = 0;
                for (const TWorldPoint *p = curve->First; p; p = p->Next, ++i) {
                    ASSERT_LT(i, want[k].size());
                    const RefPoint &w = want[k][i];
                    EXPECT_TRUE(SameBits(p->X, w.x) && SameBits(p->Y, w.y) && SameBits(p->T, w.t))
                        << "curve " << k << " point " << i << ": " << p->X << " " << p->Y << " "
                        << p->T << " vs " << w.x << " " << w.y << " " << w.t;
                    EXPECT_EQ(p->Err, w.err) << "curve " << k << " point " << i;
                    EXPECT_EQ(p->Pos, w.pos) << "curve " << k << " point " << i;
                }
                EXPECT_EQ(i, want[k].size());
            }
            EXPECT_EQ(k, want.size());
        }
    }
}

// TMax + TStep is 1.3, so the sample at 1.2 is still taken and the next, at 1.5, is not. The
// sample count of 2 passed to Compute has no influence on the five points.
TEST_F(Sampling, ParametricSamplesRunPastTMaxByLessThanAStep)
{
    param_.FunctionText = "t";
    param_.YFunctionText = "t*t";
    param_.TMin = 0;
    param_.TMax = 1;
    param_.TStep = 0.3;
    TCurve *list = Compute(2, 2);
    ASSERT_EQ(Lengths(list), std::vector<int> {5});
    EXPECT_EQ(list->Color, CLR_GREEN);
    const double want[] = {0, 0.3, 0.6, 0.9, 1.2};
    int i = 0;
    for (const TWorldPoint *p = list->First; p; p = p->Next, ++i) {
        // Repeated addition of 0.3 is inexact, hence the tolerance for t. X and Y are computed
        // from that same t and must match it exactly.
        EXPECT_NEAR(p->T, want[i], 1e-12);
        EXPECT_EQ(p->X, p->T);
        EXPECT_EQ(p->Y, p->T * p->T);
    }
}

// captions lists the boxes in the order they appear; code is the one handed out at the end.
struct FailCase {
    const char *name;
    std::uint8_t mode;
    const char *x;
    const char *y;
    std::vector<std::string> captions;
    std::uint8_t code;
};

// A text that can't be parsed and an evaluation that stops have different captions. With two bad
// parametric texts both are reported, each in its own box, and the code of the second one is
// returned.
TEST_F(Sampling, FailuresShowTheirBoxesAndHandOutTheCode)
{
    const FailCase cases[] = {
        {"text that does not parse", 1, "x)", "", {"Fehler"}, 105},
        {"unknown variable stops the sampling", 1, "x+y", "", {"Rechenfehler"}, 101},
        {"parametric: both texts fail, code of the second", 2, "t)", "(t", {"Fehler", "Fehler"},
            106},
        {"parametric: y fails only", 2, "t", "foo(t)", {"Fehler"}, 110},
        {"parametric: evaluation error", 2, "t", "t+q", {"Rechenfehler"}, 101},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend_.ClearBoxes();
        TFunctionDefinition &d = c.mode == 1 ? standard_ : param_;
        d.FunctionText = c.x;
        d.YFunctionText = c.y;
        // A list held before is released, and none is handed out.
        TCurveList list = BuildList({{0, 0, 0, 0}});
        std::uint8_t code = 0;
        EXPECT_FALSE(engine_.ComputeCurves(d, c.mode, 100, list, &code));
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(code, c.code);
        // The count has to match before the boxes are indexed below.
        ASSERT_EQ(backend_.boxes().size(), c.captions.size());
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            EXPECT_EQ(backend_.boxes()[i].caption, c.captions[i]);
            EXPECT_EQ(backend_.boxes()[i].style, kBoxStyle);
            EXPECT_EQ(backend_.boxes()[i].owner, HWND_DESKTOP);
        }
        EXPECT_EQ(backend_.boxes().back().text, ERRORTEXT(code));
        // The engine is reset after every run.
        EXPECT_EQ(FINDFUNCTION(1), nullptr);
        // 101 is the code for a variable that isn't found, so X is no longer defined after the
        // run.
        double v;
        EXPECT_EQ(GETVAR('X', v), 101);
    }
}

// A code outside POINTERRORS ends the member or the parametric curve at the point where it falls:
// the first, a middle or the last point of a block, in the first or a later block. Only x = 0 (or
// t = 0) reaches the undefined A; every other point fails inside SQRT with 112 and would let the
// sampling go on.
TEST_F(Sampling, AStopEndsTheSamplingWhereverItFallsInABlock)
{
    // The positions are derived from BLOCKSIZE, so they stay on block edges if its value changes.
    const long block = static_cast<long>(BLOCKSIZE);
    const long stops[] = {
        0, block / 2, block - 1, block, 2 * block - 1, 2 * block + 5, 3 * block - 1};
    // The derivatives are on so that the family below also shows how they treat a member that was
    // cut short.
    DerivFlags = DERIV_F1 | DERIV_F2 | DERIV_F3;
    for (const long at : stops) {
        SCOPED_TRACE("stop at sample " + std::to_string(at));
        // With a step of 1 all sums are exact, and sample number "at" falls on 0 exactly. A
        // fractional step could miss 0, and the stop would never happen.
        const double from = -static_cast<double>(at);
        // The latest stop is at 3 * block - 1, so a further block always follows it, and the end
        // of the range can't be mistaken for the stop.
        const int samples = static_cast<int>(4 * block);
        const double to = from + (samples - 1);
        struct Case {
            const char *name;
            std::uint8_t mode;
            const char *x, *y;
        } const cases[] = {
            {"standard", MODE_STANDARD, "SQRT(-X*X)^A", ""},
            {"parametric x(t)", MODE_PARAMETRIC, "SQRT(-T*T)^A", "T"},
            {"parametric y(t)", MODE_PARAMETRIC, "T", "SQRT(-T*T)^A"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            backend_.ClearBoxes();
            TFunctionDefinition &d = c.mode == MODE_PARAMETRIC ? param_ : standard_;
            d.FunctionText = c.x;
            d.YFunctionText = c.y;
            d.HasFamilyParameter = 0;
            d.XMin = from;
            d.XMax = to;
            d.TMin = from;
            d.TMax = to;
            d.TStep = 1;
            TCurveList list;
            std::uint8_t code = 0;
            EXPECT_FALSE(engine_.ComputeCurves(d, c.mode, samples, list, &code));
            // The points sampled before the stop are not handed out: a run of a single curve
            // either succeeds or gives no list.
            EXPECT_EQ(list, nullptr);
            EXPECT_EQ(code, 101);
            ASSERT_EQ(backend_.boxes().size(), 1u);
            EXPECT_EQ(backend_.boxes()[0].caption, "Rechenfehler");
            EXPECT_EQ(backend_.boxes()[0].text, "Fehler 101: Variable nicht gefunden: \"A\"");
        }
        // A family: the first member stops at x = 0 and ends there; the second, which never
        // stops, is sampled in full and ends the run with success.
        backend_.ClearBoxes();
        // For t = 1 the root is taken of -X*X, which is 0 at x = 0, so A is reached there. For t =
        // 2 it is taken of -X*X - 1, which is negative everywhere, so A is not reached at any
        // point.
        standard_.FunctionText = "SQRT(-X*X-T+1)^A";
        standard_.HasFamilyParameter = 1;
        standard_.XMin = from;
        standard_.XMax = to;
        standard_.TMin = 1;
        standard_.TMax = 2;
        standard_.TStep = 1;
        const TCurve *family = Compute(MODE_STANDARD, samples);
        const int stopped = static_cast<int>(at) + 1;
        // Members alternate within each group, and every derivative takes two points, down to
        // none. A stop at sample 0 leaves the first member with 1 point and then 0, 0 and 0 for
        // its derivatives.
        EXPECT_EQ(Lengths(family),
            (std::vector<int> {stopped, samples, std::max(stopped - 2, 0), samples - 2,
                std::max(stopped - 4, 0), samples - 4, std::max(stopped - 6, 0), samples - 6}));
        ASSERT_NE(family, nullptr);
        const TWorldPoint *last = family->First;
        while (last && last->Next)
            last = last->Next;
        ASSERT_NE(last, nullptr);
        // The sample that stopped the member is kept as its last point, with its code.
        EXPECT_EQ(last->X, 0.0);
        EXPECT_EQ(last->Err, 101);
        EXPECT_TRUE(backend_.boxes().empty());
    }
    // DerivFlags outlives the loop, so it is put back by hand.
    DerivFlags = 0;
}

// Each sample divides by zero, but 107 is one of the POINTERRORS: the point is stored with Y 0 and
// its code, and no box appears even if the whole curve has failed.
TEST_F(Sampling, PointErrorsAreKeptAndSamplingGoesOn)
{
    standard_.FunctionText = "1/(x-x)";
    TCurve *list = Compute(1, 50);
    ASSERT_EQ(Lengths(list).size(), 1u);
    EXPECT_GE(Lengths(list)[0], 49); // 50, or 49 when the sum passes XMax early
    for (const TWorldPoint *p = list->First; p; p = p->Next) {
        EXPECT_EQ(p->Err, 107);
        EXPECT_EQ(p->Y, 0.0);
    }
    EXPECT_TRUE(backend_.boxes().empty());
}

// A run whose points exceed the budget. deriv takes the DerivFlags bits, because points of
// derivatives count as well.
struct BudgetCase {
    const char *name;
    std::uint8_t mode;
    const char *text;
    double tMin, tMax, tStep;
    std::uint8_t deriv;
    int samples;
};

// In the last case 601 members of 1920 samples are 1153920 points, which would fit. The three
// derivatives raise each member to 1920 + 1918 + 1916 + 1914 = 7668 points and the total to
// 4608468, above the budget of 4194304.
TEST_F(Sampling, RunsBeyondThePointBudgetStopWithAMessage)
{
    const BudgetCase cases[] = {
        {"family with a tiny step", 1, "x*t", -1, 1, 1e-9, 0, 1920},
        {"parametric with a tiny step", 2, "t", -1, 1, 1e-9, 0, 1920},
        // t + 1 == t: the members never end; the count of points stops the run.
        {"family whose step vanishes against t", 1, "x*t", 1e20, 1.0000000000000002e20, 1, 0, 2},
        {"parametric whose step vanishes against t", 2, "t", 1e20, 1.0000000000000002e20, 1, 0,
            1920},
        {"derivatives push past the budget", 1, "x*t", 0, 600, 1, 7, 1920},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend_.ClearBoxes();
        TFunctionDefinition &d = c.mode == 1 ? standard_ : param_;
        d.FunctionText = c.text;
        d.HasFamilyParameter = 1;
        d.YFunctionText = "t";
        d.TMin = c.tMin;
        d.TMax = c.tMax;
        d.TStep = c.tStep;
        DerivFlags = c.deriv;
        // The limit is generous, but a run that computed all members of the 1e-9 step before
        // counting would exceed it.
        const auto start = std::chrono::steady_clock::now();
        TCurveList list;
        std::uint8_t code = 0;
        EXPECT_FALSE(engine_.ComputeCurves(d, c.mode, c.samples, list, &code));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(code, PLOT_ERR_TOO_MANY_POINTS);
        ASSERT_EQ(backend_.boxes().size(), 1u);
        EXPECT_EQ(backend_.boxes()[0].caption, "Rechenfehler");
        EXPECT_EQ(backend_.boxes()[0].text, StringOf(IDS_TOO_MANY_POINTS));
        // The code is turned into the same text as the box shows, although it is not one of the
        // parser's codes.
        EXPECT_EQ(ComputeErrorText(code), StringOf(IDS_TOO_MANY_POINTS));
        EXPECT_EQ(FINDFUNCTION(1), nullptr);
    }
}

// An x range so narrow for its numbers that the x step vanishes against x: the member never
// ends, and the budget's message names the x range.
TEST_F(Sampling, AnXRangeItsStepsCannotCrossNamesTheXRange)
{
    standard_.FunctionText = "x";
    standard_.HasFamilyParameter = 0;
    // The bounds are neighbouring doubles, 16384 apart. Divided over 1919 steps that is about 8.5,
    // too little to change 1e20, so x stays at XMin.
    standard_.XMin = 1e20;
    standard_.XMax = 1.0000000000000002e20;
    TCurveList list;
    std::uint8_t code = 0;
    EXPECT_FALSE(engine_.ComputeCurves(standard_, 1, 1920, list, &code));
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(code, PLOT_ERR_X_RANGE_TOO_NARROW);
    ASSERT_EQ(backend_.boxes().size(), 1u);
    EXPECT_EQ(backend_.boxes()[0].caption, "Rechenfehler");
    EXPECT_EQ(backend_.boxes()[0].text, StringOf(IDS_TOO_MANY_POINTS_X));
    EXPECT_EQ(ComputeErrorText(code), StringOf(IDS_TOO_MANY_POINTS_X));
}

// Ranges whose width overflows a double are stepped across all the same.
TEST_F(Sampling, RangesWiderThanTheLargestDouble)
{
    // XMax - XMin would be 2e308, above the largest double, and an infinite step would leave no
    // sample at 0. The step has to come out as 1e308. The additions after the last sample and the
    // last member overflow to infinity, which is beyond the upper bound and so ends the loops.
    standard_.FunctionText = "x*t";
    standard_.HasFamilyParameter = 1;
    standard_.XMin = -1e308;
    standard_.XMax = 1e308;
    standard_.TMin = -1.5e308;
    standard_.TMax = 1.5e308;
    standard_.TStep = 1.5e308;
    TCurve *list = Compute(1, 3);
    EXPECT_EQ(Ts(list), (std::vector<double> {-1.5e308, 0, 1.5e308}));
    ASSERT_NE(list, nullptr);
    std::vector<double> xs;
    for (const TWorldPoint *p = list->First; p; p = p->Next)
        xs.push_back(p->X);
    EXPECT_EQ(xs, (std::vector<double> {-1e308, 0, 1e308}));
}

TEST_F(Sampling, ARunJustInsideTheBudgetSucceeds)
{
    // 2048 members of 2048 samples: exactly the budget of 4194304 points.
    standard_.FunctionText = "x*t";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = 1;
    standard_.TMax = 2048;
    standard_.TStep = 1;
    // The range 0 to 2047 makes the x step exactly 1. A rounded step could lose a sample, and the
    // total would then miss the budget.
    standard_.XMin = 0;
    standard_.XMax = 2047;
    TCurve *list = Compute(1, 2048);
    const std::vector<int> lengths = Lengths(list);
    EXPECT_EQ(lengths, std::vector<int>(2048, 2048));
}

struct FilledBudgetCase {
    int members;
    int samples; // each member has samples points and samples - 2 points of f'
    bool fits;
};

// Shows that the limit itself is allowed and that going over it is refused, even by the smallest
// possible amount and only at the very last curve.
TEST_F(Sampling, DerivativePointsFillTheBudgetExactly)
{
    const FilledBudgetCase cases[] = {
        // 1024 * (2049 + 2047) = 4194304: the budget exactly, the last member's f' taking the
        // last points.
        {1024, 2049, true},
        // 387 * (5420 + 5418) = 4194306: the least a family with f' can exceed the budget by
        // (every member has an even count); the last member's f' is refused.
        {387, 5420, false},
    };
    const TScopedDerivFlags firstDerivative(1);
    standard_.FunctionText = "x*t";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = 1;
    standard_.TStep = 1;
    standard_.XMin = 0;
    for (const FilledBudgetCase &c : cases) {
        SCOPED_TRACE(c.members);
        backend_.ClearBoxes();
        standard_.TMax = c.members;
        // Keeps the x step at exactly 1, so each member has precisely the planned number of
        // samples.
        standard_.XMax = c.samples - 1;
        TCurveList list;
        std::uint8_t code = 0;
        EXPECT_EQ(engine_.ComputeCurves(standard_, 1, c.samples, list, &code), c.fits);
        if (c.fits) {
            EXPECT_EQ(code, 0);
            std::vector<int> want(c.members, c.samples);
            // resize leaves the existing entries alone and fills only the new ones, so the lengths
            // of the members are followed by those of their first derivatives.
            want.resize(2 * c.members, c.samples - 2);
            EXPECT_EQ(Lengths(list.get()), want);
            EXPECT_TRUE(backend_.boxes().empty());
        } else {
            // The samples of all members did fit, yet none are handed out when a derivative is
            // refused.
            EXPECT_EQ(list, nullptr);
            EXPECT_EQ(code, PLOT_ERR_TOO_MANY_POINTS);
            ASSERT_EQ(backend_.boxes().size(), 1u);
            EXPECT_EQ(backend_.boxes()[0].text, StringOf(IDS_TOO_MANY_POINTS));
        }
    }
}

struct SampleCountCase {
    int samples;
    int points;
};

// Counts below 2 are raised to 2, since the x step divides by the count less one, and counts above
// 32768 are lowered to it.
TEST_F(Sampling, SampleCountsAreKeptBetween2And32768)
{
    const SampleCountCase cases[] = {
        {-5, 2}, {0, 2}, {1, 2}, {2, 2}, {32768, 32768}, {40000, 32768}};
    standard_.XMin = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.samples);
        TCurve *list = Compute(1, c.samples);
        // at throws if the list is empty, so a failed run shows up as a test failure and not as an
        // invalid read.
        const int n = Lengths(list).at(0);
        // Repeated addition may lose the last sample.
        EXPECT_TRUE(n == c.points || n == c.points - 1) << n;
    }
}

} // namespace

// A family of many members (evaluated on the kept threads, a batch at a time) with all three
// derivatives: the groups follow in order, each member of a group being the central differences
// of the same member of the group before, faults included.
TEST_F(Sampling, EachDerivativeOfALargeFamilyIsThatOfItsMember)
{
    // ln fails where x*t isn't positive and the quotient where x equals t, so the faults lie at
    // different places in each member. A curve derived from the wrong member would differ.
    standard_.FunctionText = "sin(t*x)+ln(x*t)/(x-t)";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = -4;
    standard_.TMax = 5;
    standard_.TStep = 0.25;
    DerivFlags = 7;
    // From -4 to 5 in steps of 0.25 there are 9 / 0.25 + 1 = 37 members. Quarters are exact in a
    // double, so the T of each member can be compared with ==.
    const int members = 37;
    TCurve *list = Compute(1, 300); // enough points for the threads
    std::vector<const TCurve *> curves;
    for (const TCurve *c = list; c; c = c->Next)
        curves.push_back(c);
    // The index g * members + m below relies on four full groups of equal length.
    ASSERT_EQ(curves.size(), 4u * members);
    for (int g = 1; g < 4; ++g)
        for (int m = 0; m < members; ++m) {
            SCOPED_TRACE("group " + std::to_string(g) + " member " + std::to_string(m));
            // A list of one: it points to the member's existing points, and the null Next keeps
            // Derive from going on to the curves that follow.
            TCurve member {curves[(g - 1) * members + m]->First, 0, nullptr};
            const TWorldPoint *want = Derive(&member)->First;
            const TWorldPoint *got = curves[g * members + m]->First;
            EXPECT_EQ(got->T, standard_.TMin + m * 0.25);
            int n = 0;
            // The loop ends with the shorter curve. The two null checks after it show that both
            // ended together, and the count that exactly the two end points were lost.
            for (; want && got; want = want->Next, got = got->Next, ++n) {
                EXPECT_TRUE(SameBits(got->X, want->X) && SameBits(got->Y, want->Y)) << n;
                EXPECT_EQ(got->Err, want->Err) << n;
                EXPECT_EQ(got->Pos, want->Pos) << n;
            }
            EXPECT_EQ(want, nullptr);
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(n, Lengths(&member)[0] - 2);
        }
}
