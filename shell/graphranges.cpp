/*
 * Works out the view ranges after a zoom or a move. ZoomRanges and MoveRanges compute the exact
 * target, then Changed passes each altered axis through field text and back. If one axis is
 * refused, the whole change is dropped. StoreRanges alone writes to a definition.
 */
#include "shell/graphranges.h"

#include "definition/definition.h"
#include "platform/numtext.h"
#include "shell/panelfields.h"

#include <cmath>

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

std::string RangeFieldText(double value)
{
    if (!std::isfinite(value))
        return std::string();
    // The sign and the decimal point count towards the limit too.
    const std::string text = pm::Format("%.6f", value);
    return text.size() <= static_cast<std::size_t>(NUMBER_FIELD_LIMIT) ? text : std::string();
}

namespace {

bool FieldValue(double value, double &stored)
{
    const std::string text = RangeFieldText(value);
    return !text.empty() && ParseFieldNumber(text, stored);
}

// One axis: its two values in field form, the minimum below the maximum.
bool FieldPair(double min, double max, double &storedMin, double &storedMax)
{
    // Order is tested after rounding: 1.0000001 and 1.0000002 both read back as 1.000000, so that
    // range is refused.
    return FieldValue(min, storedMin) && FieldValue(max, storedMax) && storedMin < storedMax;
}

// The axes that change (changeX, changeY) in field form; the others as they are.
std::optional<TViewRanges> Changed(
    const TViewRanges &from, const TViewRanges &to, bool changeX, bool changeY)
{
    TViewRanges out = from;
    if (changeX && !FieldPair(to.XMin, to.XMax, out.XMin, out.XMax))
        return std::nullopt;
    if (changeY && !FieldPair(to.YMin, to.YMax, out.YMin, out.YMax))
        return std::nullopt;
    return out;
}

} // namespace

std::optional<TViewRanges> ZoomRanges(
    const TViewRanges &r, double x, double y, double zoomX, double zoomY)
{
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(zoomX > 0) || !(zoomY > 0))
        return std::nullopt;
    // With x from 0 to 10, a zoom of 2 around 4 gives 2 to 7, and the point 4 stays at 40 percent
    // of the width.
    const TViewRanges to {x - (x - r.XMin) / zoomX, x + (r.XMax - x) / zoomX,
        y - (y - r.YMin) / zoomY, y + (r.YMax - y) / zoomY};
    return Changed(r, to, zoomX != 1, zoomY != 1);
}

std::optional<TViewRanges> MoveRanges(const TViewRanges &r, double dx, double dy)
{
    const TViewRanges to {r.XMin + dx, r.XMax + dx, r.YMin + dy, r.YMax + dy};
    return Changed(r, to, dx != 0, dy != 0);
}
