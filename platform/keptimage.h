// A picture kept between the paints of a window, so that a paint which changes only what lies
// over it (a crosshair, a box) copies it instead of drawing it again.
//
// The picture is an image of the kind of surface the window is painted on (the desktop's painter,
// a recording surface in tests; Surface::MakeImage). A surface that keeps no images gets none:
// the caller then draws the picture straight onto it.
#pragma once

#include <functional>
#include <memory>

#include "platform/pmtypes.h"

namespace pm {

class Image;

class KeptImage {
public:
    KeptImage();
    ~KeptImage();
    KeptImage(const KeptImage &) = delete;
    KeptImage &operator=(const KeptImage &) = delete;

    // Whether a picture of size is kept that the surface of hps shows.
    bool Fits(HPS hps, SIZEL size) const;
    // Draws the picture anew: draw runs on a presentation space over an image of size, of the
    // kind the surface of hps shows: a new white one, or the image kept drawn over again when it
    // fits (draw covers all of it, as a picture with a background does). False, and nothing
    // kept, when that surface keeps no images or hps is not open.
    bool Draw(HPS hps, SIZEL size, const std::function<void(HPS)> &draw);
    // Copies the picture onto hps with its lower left corner at the origin. False, drawing
    // nothing, when none is kept or the surface of hps does not show it.
    bool Show(HPS hps) const;
    // Lets the picture go.
    void Drop();

private:
    std::unique_ptr<Image> image_;
};

} // namespace pm
