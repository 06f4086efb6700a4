/*
 * Holds a white QImage that is painted either through a PainterSurface and its presentation space,
 * between BeginPaint and EndPaint, or directly by QPainter in DrawPolylines.
 */
#include "platform/qt/offscreen_image.h"

#include "platform/qt/painter_surface.h"
#include "platform/surface.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <optional>

namespace pmqt {

struct OffscreenImage::TImpl {
    QImage image;
    std::optional<QPainter> painter;
    std::optional<PainterSurface> surface;
    HPS hps = 0;
    QPolygonF poly;
};

OffscreenImage::OffscreenImage(int width, int height)
{
    EnsureGuiApplication();
    impl_ = std::make_unique<TImpl>();
    impl_->image = QImage(width, height, QImage::Format_RGB32);
    impl_->image.fill(0xFFFFFFFF);
}

OffscreenImage::~OffscreenImage() = default;

int OffscreenImage::Width() const { return impl_->image.width(); }

int OffscreenImage::Height() const { return impl_->image.height(); }

HPS OffscreenImage::BeginPaint()
{
    TImpl &m = *impl_;
    m.painter.emplace(&m.image);
    m.surface.emplace(*m.painter, m.image.size());
    m.hps = pm::OpenPS(*m.surface);
    return m.hps;
}

// The reverse of BeginPaint. Destroying the surface flushes its gathered lines, so the painter
// must still be active at that point.
void OffscreenImage::EndPaint()
{
    TImpl &m = *impl_;
    pm::ClosePS(m.hps);
    m.surface.reset();
    m.painter->end();
    m.painter.reset();
}

const void *OffscreenImage::Bits() const { return impl_->image.constBits(); }

// Opens a painter of its own; an image takes one painter at a time, so this must not run between
// BeginPaint and EndPaint.
void OffscreenImage::DrawPolylines(std::span<const DevicePolyline> lines)
{
    TImpl &m = *impl_;
    QPainter painter(&m.image);
    for (const DevicePolyline &line : lines) {
        painter.setPen(PaletteColor(line.Color));
        // The polygon is kept between calls so that its memory can be reused.
        m.poly.clear();
        for (const DevicePoint &p : line.Points)
            m.poly.append(QPointF(p.X, p.Y));
        painter.drawPolyline(m.poly);
    }
    painter.end();
}

} // namespace pmqt
