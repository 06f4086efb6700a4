#pragma once
// The picture the drawing benchmarks paint into (pmqt::OffscreenImage, 1920 by 1080 or as
// asked), and the Qt peer of map + draw: world curves scaled onto the image by the benchmark
// itself and drawn by Qt as one polyline per curve.
#include "platform/pmtypes.h"
#include "platform/qt/offscreen_image.h"
#include "plot/curves.h"
#include "plot/settings.h"

#include <cstddef>
#include <vector>

class BenchImage {
public:
    BenchImage(int width, int height) : image_(width, height) { }

    // A painter and a presentation space over the image until EndPaint, which closes both.
    HPS BeginPaint() { return image_.BeginPaint(); }
    void EndPaint() { image_.EndPaint(); }

    // The first pixel, for DoNotOptimize.
    const void *Bits() const { return image_.Bits(); }

    // The world points of every curve scaled onto the image (origin rounded half away from
    // zero, points to nearest) and drawn by Qt as one polyline per curve in its palette colour,
    // without gaps or clipping.
    void DrawPolylinesDirect(const TCurve *curves, const TDrawParams &params);

private:
    pmqt::OffscreenImage image_;
    // Reused between calls: every curve's points, where each curve's points end, the lines.
    std::vector<pmqt::DevicePoint> points_;
    std::vector<std::size_t> ends_;
    std::vector<pmqt::DevicePolyline> lines_;
};
