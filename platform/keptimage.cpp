/*
 * Keeps one image that Draw fills and Show copies to the window's surface. Fits decides whether
 * Draw paints over the kept image or replaces it, so a Draw must have succeeded before Show can
 * copy anything.
 */
#include "platform/keptimage.h"

#include "platform/surface.h"

namespace pm {

// Both are defaulted here because std::unique_ptr needs the complete Image to delete it.
KeptImage::KeptImage() = default;
KeptImage::~KeptImage() = default;

bool KeptImage::Fits(HPS hps, SIZEL size) const
{
    const Surface *surface = SurfaceOf(hps);
    if (!image_ || !surface || !surface->Shows(*image_))
        return false;
    const SIZEL kept = image_->Size();
    return kept.cx == size.cx && kept.cy == size.cy;
}

bool KeptImage::Draw(HPS hps, SIZEL size, const std::function<void(HPS)> &draw)
{
    if (!Fits(hps, size)) {
        image_.reset();
        Surface *surface = SurfaceOf(hps);
        if (surface)
            image_ = surface->MakeImage(size);
        if (!image_)
            return false;
    }
    HPS ps = OpenPS(image_->BeginDraw());
    draw(ps);
    ClosePS(ps);
    image_->EndDraw();
    return true;
}

bool KeptImage::Show(HPS hps) const
{
    Surface *surface = SurfaceOf(hps);
    return image_ && surface && surface->DrawImage(*image_);
}

void KeptImage::Drop() { image_.reset(); }

} // namespace pm
