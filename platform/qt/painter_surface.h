// The Qt painter behind a presentation space: windows, full screen, PNG and SVG images.
//
// Platform coordinates (origin lower left, y up) are flipped onto the paint device: platform
// row y is device row height - 1 - y. Colour indexes map to the default palette, line types to
// dash patterns. Consecutive lines are drawn as one polyline, flushed when the colour or line
// type changes, on a move, before text or a fill, and at Flush. Any LONG coordinate is safe:
// lines and areas are clipped to a band around the device before they reach Qt.
//
// Solid lines on a painter over an image (a QImage, a window's backing store) drawn without
// scaling or rotation go straight into its pixels through the line drawer (line_drawer.h): the
// pixels Qt's painter sets, in the exact palette colour, within the painter's clip. They are
// collected and written together before text, a fill, a line the painter draws, and at Flush.
// Other lines (dashes, a scaled or vector device such as SVG, PDF and printers) are drawn by the
// painter.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/line_drawer.h"
#include "platform/surface.h"

class QImage;
class QIODevice;
class QPainter;

namespace pmqt {

// RGB of a colour index of the default palette (CLR_DEFAULT and CLR_NEUTRAL black,
// CLR_BACKGROUND and CLR_WHITE white); an invalid QColor for anything else.
QColor PaletteColor(LONG color);

// The font every painter surface draws text with: DejaVu Sans at 12 pixels when installed,
// otherwise the application's default font.
QFont DefaultFont();

// False when the font database has no family at all, so text would come out invisible.
// Reports that once on standard error.
bool CheckFonts();

class PainterSurface : public pm::Surface {
public:
    // Draws with painter, which must be active and outlive this surface, onto an area of `area`
    // device pixels starting at the painter's origin.
    PainterSurface(QPainter &painter, QSize area);
    ~PainterSurface() override;

    bool SetColor(LONG color) override;
    bool SetLineType(LONG lineType) override;
    void Move(POINTL to) override;
    void Line(POINTL to) override;
    void PolyLine(const POINTL *points, std::size_t count) override;
    LONG CharStringAt(POINTL at, std::string_view text) override;
    bool FillRect(const RECTL &rect, LONG color) override;
    void FillArea(const std::vector<std::vector<POINTL>> &figures) override;
    FONTMETRICS FontMetrics() override;
    void Flush() override;

    // Kept images (kept_image.h): raster images at the device pixel ratio of the painter's
    // device, which every painter surface shows.
    std::unique_ptr<pm::Image> MakeImage(SIZEL size) override;
    bool Shows(const pm::Image &image) const override;
    bool DrawImage(const pm::Image &image) override;

    // Whether solid lines go through the line drawer (the painter paints an image it may draw
    // into) rather than the painter.
    bool DrawsOwnLines() const { return batch_.has_value(); }

private:
    void ApplyPen();
    void FindPixels();
    bool OwnLines() const;
    // Completes the polyline being collected: into the batch, or drawn by the painter.
    void EndPolyline();
    // Writes the batch's lines, before anything else is drawn over them.
    void DrawBatch();
    // Adds the polyline through count points of the flipped device (y down, before the painter's
    // translation) to the batch.
    void AddOwn(const QPoint *points, std::size_t count);
    void DrawClipped();
    bool InBand(POINTL p) const; // within the band around the device that needs no clipping

    QPainter &painter_;
    QSize area_;
    QColor color_;
    LONG colorIndex_; // the colour index color_ was last set from
    LONG lineType_;
    POINTL current_ {0, 0};
    std::uint64_t bandWidth_, bandHeight_; // the band's extent: device size + 2 * margin
    std::vector<POINTL> pending_;          // the polyline being collected, platform coordinates
    std::vector<QPointF> flipped_;         // reused buffer of device points for one polyline
    bool pendingInBand_ = true; // every pending point lies in the band that needs no clipping
    // Solid lines for the line drawer, when the painter paints an image it may draw into (none
    // otherwise); the painter's translation onto the image and its clip, as rectangles.
    std::optional<LineBatch> batch_;
    QPoint offset_;
    std::vector<TPixelRect> clip_;
};

// Whether solid one-pixel lines on an image go through the line drawer (the default) or, as
// every other line, through the painter: the switch that lets a test compare the two. Read when a
// surface is made.
void SetOwnLineDrawing(bool on);

using DrawFunction = std::function<void(HPS hps)>;

// Creates a QGuiApplication on the offscreen platform when the process has none yet, so that
// fonts and images work in a command-line tool. Returns false if none could be made.
bool EnsureGuiApplication();

// An image of size filled white, with draw run on a presentation space over it.
QImage RenderImage(QSize size, const DrawFunction &draw);
// Same, written as PNG, or as SVG with the calls as vector graphics. False when the file
// could not be written.
bool RenderPng(const QString &path, QSize size, const DrawFunction &draw);
bool RenderSvg(const QString &path, QSize size, const DrawFunction &draw);
// The SVG document written to device, which must be open for writing.
bool RenderSvg(QIODevice &device, QSize size, const DrawFunction &draw);

} // namespace pmqt
