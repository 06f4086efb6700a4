#pragma once
// The picture the drawing benchmarks paint into: a white image of a fixed size, painted through
// the Qt painter surface with a painter per paint, as a paint event has; and the Qt peer, which
// draws world curves with Qt itself. The benchmark programs under bench/ see no Qt type.
#include "platform/pmtypes.h"
#include "plot/curves.h"
#include "plot/settings.h"

#include <memory>

class BenchImage {
public:
    // Makes the offscreen GUI application when there is none yet.
    BenchImage(int width, int height);
    ~BenchImage();
    BenchImage(const BenchImage &) = delete;
    BenchImage &operator=(const BenchImage &) = delete;

    // A painter and a presentation space over the image until EndPaint, which closes both.
    HPS BeginPaint();
    void EndPaint();

    // The first pixel, for DoNotOptimize.
    const void *Bits() const;

    // Qt by itself: the world points of every curve scaled onto the image (origin rounded half
    // away from zero, points to nearest) and drawn as one polyline per curve in its palette
    // colour, without gaps or clipping.
    void DrawPolylinesDirect(const TCurve *curves, const TDrawParams &params);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};
