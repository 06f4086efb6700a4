/*
 * Paints one in-memory image by two routes: the platform's drawing calls over a Qt painter, and
 * Qt's own polylines. BeginPaint builds painter, surface and presentation space in that order, and
 * EndPaint, which needs a BeginPaint before it, takes them down in reverse. DrawPolylinesDirect
 * opens its own painter, so it must run outside such a pair: an image takes one active painter at
 * a time.
 */
#include "platform/qt/bench_image.h"

#include "platform/qt/painter_surface.h"
#include "platform/surface.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <cmath>
#include <optional>

struct BenchImage::TImpl {
    QImage image;
    std::optional<QPainter> painter;
    std::optional<pmqt::PainterSurface> surface;
    HPS hps = 0;
    // Kept between curves and calls so its storage can be reused.
    QPolygonF poly;
};

BenchImage::BenchImage(int width, int height)
{
    pmqt::EnsureGuiApplication();
    impl_ = std::make_unique<TImpl>();
    impl_->image = QImage(width, height, QImage::Format_RGB32);
    impl_->image.fill(0xFFFFFFFF);
}

BenchImage::~BenchImage() = default;

HPS BenchImage::BeginPaint()
{
    TImpl &m = *impl_;
    m.painter.emplace(&m.image);
    m.surface.emplace(*m.painter, m.image.size());
    m.hps = pm::OpenPS(*m.surface);
    return m.hps;
}

void BenchImage::EndPaint()
{
    TImpl &m = *impl_;
    pm::ClosePS(m.hps);
    m.surface.reset();
    m.painter->end();
    m.painter.reset();
}

const void *BenchImage::Bits() const { return impl_->image.constBits(); }

void BenchImage::DrawPolylinesDirect(const TCurve *curves, const TDrawParams &params)
{
    TImpl &m = *impl_;
    const int width = m.image.width(), height = m.image.height();
    // The ranges must not be empty. A width of 800 over X from -2 to 2 gives sx = 200 and ox =
    // 400, so X = 1 lands in column 600.
    const double sx = width / (params.XMax - params.XMin);
    const double sy = height / (params.YMax - params.YMin);
    const double ox = std::round(-params.XMin * sx), oy = std::round(-params.YMin * sy);
    QPainter painter(&m.image);
    for (const TCurve *k = curves; k; k = k->Next) {
        painter.setPen(pmqt::PaletteColor(k->Color));
        m.poly.clear();
        // World Y grows upwards and image rows downwards: at height 600, a scaled Y of 0 becomes
        // row 599.
        for (const TWorldPoint *p = k->First; p; p = p->Next)
            m.poly.append(QPointF(
                std::nearbyint(ox + p->X * sx), height - 1 - std::nearbyint(oy + p->Y * sy)));
        painter.drawPolyline(m.poly);
    }
    painter.end();
}
