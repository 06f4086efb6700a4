// Presentation spaces and the drawing surfaces behind them.
//
// An HPS names one open presentation space, which forwards the Gpi* calls and WinFillRect to
// its Surface and keeps the current position. Handles are checked: a closed or made-up handle
// makes the call fail instead of touching freed memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/pmtypes.h"

namespace pm {

class Surface;

// A picture a surface made (Surface::MakeImage) to be kept between paints: drawn through a
// presentation space of its own, then copied onto surfaces of the kind that made it
// (Surface::DrawImage), as often as they are painted.
class Image {
public:
    virtual ~Image() = default;
    virtual SIZEL Size() const = 0;
    // Starts the picture anew and returns the surface that draws it until EndDraw; the image is
    // not copied meanwhile. A new image is white; one drawn before keeps its pixels where the
    // new picture does not draw over them.
    virtual Surface &BeginDraw() = 0;
    virtual void EndDraw() = 0;
};

// Receives the drawing calls of a presentation space, unvalidated and in order.
// Coordinates are platform device units (origin lower left, y up), any LONG value.
class Surface {
public:
    virtual ~Surface() = default;

    // Return false for a colour or line type the surface does not know (state unchanged).
    virtual bool SetColor(LONG color) = 0;
    virtual bool SetLineType(LONG lineType) = 0;
    virtual void Move(POINTL to) = 0;
    // A line from the current position to `to`.
    virtual void Line(POINTL to) = 0;
    // Line to each of count points in order; a surface may take them at once.
    virtual void PolyLine(const POINTL *points, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            Line(points[i]);
    }
    // CP850 text with its baseline starting at `at`; returns its advance width in device units.
    virtual LONG CharStringAt(POINTL at, std::string_view text) = 0;
    // Fills the inclusive-exclusive rectangle; false for an unknown colour.
    virtual bool FillRect(const RECTL &rect, LONG color) = 0;
    // Fills the closed polygons, each of three points or more, together in the current colour by
    // the alternate (even-odd) rule. The current position is not changed.
    virtual void FillArea(const std::vector<std::vector<POINTL>> &figures) = 0;
    virtual FONTMETRICS FontMetrics() = 0;
    // Completes pending output (batched lines); called when the presentation space closes.
    virtual void Flush() { }

    // Kept images. A new white image of size that surfaces of this kind show; none when they
    // keep no images (the default), or for a size that is not positive.
    virtual std::unique_ptr<Image> MakeImage(SIZEL size)
    {
        (void)size;
        return nullptr;
    }
    // Whether this surface shows image (one made by a surface of its kind).
    virtual bool Shows(const Image &image) const
    {
        (void)image;
        return false;
    }
    // Draws image with its lower left corner at the origin, after everything drawn before it;
    // false, drawing nothing, for an image this surface does not show.
    virtual bool DrawImage(const Image &image)
    {
        (void)image;
        return false;
    }
};

// Opens a presentation space on surface, which is not owned and must outlive it.
// The colour starts at CLR_DEFAULT, the line type at LINETYPE_DEFAULT, the position at (0, 0);
// the surface is not told these defaults.
HPS OpenPS(Surface &surface);
// Same, owning the surface; it is destroyed by ClosePS.
HPS OpenPS(std::unique_ptr<Surface> surface);
// Flushes the surface and closes the handle. FALSE for a handle that is not open.
BOOL ClosePS(HPS hps);
// The surface of an open handle, nullptr otherwise.
Surface *SurfaceOf(HPS hps);

// Opens a presentation space for the lifetime of this object.
class PresentationSpace {
public:
    explicit PresentationSpace(Surface &surface) : hps_(OpenPS(surface)) { }
    ~PresentationSpace() { ClosePS(hps_); }
    PresentationSpace(const PresentationSpace &) = delete;
    PresentationSpace &operator=(const PresentationSpace &) = delete;
    HPS handle() const { return hps_; }
    operator HPS() const { return hps_; }

private:
    HPS hps_;
};

} // namespace pm
