/*
 * Scales all world points into one shared buffer, then cuts it into one span per curve and passes
 * the spans to Qt in a single call.
 */
#include "bench/bench_image.h"

#include <cmath>
#include <cstddef>

void BenchImage::DrawPolylinesDirect(const TCurve *curves, const TDrawParams &params)
{
    const int width = image_.Width(), height = image_.Height();
    const double sx = width / (params.XMax - params.XMin);
    const double sy = height / (params.YMax - params.YMin);
    const double ox = std::round(-params.XMin * sx), oy = std::round(-params.YMin * sy);
    points_.clear();
    ends_.clear();
    for (const TCurve *k = curves; k; k = k->Next) {
        // Image rows count downwards, hence the flip: at height 1080 a scaled y of 0 lands on row
        // 1079.
        for (const TWorldPoint *p = k->First; p; p = p->Next)
            points_.push_back(
                {std::nearbyint(ox + p->X * sx), height - 1 - std::nearbyint(oy + p->Y * sy)});
        ends_.push_back(points_.size());
    }
    // Spans wait until points_ has stopped growing, since a reallocation would leave them
    // dangling.
    lines_.clear();
    std::size_t begin = 0, i = 0;
    for (const TCurve *k = curves; k; k = k->Next, ++i) {
        lines_.push_back({k->Color,
            std::span<const pmqt::DevicePoint>(points_.data() + begin, ends_[i] - begin)});
        begin = ends_[i];
    }
    image_.DrawPolylines(lines_);
}
