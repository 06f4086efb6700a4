/*
 * Works out new view ranges and decides whether they can be shown. Zooming, moving and the drawn
 * box each build a candidate and hand it to Step, which judges the changed axes and returns either
 * the new ranges or the old ones with a reason. Nothing is stored along the way; the caller
 * applies a result with StoreRanges.
 */
#include "shell/graphranges.h"

#include "definition/definition.h"
#include "platform/numtext.h"

#include <cmath>
#include <limits>

TViewRanges RangesOf(const TFunctionDefinition &def)
{
    return {def.XMin, def.XMax, def.YMin, def.YMax};
}

void StoreRanges(TFunctionDefinition &def, const TViewRanges &r)
{
    def.XMin = r.XMin;
    def.XMax = r.XMax;
    def.YMin = r.YMin;
    def.YMax = r.YMax;
}

namespace {

// Why one axis from min to max across units device units cannot be shown; None when it can.
TViewRefusal AxisRefusal(double min, double max, double units)
{
    if (pm::RangeFieldText(min).empty() || pm::RangeFieldText(max).empty())
        return TViewRefusal::TooWide;
    // Doubles lie furthest apart at the limit of larger magnitude, so that one sets the bound.
    // Near 1e6 the gap is about 1.2e-10, so 600 units need a width of about 2.8e-7.
    const double far = std::fmax(std::fabs(min), std::fabs(max));
    const double ulp = std::nextafter(far, std::numeric_limits<double>::infinity()) - far;
    if (!(min < max) || max - min < VIEW_ULPS_PER_UNIT * std::fmax(units, 1.0) * ulp)
        return TViewRefusal::TooNarrow;
    return TViewRefusal::None;
}

// The step from r to the ranges to, judged on the axes that change.
TViewStep Step(const TViewRanges &r, const TViewRanges &to, bool changeX, bool changeY,
    const TViewUnits &units)
{
    TViewRefusal refusal = TViewRefusal::None;
    if (changeX)
        refusal = AxisRefusal(to.XMin, to.XMax, units.X);
    if (changeY && refusal == TViewRefusal::None)
        refusal = AxisRefusal(to.YMin, to.YMax, units.Y);
    // One refused axis holds back both, and when both fail the reason given is that of x.
    if (refusal != TViewRefusal::None)
        return {r, refusal};
    // An unchanged axis is copied from r, because the candidate's arithmetic could round its
    // limits even for a zoom of 1.
    return {{changeX ? to.XMin : r.XMin, changeX ? to.XMax : r.XMax, changeY ? to.YMin : r.YMin,
                changeY ? to.YMax : r.YMax},
        TViewRefusal::None};
}

bool Factor(double zoom) { return zoom > 0 && std::isfinite(zoom); }

} // namespace

TViewStep ZoomRanges(
    const TViewRanges &r, double x, double y, double zoomX, double zoomY, const TViewUnits &units)
{
    if (!Factor(zoomX) || !Factor(zoomY))
        return {r, TViewRefusal::None};
    // The fixed point keeps its relative place: 0 to 10 zoomed by 2 around 2 becomes 1 to 6, with
    // 2 still a fifth of the way along.
    const TViewRanges to {x - (x - r.XMin) / zoomX, x + (r.XMax - x) / zoomX,
        y - (y - r.YMin) / zoomY, y + (r.YMax - y) / zoomY};
    return Step(r, to, zoomX != 1, zoomY != 1, units);
}

TViewStep MoveRanges(const TViewRanges &r, double dx, double dy, const TViewUnits &units)
{
    const TViewRanges to {r.XMin + dx, r.XMax + dx, r.YMin + dy, r.YMax + dy};
    return Step(r, to, dx != 0, dy != 0, units);
}

TViewStep BoxRanges(const TViewRanges &r, const TViewRanges &to, const TViewUnits &units)
{
    return Step(r, to, to.XMin != r.XMin || to.XMax != r.XMax,
        to.YMin != r.YMin || to.YMax != r.YMax, units);
}
