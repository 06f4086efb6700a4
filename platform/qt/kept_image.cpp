/*
 * Keeps pictures as raster images that a painter surface can copy back later. MakeImage sizes an
 * image for the device's pixel ratio, BeginDraw lends a surface that paints into it, and EndDraw
 * completes the pixels that DrawImage copies.
 */
#include "platform/qt/kept_image.h"

#include <algorithm>
#include <cmath>

namespace pmqt {

PainterImage::PainterImage(SIZEL size, qreal ratio)
    : size_(size), image_(static_cast<int>(std::lround(size.cx * ratio)),
                       static_cast<int>(std::lround(size.cy * ratio)), QImage::Format_RGB32)
{
    // Painting stays in platform units: 100 by 50 at ratio 1.5 is stored as 150 by 75 pixels.
    image_.setDevicePixelRatio(ratio);
    image_.fill(0xFFFFFFFF);
}

PainterImage::~PainterImage() { EndDraw(); }

pm::Surface &PainterImage::BeginDraw()
{
    // Ends any unfinished drawing first; surfaces lent earlier become invalid.
    EndDraw();
    painter_.emplace(&image_);
    surface_.emplace(*painter_, QSize(static_cast<int>(size_.cx), static_cast<int>(size_.cy)));
    return *surface_;
}

void PainterImage::EndDraw()
{
    // The surface goes before the painter because its last flush still paints through it.
    surface_.reset(); // flushes what it batched
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

std::unique_ptr<pm::Image> PainterSurface::MakeImage(SIZEL size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    const QPaintDevice *device = painter_.device();
    const qreal ratio = device ? std::max<qreal>(1, device->devicePixelRatioF()) : 1;
    auto image = std::make_unique<PainterImage>(size, ratio);
    // QImage is null when its memory can't be allocated.
    if (image->Pixels().isNull())
        return nullptr;
    return image;
}

bool PainterSurface::Shows(const pm::Image &image) const
{
    return dynamic_cast<const PainterImage *>(&image) != nullptr;
}

bool PainterSurface::DrawImage(const pm::Image &image)
{
    const auto *painted = dynamic_cast<const PainterImage *>(&image);
    if (!painted)
        return false;
    // Batched drawing must land first, or it would cover the image.
    Flush();
    const SIZEL size = painted->Size();
    // The image's top row is platform row size.cy - 1, device row area height - size.cy.
    painter_.drawImage(QPointF(0, area_.height() - size.cy), painted->Pixels());
    return true;
}

} // namespace pmqt
