// The runs of pixels of one polyline, as Qt's raster painter steps a cosmetic pen of width one
// with square caps and no antialiasing: the part of the line drawer (line_drawer.h) that knows
// the painter's rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/qt/line_drawer.h"

namespace pmqt::lines {

// Steps and minor coordinates in 16.16 fixed point.
using Fixed16 = std::int64_t;

// A straight run of pixels: along y (one pixel a row) or along x (one a column), from the major
// coordinate At on, Count of them, the minor coordinate of the k-th being (Minor + k * Step) >> 16.
struct TRun {
    int At, Count;
    std::int32_t Minor, Step;
    std::uint32_t Pixel;
    bool AlongY;
};

// Appends the runs of the polyline through count points (none for fewer than two) on a device of
// width by height pixels to runs, each in `pixel`, in the order the painter draws them. Any
// coordinate is safe; every run lies within a pixel or two of the device.
void StrokePolyline(int width, int height, const TPixelPoint *points, std::size_t count,
    std::uint32_t pixel, std::vector<TRun> &runs);

} // namespace pmqt::lines
