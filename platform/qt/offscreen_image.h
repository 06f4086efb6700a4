#pragma once
// An offscreen picture for measuring drawing: a white image of a fixed size, painted through the
// Qt painter surface with a painter per paint, as a paint event has; and Qt drawing polylines of
// device points by itself, the peer the platform's drawing is measured against. Callers see no
// Qt type.
#include "platform/pmtypes.h"

#include <memory>
#include <span>

namespace pmqt {

// A point in device pixels, origin at the top left of the image, y down.
struct DevicePoint {
    double X, Y;
};

// One polyline of DrawPolylines: its colour index and its points.
struct DevicePolyline {
    LONG Color;
    std::span<const DevicePoint> Points;
};

class OffscreenImage {
public:
    // Makes the offscreen GUI application when there is none yet.
    OffscreenImage(int width, int height);
    ~OffscreenImage();
    OffscreenImage(const OffscreenImage &) = delete;
    OffscreenImage &operator=(const OffscreenImage &) = delete;

    int Width() const;
    int Height() const;

    // A painter and a presentation space over the image until EndPaint, which closes both.
    HPS BeginPaint();
    void EndPaint();

    // The first pixel, for keeping the drawing from being optimised away.
    const void *Bits() const;

    // Qt by itself: each line drawn with one painter as one polyline in its palette colour,
    // without gaps or clipping.
    void DrawPolylines(std::span<const DevicePolyline> lines);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace pmqt
