// The graph window's view ranges under zoom and move, and its trace: the texts of the box and
// the drawing calls of crosshair and box.
#include "platform/recording_surface.h"
#include "platform/surface.h"
#include "plot/settings.h"
#include "shell/graphranges.h"
#include "shell/graphtrace.h"
#include "tests/plot/plot_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Checks the arithmetic of the graph window's views and the trace drawn at the pointer. The range
// tests pass plain values through zoom and move steps and compare the returned ranges and refusal.
// The trace tests build small curve lists by hand, turn a device point into world coordinates
// through fixed ranges and a fixed rectangle, and compare the finished text lines. The search for
// the nearest sample is checked against a plain walk over the same lists, with both having to
// return the same point. The drawing tests record the calls made on a surface and compare them in
// order.
constexpr TViewRanges kDefault {-6, 6, -4.5, 4.5};
// A picture of the desktop's 1920 samples across and 400 device units up.
constexpr TViewUnits kUnits {1920, 400};

// The world point (x, y) is the one that stays in place during the zoom. For a refused step, `to`
// repeats `from`, because the ranges are compared in those cases too.
struct ZoomCase {
    const char *name;
    TViewRanges from;
    double x, y, zoomX, zoomY;
    TViewRanges to;
    TViewRefusal refusal;
};

// Each end moves to the fixed point plus its old distance divided by the zoom. Around (2, 1) with
// a zoom of 2, XMin becomes 2 - 8 / 2 = -2, XMax 2 + 4 / 2 = 4, YMin 1 - 5.5 / 2 = -1.75 and YMax
// 1 + 3.5 / 2 = 2.75.
TEST(GraphRanges, ZoomAroundAPointInDoublesUntilTheFieldsOrDoublesRefuse)
{
    constexpr TViewRefusal kNone = TViewRefusal::None, kNarrow = TViewRefusal::TooNarrow,
                           kWide = TViewRefusal::TooWide;
    // An unusable zoom is no refusal: 0 or NAN gives back the old ranges with None, and the usable
    // zoom of the other axis is dropped as well. In the first narrow case the step would leave
    // about 2.6e-10 per sample, while doubles near 10^6 lie about 1.2e-10 apart. The wide cases
    // would need -2000000000 and 18000000000, eleven characters each.
    const ZoomCase cases[] = {
        {"a notch in at the centre", kDefault, 0, 0, 1.25, 1.25, {-4.8, 4.8, -3.6, 3.6}, kNone},
        {"out at the centre", {-3, 3, -2, 2}, 0, 0, 0.5, 0.5, {-6, 6, -4, 4}, kNone},
        {"around another point", kDefault, 2, 1, 2, 2, {-2, 4, -1.75, 2.75}, kNone},
        {"x only: y keeps even a value no field shows", {-6, 6, 1e-7, 2e-7}, 0, 0, 2, 1,
            {-3, 3, 1e-7, 2e-7}, kNone},
        {"y only", kDefault, 0, 0, 1, 2, {-6, 6, -2.25, 2.25}, kNone},
        {"exact, not the six decimals of the fields", {0, 1, 0, 1}, 0, 0, 3, 1, {0, 1.0 / 3, 0, 1},
            kNone},
        {"beyond 999.999999", {0, 999, -1, 1}, 0, 0, 0.5, 1, {0, 1998, -1, 1}, kNone},
        {"below -99.999999", {-90, 90, -1, 1}, 0, 0, 0.5, 1, {-180, 180, -1, 1}, kNone},
        {"far from the origin", {999994, 1000006, -1, 1}, 1e6, 0, 2, 1, {999997, 1000003, -1, 1},
            kNone},
        {"a zoom of 0 changes nothing", kDefault, 0, 0, 0, 1, kDefault, kNone},
        {"nor one that is not a number", kDefault, 0, 0, NAN, 2, kDefault, kNone},
        {"x narrower than doubles resolve at 10^6", {1e6 - 5e-7, 1e6 + 5e-7, -1, 1}, 1e6, 0, 2, 1,
            {1e6 - 5e-7, 1e6 + 5e-7, -1, 1}, kNarrow},
        {"y too: the whole step is refused", {-6, 6, 1, 1 + 4e-13}, 0, 1, 2, 2,
            {-6, 6, 1, 1 + 4e-13}, kNarrow},
        {"a limit no field holds", {-5e8, 5e8, -1, 1}, 0, 0, 0.25, 1, {-5e8, 5e8, -1, 1}, kWide},
        {"nor a field of ten digits", {0, 9e9, -1, 1}, 0, 0, 0.5, 1, {0, 9e9, -1, 1}, kWide},
    };
    for (const ZoomCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TViewStep got = ZoomRanges(c.from, c.x, c.y, c.zoomX, c.zoomY, kUnits);
        EXPECT_EQ(got.Refusal, c.refusal);
        // Compared with == and no tolerance, so a result that had passed through text of six
        // decimals would fail, for instance at 1.0 / 3.
        EXPECT_EQ(got.Ranges.XMin, c.to.XMin);
        EXPECT_EQ(got.Ranges.XMax, c.to.XMax);
        EXPECT_EQ(got.Ranges.YMin, c.to.YMin);
        EXPECT_EQ(got.Ranges.YMax, c.to.YMax);
    }
}

// A move adds the same distance to both ends of an axis, so the width stays. The distances are in
// world units, and a distance of 0 leaves its axis as it was.
TEST(GraphRanges, MoveShiftsTheAxesThatMove)
{
    EXPECT_EQ(MoveRanges(kDefault, 0.5, 0, kUnits).Ranges, (TViewRanges {-5.5, 6.5, -4.5, 4.5}));
    EXPECT_EQ(MoveRanges(kDefault, 0, -0.25, kUnits).Ranges, (TViewRanges {-6, 6, -4.75, 4.25}));
    EXPECT_EQ(MoveRanges({-95, -90, 0, 1}, -5, 0, kUnits).Ranges, (TViewRanges {-100, -95, 0, 1}));
    EXPECT_EQ(MoveRanges({990, 999, 0, 1}, 1, 1, kUnits).Ranges, (TViewRanges {991, 1000, 1, 2}));
    // The lower end would still fit at 9.6e9, but the upper one would become 1.01e10 and need
    // eleven digits. One end that does not fit refuses the whole move, and the old ranges come
    // back.
    const TViewStep far = MoveRanges({9e9, 9.5e9, 0, 1}, 6e8, 0, kUnits);
    EXPECT_EQ(far.Refusal, TViewRefusal::TooWide);
    EXPECT_EQ(far.Ranges, (TViewRanges {9e9, 9.5e9, 0, 1}));
    // Wide enough at 1.5, too narrow for the coarser doubles beyond 2.
    const TViewRanges fine {1.5, 1.5 + 2e-12, 0, 1};
    // The width of 2e-12 gives about 1e-15 per sample. Doubles between 1 and 2 lie about 2.2e-16
    // apart and those between 2 and 4 twice as far, so the move to 1.75 passes and the move to 2.5
    // does not.
    EXPECT_EQ(MoveRanges(fine, 0.25, 0, kUnits).Refusal, TViewRefusal::None);
    EXPECT_EQ(MoveRanges(fine, 1, 0, kUnits).Refusal, TViewRefusal::TooNarrow);
}

// ---- The trace ---------------------------------------------------------------------------------

class GraphTrace : public PlotTest {
protected:
    // The default ranges in a 600 by 450 rectangle: 50 device units per world unit on both axes,
    // the world origin at (300, 225).
    const RECTL rect_ {0, 0, 600, 450};
    TDrawParams params_ = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
};

// The expected count is the smallest whose last decimal is no coarser than one device unit. At 50
// units per world unit a device unit is 0.02, so one decimal (0.1) is too coarse and two (0.01)
// suffice; at exactly 10 one is enough, at 11 it no longer is. The count does not fall below 0,
// and a scale of 1e20 gets 12 instead of 20.
TEST_F(GraphTrace, DecimalsTellNeighbouringDeviceUnitsApart)
{
    const struct {
        double scale;
        int decimals;
    } cases[] = {{50, 2}, {10, 1}, {11, 2}, {1, 0}, {0.5, 0}, {1e20, 12}};
    for (const auto &c : cases)
        EXPECT_EQ(TraceDecimals(c.scale), c.decimals) << c.scale;
}

// A row holds x, y, the error code (0 for a valid sample) and t; kNextCurve starts another curve.
// `at` is in device units with y growing upwards, and `lines` is the whole box from top to bottom.
struct TraceCase {
    const char *name;
    std::uint8_t mode;
    bool family;
    std::uint8_t derivFlags;
    std::vector<Row> rows;
    POINTL at;
    std::vector<std::string> lines;
};

TEST_F(GraphTrace, TheBoxNamesThePointAndTheNearestCurveThere)
{
    // Two members (t = -1 and 1) and their f' when derivFlags is 1.
    const std::vector<Row> family = {{0.96, 3, 0, -1}, {1.01, 3, 0, -1}, {1.06, 3, 0, -1},
        kNextCurve, {0.96, 1.2, 0, 1}, {1.01, 1.2, 0, 1}, {1.06, 1.2, 0, 1}, kNextCurve,
        {1.01, 0.9, 0, -1}, {1.06, 0.9, 0, -1}, kNextCurve, {1.01, 5, 0, 1}, {1.06, 5, 0, 1}};
    // The point (350, 275) is x = (350 - 300) / 50 = 1 and y = (275 - 225) / 50 = 1. In the first
    // case the sample at 1.01 is nearest in x on each curve, and of the values 3, 1.2, 0.9 and 5
    // there, 0.9 is closest to y = 1. The curves come in groups, the functions first and then one
    // group per derivative flag, so the same position in a list can mean a member or a derivative
    // depending on derivFlags.
    const TraceCase cases[] = {
        {"the nearest value is a derivative's", MODE_STANDARD, true, DERIV_F1, family, {350, 275},
            {"x = 1.00; y = 1.00", "f'(x) = 0.90; t = -1.00"}},
        {"without derivatives the second curve is a member", MODE_STANDARD, true, 0,
            {{0.96, 3, 0, -1}, {1.01, 3, 0, -1}, kNextCurve, {0.96, 1.2, 0, 1.25},
                {1.01, 1.2, 0, 1.25}},
            {350, 275}, {"x = 1.00; y = 1.00", "f(x) = 1.20; t = 1.25"}},
        {"f'' and f''' groups", MODE_STANDARD, false, DERIV_F2 | DERIV_F3,
            {{1, 7, 0, 0}, {1.05, 7, 0, 0}, kNextCurve, {1, 2, 0, 0}, {1.05, 2, 0, 0}, kNextCurve,
                {1, -3, 0, 0}, {1.05, -3, 0, 0}},
            {350, 125}, {"x = 1.00; y = -2.00", "f'''(x) = -3.00"}},
        {"a failed sample is passed over", MODE_STANDARD, false, 0,
            {{0.9, 1, 0, 0}, {1, 0, 107, 0}, {1.1, 2, 0, 0}}, {350, 225},
            {"x = 1.00; y = 0.00", "f(x) = 1.00"}},
        {"nothing within a sample spacing", MODE_STANDARD, false, 0, {{3, 1, 0, 0}, {3.1, 1, 0, 0}},
            {350, 225}, {"x = 1.00; y = 0.00"}},
        {"parametric: the nearest point of the curve", MODE_PARAMETRIC, false, 0,
            {{3, 3, 0, 2}, {1.02, 0.98, 0, 0.5}, {-1, 4, 0, 7}}, {350, 275},
            {"x = 1.00; y = 1.00", "t = 0.50; x(t) = 1.02; y(t) = 0.98"}},
        {"the minus of a value that shows as zero", MODE_STANDARD, false, 0,
            {{-0.01, -0.001, 0, 0}, {0.04, 0.002, 0, 0}}, {299, 226},
            {"x = -0.02; y = 0.02", "f(x) = -0.00"}},
    };
    for (const TraceCase &c : cases) {
        SCOPED_TRACE(c.name);
        TCurve *curves = Keep(BuildList(c.rows));
        const TTraceSource source {params_, curves, c.mode, c.family, c.derivFlags};
        EXPECT_EQ(TraceLines(source, rect_, c.at), c.lines);
    }
}

// Each kept function drawn gets its line after the current function's, in draw order, named by
// its place in the kept list.
TEST_F(GraphTrace, EachKeptFunctionNamesItsValueAtThePointersX)
{
    TCurve *current = Keep(BuildList({{0.96, 1, 0, 0}, {1.01, 1, 0, 0}, {1.06, 1, 0, 0}}));
    // The values are x squared, rounded. The sample at 1.01 is nearer to the pointer's x = 1 than
    // the one at 0.96, so the line shows 1.02, with no interpolation between the two.
    TCurve *parabola = Keep(BuildList({{0.96, 0.92, 0, 0}, {1.01, 1.02, 0, 0}}, CLR_WHITE));
    // A family: the member nearest to the pointer's y is named, with its t.
    TCurve *family = Keep(BuildList({{1.01, -1.01, 0, -1}, {1.06, -1.06, 0, -1}, kNextCurve,
                                        {1.01, 1.01, 0, 1.5}, {1.06, 1.06, 0, 1.5}},
        CLR_PINK));
    // A parametric curve has no single value at an x, so its nearest point in the plane counts:
    // (1.02, 1.3), which is shown with its t and both coordinates.
    TCurve *parametric =
        Keep(BuildList({{3, 3, 0, 2}, {1.02, 1.3, 0, 0.25}, {-1, 4, 0, 7}}, CLR_CYAN));
    // The samples begin 3 away from the pointer's x and are only 0.05 apart, so this function gets
    // no line at all, not even its name.
    TCurve *elsewhere = Keep(BuildList({{4, 1, 0, 0}, {4.05, 1, 0, 0}}, CLR_BROWN));
    // The names skip from g2 to g4, which shows that the box takes the name stored with the entry
    // and does not number the entries itself.
    const std::vector<TTraceCurves> kept {{"g1", parabola, MODE_STANDARD, false},
        {"g2", family, MODE_STANDARD, true}, {"g4", parametric, MODE_PARAMETRIC, false},
        {"g5", elsewhere, MODE_STANDARD, false}};
    const TTraceSource source {params_, current, MODE_STANDARD, false, 0, kept};
    EXPECT_EQ(TraceLines(source, rect_, {350, 275}),
        (std::vector<std::string> {"x = 1.00; y = 1.00", "f(x) = 1.00", "g1(x) = 1.02",
            "g2(x) = 1.01; t = 1.50", "g4: t = 0.25; x(t) = 1.02; y(t) = 1.30"}));
    // Without kept functions the lines are the current function's alone.
    const TTraceSource alone {params_, current, MODE_STANDARD, false, 0};
    EXPECT_EQ(TraceLines(alone, rect_, {350, 275}),
        (std::vector<std::string> {"x = 1.00; y = 1.00", "f(x) = 1.00"}));
}

// The valid sample of c nearest to x (the first of equally near ones) when it lies within the
// distance of c's first two samples of x: a walk over every sample, the plain form of the search
// the index makes.
const TWorldPoint *WalkedNearest(const TCurve *c, double x)
{
    // The spacing comes from the first two samples even if one of them failed. With fewer than two
    // samples it is 0, so a single sample is found only at exactly its own x.
    const double spacing =
        c->First && c->First->Next ? std::fabs(c->First->Next->X - c->First->X) : 0.0;
    const TWorldPoint *nearest = nullptr;
    // The strict < keeps the earlier of two equally near samples. A sample whose x is NAN never
    // replaces one already found, since comparisons with NAN are false.
    for (const TWorldPoint *p = c->First; p; p = p->Next)
        if (p->Err == 0 && std::isfinite(p->Y) &&
            (!nearest || std::fabs(p->X - x) < std::fabs(nearest->X - x)))
            nearest = p;
    // An infinite x is infinitely far from every finite sample and gives nullptr. For an x of NAN
    // the test with > is false, so the first valid sample is returned, and the index has to agree.
    return !nearest || std::fabs(nearest->X - x) > spacing ? nullptr : nearest;
}

// Curves of n samples each, their points made in turn for all curves so that a curve's points do
// not lie in consecutive slots, after the shape of each: its x values and which samples fail.
struct IndexShape {
    const char *name;
    std::function<double(int k)> x;
    std::function<bool(int k)> fails;
};

TEST_F(GraphTrace, TheIndexFindsTheSampleAWalkOverEverySampleFinds)
{
    // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
    std::mt19937 random(23);
    auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    // Offsets below 0.9 added to whole numbers keep x increasing while the gaps differ. There must
    // be at least n of them, because the shape indexes them by k.
    std::vector<double> jitter(200);
    for (double &j : jitter)
        j = uniform(0.0, 0.9);
    // The shapes strain the search in different ways. In the second, samples 41 to 59 all fail,
    // leaving places with no valid sample within one spacing. The pairs of equal x start only
    // after the first sample, so the spacing is 0.25 and not 0. When dense samples come first, the
    // spacing of 0.01 leaves most of the later gaps of 1 without an answer.
    const IndexShape shapes[] = {
        {"evenly spaced, all valid", [](int k) { return -6 + 0.5 * k; }, [](int) { return false; }},
        {"evenly spaced, runs of failures", [](int k) { return -6 + 0.5 * k; },
            [](int k) { return k % 7 < 3 || (k > 40 && k < 60); }},
        {"every other sample fails", [](int k) { return 0.125 * k; },
            [](int k) { return k % 2 == 1; }},
        {"uneven spacing", [&jitter](int k) { return k + jitter[static_cast<std::size_t>(k)]; },
            [](int k) { return k % 5 == 0; }},
        {"equal x in pairs after the first", [](int k) { return 0.25 * ((k + 1) / 2); },
            [](int k) { return k % 5 == 2; }},
        {"sparse, then dense", [](int k) { return k < 60 ? k : 60 + 0.01 * (k - 60); },
            [](int k) { return k % 9 == 4; }},
        {"dense, then sparse", [](int k) { return k < 60 ? 0.01 * k : 0.6 + (k - 60); },
            [](int k) { return k % 9 == 4; }},
        {"far from the origin", [](int k) { return 1e6 + 1e-9 * k; },
            [](int k) { return k % 3 == 2; }},
        {"out of order", [](int k) { return k == 50 ? -100.0 : 0.5 * k; },
            [](int k) { return k % 6 == 0; }},
        {"an x that is not finite", [](int k) { return k == 10 ? NAN : 0.5 * k; },
            [](int) { return false; }},
        {"all fail", [](int k) { return 0.5 * k; }, [](int) { return true; }},
    };
    const int n = 120;
    const std::size_t count = std::size(shapes) + 2;
    // The lists: one per shape, then one of a single sample and one of none.
    std::vector<TCurve *> curves(count);
    std::vector<TWorldPoint *> last(count, nullptr);
    for (std::size_t i = 0; i < count; ++i)
        curves[i] = Keep(TCurveList(new TCurve {nullptr, CLR_GREEN, nullptr}));
    for (int k = 0; k < n; ++k)
        for (std::size_t i = 0; i < count; ++i) {
            // The list right after the shapes takes only the sample for k = 0, and the last list
            // takes none.
            if (i >= std::size(shapes) && (i == std::size(shapes) + 1 || k > 0))
                continue;
            const IndexShape *shape = i < std::size(shapes) ? &shapes[i] : nullptr;
            const bool fails = shape && shape->fails(k);
            // A failed sample carries error 107 and a finite y of 0, so only its error code can
            // exclude it. The new point is hung behind the list's last one, or becomes First when
            // the list is still empty.
            auto *p = new TWorldPoint {shape ? shape->x(k) : 2.0, fails ? 0.0 : std::sin(k),
                static_cast<std::uint8_t>(fails ? 107 : 0), 0, nullptr};
            (last[i] ? last[i]->Next : curves[i]->First) = p;
            last[i] = p;
        }
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i < std::size(shapes) ? shapes[i].name : "one sample or none");
        const TTraceColumns columns(curves[i]);
        // A curve without samples still counts as a curve. The check stops the test here because
        // the searches below ask for curve 0.
        ASSERT_EQ(columns.Curves(), 1u);
        // Every sample's x, the middles between neighbours, a little beside each, beyond both
        // ends, anywhere, and what is no place at all.
        std::vector<double> xs = {-1e300, 1e300, INFINITY, -INFINITY, NAN};
        for (const TWorldPoint *p = curves[i]->First; p; p = p->Next) {
            // The double just below a sample and the middles between neighbours are where a search
            // by halves could settle on the wrong side or break a tie differently from the walk.
            xs.insert(xs.end(), {p->X, std::nextafter(p->X, -INFINITY), p->X + 0.01});
            if (p->Next)
                xs.push_back((p->X + p->Next->X) / 2);
        }
        for (int r = 0; r < 200; ++r)
            xs.push_back(uniform(-10, 80));
        // Pointers are compared, not values, so of two samples with equal x the index must return
        // the very one the walk returns.
        for (double x : xs)
            EXPECT_EQ(columns.Nearest(0, x), WalkedNearest(curves[i], x)) << x;
    }
    // All of them as the curves of one list, which is indexed on several threads.
    for (std::size_t i = 0; i + 1 < count; ++i)
        curves[i]->Next = curves[i + 1];
    const TTraceColumns all(curves[0]);
    // This check does not end the test on failure, unlike the one above, so the links made between
    // the curves are always cut again below. The loop is bounded by the smaller count for the same
    // reason.
    EXPECT_EQ(all.Curves(), count);
    for (std::size_t i = 0; i < std::min(count, all.Curves()); ++i)
        for (const TWorldPoint *p = curves[i]->First; p; p = p->Next)
            for (double x : {p->X, p->X + 0.01, uniform(-10, 80)})
                EXPECT_EQ(all.Nearest(i, x), WalkedNearest(curves[i], x)) << i << " " << x;
    // Each curve was handed to Keep as a list of its own, so it must be a list of one curve again
    // before the test ends.
    for (TCurve *c : curves)
        c->Next = nullptr;
}

// The right and top edges of the rectangle are exclusive, so the crosshair ends at 599 and 449.
// The box starts 5 units in from the left and ends 5 below the top, at 445. Its outline runs at
// 156 and 444, one unit inside the exclusive edges of the fill. Two lines of 14 plus 3 above and
// below make the height of 34, and the lower baseline is 411 + 3 + 3 for the descender = 417.
TEST_F(GraphTrace, CrosshairAcrossTheRectangleAndTheBoxInItsTopLeftCorner)
{
    pm::RecordingSurface surface;
    {
        pm::PresentationSpace ps(surface);
        DrawTrace(ps, rect_, POINTL {350, 275}, {"x = 1.00; y = 1.00", "f(x) = 1.20"}, CLR_BLACK);
    }
    // Metrics of the recording surface: 7 units per character, 14 per line, descender 3.
    const std::vector<std::string> want = {"SetLineType 0", "SetColor 15", "Move 350 0",
        "Line 350 449", "Move 0 275", "Line 599 275", "QueryFontMetrics",
        "FillRect 5 411 157 445 -2", "SetColor -1", "Move 5 411", "Line 156 411", "Line 156 444",
        "Line 5 444", "Line 5 411", "CharStringAt 9 431 \"x = 1.00; y = 1.00\"",
        "CharStringAt 9 417 \"f(x) = 1.20\""};
    // The order matters as much as the calls: the box is filled after the crosshair is drawn, so
    // it covers the lines where they cross it, and the texts come last.
    EXPECT_EQ(surface.calls(), want);
}

TEST_F(GraphTrace, TheCrosshairStandsOutFromTheBackground)
{
    const struct {
        LONG back;
        const char *color;
    } cases[] = {{CLR_BLACK, "SetColor 15"}, {CLR_DARKBLUE, "SetColor 15"},
        {CLR_WHITE, "SetColor 8"}, {CLR_YELLOW, "SetColor 8"}, {CLR_PALEGRAY, "SetColor 8"}};
    for (const auto &c : cases) {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            DrawTrace(ps, rect_, POINTL {1, 1}, {}, c.back);
        }
        // The colour is the second call, after the line type, so there must be at least two before
        // the index is used.
        ASSERT_GE(surface.calls().size(), 2u);
        EXPECT_EQ(surface.calls()[1], c.color) << c.back;
    }
}

} // namespace
