#pragma once
// The view ranges of the graph window and how the pointer changes them: zooming around a point
// and moving by a distance, worked out in doubles from the ranges themselves. The window keeps
// the exact ranges; the input panel's fields show them in the most exact fixed-point form their
// ten characters hold (pm::RangeFieldText). A change is refused, with its reason, when an axis it
// changes would be narrower than doubles resolve across the picture, or when a limit of that axis
// would not fit a field. An axis that does not change keeps its values, whatever they are.
#include <cstdint>

struct TFunctionDefinition;

struct TViewRanges {
    double XMin, XMax, YMin, YMax;
    bool operator==(const TViewRanges &) const = default;
};

TViewRanges RangesOf(const TFunctionDefinition &def);
void StoreRanges(TFunctionDefinition &def, const TViewRanges &r);

// The device units a picture tells apart: across (the client's width, or the samples of a drawing
// when they are more) and up (the client's height).
struct TViewUnits {
    double X, Y;
};

// Each device unit of a changed axis spans at least this many steps between neighbouring doubles
// at its limits: then every sample of a drawing moves x, and a world point is placed to a fraction
// of a device unit.
inline constexpr double VIEW_ULPS_PER_UNIT = 4;

enum class TViewRefusal : std::uint8_t {
    None,
    TooNarrow, // a changed axis narrower than doubles resolve across its units
    TooWide,   // a limit of a changed axis that no field holds, or that is not finite
};

struct TViewStep {
    TViewRanges Ranges;                        // the new ranges; the old ones when refused
    TViewRefusal Refusal = TViewRefusal::None; // why the change cannot be made
};

// Zooms around the world point (x, y): every distance from it divided by zoomX across and by zoomY
// up (above 1 narrows; 1 leaves the axis alone). A factor that is not a positive number leaves
// the ranges as they are.
TViewStep ZoomRanges(
    const TViewRanges &r, double x, double y, double zoomX, double zoomY, const TViewUnits &units);

// Moves the ranges by (dx, dy) world units (0 leaves the axis alone).
TViewStep MoveRanges(const TViewRanges &r, double dx, double dy, const TViewUnits &units);

// The ranges to, as a box drawn over the picture asks for them; an axis whose limits stay
// keeps its values.
TViewStep BoxRanges(const TViewRanges &r, const TViewRanges &to, const TViewUnits &units);
