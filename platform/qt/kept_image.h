// The kept images of the painter surface (pm::Image): a raster image with a painter surface of
// its own that draws into it, at a device pixel ratio, so that on a scaled screen the copy is
// pixel for pixel what painting the picture straight onto the window gives.
#pragma once

#include <QImage>
#include <QPainter>

#include <optional>

#include "platform/qt/painter_surface.h"
#include "platform/surface.h"

namespace pmqt {

class PainterImage : public pm::Image {
public:
    // An image of size platform pixels, each ratio device pixels wide and high.
    PainterImage(SIZEL size, qreal ratio);
    ~PainterImage() override;

    SIZEL Size() const override { return size_; }
    pm::Surface &BeginDraw() override;
    void EndDraw() override;

    const QImage &Pixels() const { return image_; }

private:
    SIZEL size_;
    QImage image_;
    std::optional<QPainter> painter_;
    std::optional<PainterSurface> surface_;
};

} // namespace pmqt
