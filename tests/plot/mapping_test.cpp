/*
 * Follows curves from world coordinates to the device and on to the drawing calls. CalcScale
 * derives scale and origin from the ranges and the rectangle, MapCurves turns a curve list into
 * device polylines, cutting it at failed samples and outside the y band, and DrawDeviceCurves
 * plays those polylines on a recording surface. World lists mostly belong to the fixture, which
 * keeps them for the whole test, while device lists belong to the test itself. Polylines are
 * compared as text, so a mismatch shows colour and points at once.
 */
#include "plot_fixture.h"

#include "platform/recording_surface.h"
#include "platform/surface.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Mapping = PlotTest;

// Device polylines as text: "c:x,y x,y ..." per curve.
std::vector<std::string> Polylines(const TDeviceCurve *d)
{
    std::vector<std::string> out;
    for (; d; d = d->Next) {
        std::string s = std::to_string(d->Color) + ":";
        for (const TDevicePoint *p = d->First; p; p = p->Next)
            s += (p == d->First ? "" : " ") + std::to_string(p->X) + "," + std::to_string(p->Y);
        out.push_back(s);
    }
    return out;
}

struct ScaleCase {
    const char *name;
    double xMin, xMax, yMin, yMax;
    LONG right, top;
    double sx, sy;
    LONG ox, oy;
};

// The scale is the rectangle's size over the range, and the origin is minus the lower bound times
// the scale. For x from 1 to 3 in 101 units that is 50.5 and -50.5, rounded to -51. At 1e12 the
// origin would be -1e15, so it is held at the limit. In the last case xMax - xMin is 2e308, more
// than a double can hold, yet the scale must still come out as 200 / 2e308 = 1e-306.
TEST_F(Mapping, CalcScaleRoundsTheOriginHalfAwayFromZero)
{
    const ScaleCase cases[] = {
        {"defaults in 120x90", -6, 6, -4.5, 4.5, 120, 90, 10, 10, 60, 45},
        {"positive half", -1, 1, -1, 1, 101, 101, 50.5, 50.5, 51, 51},
        {"negative half", 1, 3, 1, 3, 101, 101, 50.5, 50.5, -51, -51},
        {"range starting at 0", 0, 1, 0, 2, 100, 100, 100, 50, 0, 0},
        {"origin far outside is kept in range", 1e12, 1e12 + 1, -1e15, -1e15 + 1, 1000, 1000, 1000,
            1000, -DEVICE_COORD_LIMIT, DEVICE_COORD_LIMIT},
        {"ranges wider than the largest double", -1e308, 1e308, -1.5e308, 1.5e308, 200, 300, 1e-306,
            1e-306, 100, 150},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDrawParams p = MakeDrawParams(PlotSettings, c.xMin, c.xMax, c.yMin, c.yMax);
        RECTL r {0, 0, c.right, c.top};
        POINTL o;
        TScale s;
        engine_.CalcScale(p, r, o, s);
        EXPECT_DOUBLE_EQ(s.SX, c.sx);
        EXPECT_DOUBLE_EQ(s.SY, c.sy);
        EXPECT_EQ(o.x, c.ox);
        EXPECT_EQ(o.y, c.oy);
    }
}

struct MapCase {
    const char *name;
    std::vector<Row> rows;
    std::vector<std::string> polylines;
};

// A segment is kept when at least one end lies inside the y band. With y = 0, 10, 20, 0 the first
// polyline therefore runs out to 145, the middle segment is dropped, and a second one begins at
// 245. Far values are shortened along the segment: from (0, 0) to (1, 1e12) the limit of 4000000
// is reached while x is still at 60, whereas clamping y alone would bend the line to x = 70. A
// lone far point has no segment to follow and is clamped.
TEST_F(Mapping, PolylinesAreCutAtErrorsAndExcursions)
{
    // x -6..6, y -4.5..4.5 in 120x90: device = (60 + 10x, 45 + 10y).
    const MapCase cases[] = {
        {"all inside", {{-1, 1, 0, 0}, {0, 2, 0, 0}, {1, 3, 0, 0}}, {"4:50,55 60,65 70,75"}},
        {"failed sample cuts",
            {{-2, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 107, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}},
            {"4:40,45 50,45", "4:70,45 80,45"}},
        {"out and back in: no segment between two outside points",
            {{-2, 0, 0, 0}, {-1, 10, 0, 0}, {0, 20, 0, 0}, {1, 0, 0, 0}},
            {"4:40,45 50,145", "4:60,245 70,45"}},
        {"starts outside", {{-2, 10, 0, 0}, {-1, 0, 0, 0}}, {"4:40,145 50,45"}},
        {"a failed sample is never a start", {{-3, 10, 112, 0}, {-2, 0, 0, 0}, {-1, 0, 0, 0}},
            {"4:40,45 50,45"}},
        {"after failures the line starts at the first valid sample",
            {{-3, 0, 0, 0}, {-2, 0, 112, 0}, {-1, 0, 112, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}},
            {"4:30,45", "4:60,55 70,55"}},
        {"outside only", {{-1, 5, 0, 0}, {0, -5, 0, 0}, {1, 5, 0, 0}}, {}},
        {"band edges are inside", {{-1, 4.5, 0, 0}, {0, -4.5, 0, 0}}, {"4:50,90 60,0"}},
        {"a curve on Min y is drawn", {{-1, -4.5, 0, 0}, {0, -4.5, 0, 0}, {1, -4.5, 0, 0}},
            {"4:50,0 60,0 70,0"}},
        {"a curve on Max y is drawn", {{-1, 4.5, 0, 0}, {0, 4.5, 0, 0}, {1, 4.5, 0, 0}},
            {"4:50,90 60,90 70,90"}},
        {"x is not tested", {{-10, 0, 0, 0}, {10, 0, 0, 0}}, {"4:-40,45 160,45"}},
        {"second curve in its own colour", {{0, 0, 0, 0}, kNextCurve, {1, 1, 0, 0}},
            {"4:60,45", "4:70,55"}},
        {"a far value is cut along its segment", {{0, 0, 0, 0}, {1, 1e12, 0, 0}},
            {"4:60,45 60,4000000"}},
        {"a far value before the band", {{-1, -1e12, 0, 0}, {0, 0, 0, 0}}, {"4:60,-4000000 60,45"}},
        {"far x without anchor is clamped", {{1e12, 0, 0, 0}}, {"4:4000000,45"}},
    };
    const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TCurve *list = Keep(BuildList(c.rows));
        TDeviceCurveList d;
        engine_.MapCurves(p, RECTL {0, 0, 120, 90}, d, list);
        EXPECT_EQ(Polylines(d.get()), c.polylines);
    }
    // A list of many curves is mapped on several threads: every case as curves of one list gives
    // their polylines one after another, also when the list before was longer.
    std::vector<Row> all;
    std::vector<std::string> expected;
    for (const auto &c : cases) {
        // The separator goes between cases only; a leading one would put an empty curve at the
        // front.
        if (!all.empty())
            all.push_back(kNextCurve);
        all.insert(all.end(), c.rows.begin(), c.rows.end());
        expected.insert(expected.end(), c.polylines.begin(), c.polylines.end());
    }
    // The first five cases have 3 + 5 + 4 + 2 + 3 = 17 rows and 5 separators, hence 22; their
    // polylines number 1 + 2 + 2 + 1 + 1 = 7. Both offsets must follow a change to those cases.
    const std::vector<Row> shorter(all.begin() + 22, all.end()); // from the sixth case on
    std::vector<std::string> rest = expected;
    rest.erase(rest.begin(), rest.begin() + 7); // the polylines of the first five cases
    TCurve *list = Keep(BuildList(all)), *shortList = Keep(BuildList(shorter));
    // Shared by both runs on purpose: the second, shorter result must replace the first without
    // leaving any of its polylines behind.
    TDeviceCurveList d;
    engine_.MapCurves(p, RECTL {0, 0, 120, 90}, d, list);
    EXPECT_EQ(Polylines(d.get()), expected);
    engine_.MapCurves(p, RECTL {0, 0, 120, 90}, d, shortList);
    EXPECT_EQ(Polylines(d.get()), rest);
}

// Points round differently from the origin in CalcScale: half away from zero would give 13 for
// 12.5.
TEST_F(Mapping, TiesToEvenAtExactHalves)
{
    // 24 units over 12: SX = 2, origin 12; 0.25 -> 12.5 -> 12, 0.75 -> 13.5 -> 14.
    TCurve *list = Keep(BuildList({{0.25, 0.25, 0, 0}, {0.75, 0.75, 0, 0}}));
    TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -6, 6);
    TDeviceCurveList d;
    engine_.MapCurves(p, RECTL {0, 0, 24, 24}, d, list);
    EXPECT_EQ(Polylines(d.get()), (std::vector<std::string> {"4:12,12 14,14"}));
}

TEST_F(Mapping, OneOverXGivesTwoBranchesLeavingTheBand)
{
    standard_.FunctionText = "1/x";
    // With an even count no sample hits x = 0, so nothing fails here. The samples beside the pole
    // are at about -0.003 and 0.003 with y near -320 and 320; both lie outside the band, and that
    // alone keeps the two branches from being joined.
    TCurve *list = Compute(1, 1920);
    TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    TDeviceCurveList d;
    engine_.MapCurves(p, RECTL {0, 0, 1200, 900}, d, list);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->Next, nullptr);
    EXPECT_EQ(d->Next->Next, nullptr);
    // Left branch: ends at the first sample below the band (device y 0 or less after rounding)
    // before x = 0; the right branch starts at the last sample above it.
    const TDevicePoint *last = d->First;
    while (last->Next)
        last = last->Next;
    EXPECT_LE(last->Y, 0);
    EXPECT_LT(last->X, 600);
    EXPECT_GE(d->Next->First->Y, 900);
    EXPECT_GT(d->Next->First->X, 600);
    EXPECT_EQ(d->First->X, 0);
}

// A copy of a curve list with every point in a pool slot of its own, away from its neighbours.
TCurveList Scattered(const TCurve *source)
{
    TCurveList head;
    TCurve **curveLink = nullptr;
    // One dummy point is allocated after each copied one and all are freed only at the end;
    // freeing them earlier would let the next copy take the slot and close the gap.
    std::vector<TWorldPoint *> spacers;
    for (const TCurve *c = source; c; c = c->Next) {
        TCurve *copy = new TCurve {nullptr, c->Color, nullptr};
        if (curveLink)
            *curveLink = copy;
        else
            head.reset(copy);
        curveLink = &copy->Next;
        TWorldPoint **link = &copy->First;
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            *link = new TWorldPoint {p->X, p->Y, p->Err, p->T, nullptr};
            link = &(*link)->Next;
            spacers.push_back(new TWorldPoint {0, 0, 0, 0, nullptr});
        }
    }
    for (TWorldPoint *p : spacers)
        delete p;
    return head;
}

// A family with its derivatives, failed samples, points far beyond the device and a polyline of
// several hundred points: the polylines do not depend on where the points lie in memory,
// and drawing them moves to each polyline's first point and draws a line to every further one.
TEST_F(Mapping, PolylinesAndTheirDrawingDoNotDependOnTheMemoryLayout)
{
    standard_.FunctionText = "sin(x)*t + x*x/8 + 1/(x - 1)";
    standard_.HasFamilyParameter = 1;
    standard_.TMin = -1;
    standard_.TMax = 1;
    standard_.TStep = 0.5;
    DerivFlags = 7;
    TCurve *computed = Compute(1, 1500);
    TCurve *last = computed;
    while (last->Next)
        last = last->Next;
    // Appends one more curve of extremes: values far beyond any device coordinate, a NaN that is
    // not marked as failed, and a sample that is. release() hands the new list over to the chain
    // it now hangs from.
    last->Next = BuildList(
        {{-5, 1e300, 0, 0}, {-4, 1, 0, 0}, {-3, -1e300, 0, 0}, {-2, std::nan(""), 0, 0},
            {-1, 2, 0, 0}, {0, 2, 112, 0}, {1, 2, 0, 0}, {1e200, 2, 0, 0},
            {2, 3, 0,
                0}}).release();
    // Copied after the extremes are appended, so that both lists hold the same points.
    TCurveList scattered = Scattered(computed);
    const TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    const RECTL rect {0, 0, 1500, 900};
    TDeviceCurveList a, b;
    engine_.MapCurves(p, rect, a, computed);
    engine_.MapCurves(p, rect, b, scattered.get());
    const std::vector<std::string> polylines = Polylines(a.get());
    EXPECT_EQ(Polylines(b.get()), polylines);
    // Together with the check on the longest polyline below, this keeps the comparison from
    // passing on a trivial picture.
    EXPECT_GT(polylines.size(), 20u);

    // The expected calls are built from the mapped polylines themselves, so this part tests the
    // drawing alone.
    std::vector<std::string> expected;
    std::size_t longest = 0;
    for (const TDeviceCurve *d = a.get(); d; d = d->Next) {
        expected.push_back("SetColor " + std::to_string(d->Color));
        std::size_t n = 0;
        for (const TDevicePoint *q = d->First; q; q = q->Next, ++n)
            expected.push_back((q == d->First ? "Move " : "Line ") + std::to_string(q->X) + " " +
                std::to_string(q->Y));
        longest = std::max(longest, n);
    }
    EXPECT_GT(longest, 600u);
    pm::RecordingSurface surface;
    {
        pm::PresentationSpace ps(surface);
        engine_.DrawDeviceCurves(a.get(), ps);
    }
    EXPECT_EQ(surface.calls(), expected);
}

// A polyline of a single point still sets its colour and moves there, but draws no line.
TEST_F(Mapping, DrawDeviceCurvesMovesThenLinesPerPolyline)
{
    TCurve *list =
        Keep(BuildList({{-1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, kNextCurve, {0, 0, 0, 0}}));
    // BuildList gives all curves one colour, so the second is recoloured before mapping, which
    // carries the colour over to the polyline.
    list->Next->Color = CLR_RED;
    TDrawParams p = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);
    TDeviceCurveList d;
    engine_.MapCurves(p, RECTL {0, 0, 120, 90}, d, list);
    pm::RecordingSurface surface;
    {
        pm::PresentationSpace ps(surface);
        engine_.DrawDeviceCurves(d.get(), ps);
    }
    EXPECT_EQ(surface.calls(),
        (std::vector<std::string> {
            "SetColor 4", "Move 50 45", "Line 60 55", "Line 70 45", "SetColor 2", "Move 60 45"}));
}

} // namespace
