#pragma once
// The view ranges of the graph window and how the pointer changes them: zooming around a point
// and moving by a distance. An axis that changes gets its values in the form the input panel
// shows (six decimals), stored as that text reads back, so the fields and the stored values say
// the same; an axis that does not change keeps its values. A change the panel's reading would
// refuse is not made at all.
#include <optional>
#include <string>

struct TFunctionDefinition;

struct TViewRanges {
    double XMin, XMax, YMin, YMax;
    bool operator==(const TViewRanges &) const = default;
};

TViewRanges RangesOf(const TFunctionDefinition &def);
void StoreRanges(TFunctionDefinition &def, const TViewRanges &r);

// The six-decimal text of a range value, as the panel shows it; empty when that text would not
// fit into a numeric field.
std::string RangeFieldText(double value);

// Zooms around the world point (x, y): every distance from it divided by zoomX across and by
// zoomY up (above 1 narrows; 1 leaves the axis alone). Nothing when a changed axis would not
// fit its fields or would not be in order.
std::optional<TViewRanges> ZoomRanges(
    const TViewRanges &r, double x, double y, double zoomX, double zoomY);

// Moves the ranges by (dx, dy) world units (0 leaves the axis alone), likewise.
std::optional<TViewRanges> MoveRanges(const TViewRanges &r, double dx, double dy);
