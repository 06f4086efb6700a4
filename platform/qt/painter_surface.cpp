/*
 * Draws the platform's lines, texts and filled areas through a QPainter, and renders whole
 * pictures to an image, PNG or SVG. Platform coordinates have their origin at the bottom left with
 * y up, so drawing flips y. Line calls only collect points; ending the polyline puts it into a
 * pixel batch when the target is a suitable raster image, and otherwise hands it to the painter.
 * Since the batch is written later and past the painter, it has to be drawn before the painter
 * draws anything itself, or the stacking order changes. Text and fills therefore flush first, and
 * the destructor flushes what is left.
 */
#include "platform/qt/painter_surface.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPolygonF>
#include <QRegion>
#include <QSvgGenerator>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>

#include "platform/cp850.h"
#include "platform/pmgpi.h"
#include "platform/qt/png_indexed.h"

namespace pmqt {
namespace {

// Lines are clipped to the device grown by this margin on every side; beyond it nothing is
// visible, and inside it Qt's integer raster paths are exact.
constexpr std::int64_t kBand = 1 << 14;

// Dash patterns in pixels, on/off alternating, like the platform's line types.
const QList<qreal> *DashPattern(LONG lineType)
{
    // The lists are static so that the pointers returned stay valid. QPen wants pairs of dash and
    // gap, so a pattern needs an even number of entries.
    static const QList<qreal> dot {1, 2};
    static const QList<qreal> shortDash {4, 4};
    static const QList<qreal> dashDot {8, 3, 1, 3};
    static const QList<qreal> doubleDot {1, 2, 1, 6};
    static const QList<qreal> longDash {12, 4};
    static const QList<qreal> dashDoubleDot {8, 3, 1, 3, 1, 3};
    static const QList<qreal> alternate {1, 1};
    switch (lineType) {
    case LINETYPE_DOT: return &dot;
    case LINETYPE_SHORTDASH: return &shortDash;
    case LINETYPE_DASHDOT: return &dashDot;
    case LINETYPE_DOUBLEDOT: return &doubleDot;
    case LINETYPE_LONGDASH: return &longDash;
    case LINETYPE_DASHDOUBLEDOT: return &dashDoubleDot;
    case LINETYPE_ALTERNATE: return &alternate;
    // LINETYPE_INVISIBLE ends here too; EndPolyline discards such lines before the pen matters.
    default: return nullptr; // default, solid
    }
}

// Liang-Barsky: clips the segment a-b to the box; false when nothing of it is inside.
bool ClipSegment(
    double &ax, double &ay, double &bx, double &by, double x0, double y0, double x1, double y1)
{
    // The part of the segment from t0 to t1 is what is left after the sides tested so far. From
    // (-10, 5) to (10, 5) with the left side at 0, p is -20 and q is -10, so t0 becomes 0.5 and
    // the start moves to (0, 5).
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: a negative q means it lies wholly outside,
        // otherwise the side cuts nothing. This also keeps the division below from dividing by
        // zero.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this side and can only raise t0; a positive
        // one means it leaves and can only lower t1. Once the two would cross, nothing is inside.
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    // Both new ends are computed from the old start, which the next lines overwrite.
    const double sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

// Sutherland-Hodgman: the polygon cut to the box, in doubles. Points of the box keep the
// winding of the polygon around them, so either fill rule fills the same pixels inside it.
std::vector<QPointF> ClipPolygon(
    const std::vector<POINTL> &polygon, double x0, double y0, double x1, double y1)
{
    std::vector<QPointF> out;
    out.reserve(polygon.size());
    for (const POINTL &p : polygon)
        out.emplace_back(static_cast<double>(p.x), static_cast<double>(p.y));
    // Each edge of the box: inside test and the crossing of a segment with its line.
    for (int edge = 0; edge < 4 && !out.empty(); ++edge) {
        auto inside = [&](const QPointF &p) {
            switch (edge) {
            case 0: return p.x() >= x0;
            case 1: return p.x() <= x1;
            case 2: return p.y() >= y0;
            default: return p.y() <= y1;
            }
        };
        // Called only for two points on different sides of the edge, so the divisor is not zero.
        auto cross = [&](const QPointF &a, const QPointF &b) {
            const double limit = edge == 0 ? x0 : edge == 1 ? x1 : edge == 2 ? y0 : y1;
            const bool vertical = edge < 2;
            const double t =
                vertical ? (limit - a.x()) / (b.x() - a.x()) : (limit - a.y()) / (b.y() - a.y());
            return vertical ? QPointF(limit, a.y() + t * (b.y() - a.y()))
                            : QPointF(a.x() + t * (b.x() - a.x()), limit);
        };
        std::vector<QPointF> next;
        next.reserve(out.size() + 4);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const QPointF &a = out[i];
            // The index wraps, so the last point is joined to the first and the figure counts as
            // closed.
            const QPointF &b = out[(i + 1) % out.size()];
            // A point inside is kept before the crossing that follows it, which preserves the
            // order. Cut at x 0, the square (-5, 0), (5, 0), (5, 10), (-5, 10) becomes (0, 0), (5,
            // 0), (5, 10), (0, 10).
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn)
                next.push_back(a);
            if (aIn != bIn)
                next.push_back(cross(a, b));
        }
        out = std::move(next);
    }
    return out;
}

std::atomic<bool> ownLineDrawing {true};

} // namespace

// The switch is read when a surface looks for its pixels during construction, so a surface that
// already exists keeps its way of drawing.
void SetOwnLineDrawing(bool on) { ownLineDrawing = on; }

// An index without a colour gives an invalid QColor; SetColor and FillRect test for that and
// refuse it. Several indexes share a colour, such as CLR_DEFAULT, CLR_BLACK and CLR_NEUTRAL.
QColor PaletteColor(LONG color)
{
    switch (color) {
    case CLR_DEFAULT: return QColor::fromRgb(QRgb {0x000000});
    case CLR_WHITE: return QColor::fromRgb(QRgb {0xFFFFFF});
    case CLR_BLACK: return QColor::fromRgb(QRgb {0x000000});
    case CLR_BACKGROUND: return QColor::fromRgb(QRgb {0xFFFFFF});
    case CLR_BLUE: return QColor::fromRgb(QRgb {0x0000FF});
    case CLR_RED: return QColor::fromRgb(QRgb {0xFF0000});
    case CLR_PINK: return QColor::fromRgb(QRgb {0xFF00FF});
    case CLR_GREEN: return QColor::fromRgb(QRgb {0x00FF00});
    case CLR_CYAN: return QColor::fromRgb(QRgb {0x00FFFF});
    case CLR_YELLOW: return QColor::fromRgb(QRgb {0xFFFF00});
    case CLR_NEUTRAL: return QColor::fromRgb(QRgb {0x000000});
    case CLR_DARKGRAY: return QColor::fromRgb(QRgb {0x808080});
    case CLR_DARKBLUE: return QColor::fromRgb(QRgb {0x000080});
    case CLR_DARKRED: return QColor::fromRgb(QRgb {0x800000});
    case CLR_DARKPINK: return QColor::fromRgb(QRgb {0x800080});
    case CLR_DARKGREEN: return QColor::fromRgb(QRgb {0x008000});
    case CLR_DARKCYAN: return QColor::fromRgb(QRgb {0x008080});
    case CLR_BROWN: return QColor::fromRgb(QRgb {0x808000});
    case CLR_PALEGRAY: return QColor::fromRgb(QRgb {0xCCCCCC});
    default: return QColor();
    }
}

bool CheckFonts()
{
    // Evaluated once per process: the message appears at most once, and fonts added later do not
    // change the answer.
    static const bool available = [] {
        const bool any = !QFontDatabase::families().isEmpty();
        if (!any)
            std::fputs("Plotan: keine Schriften gefunden, Texte bleiben unsichtbar\n", stderr);
        return any;
    }();
    return available;
}

QFont DefaultFont()
{
    CheckFonts();
    QFont font = QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))
        ? QFont(QStringLiteral("DejaVu Sans"))
        : QGuiApplication::font();
    // A size in pixels rather than points keeps the text height independent of the device's
    // resolution.
    font.setPixelSize(12);
    return font;
}

// The painter must stay active until the surface is gone, because the destructor still draws. Its
// render hint, font and pen are changed and not put back. The band sizes are the full lengths of
// the ranges InBand tests: an area 800 wide gives 800 + 2 * 16384 = 33568.
PainterSurface::PainterSurface(QPainter &painter, QSize area)
    : painter_(painter), area_(area), color_(PaletteColor(CLR_DEFAULT)), colorIndex_(CLR_DEFAULT),
      lineType_(LINETYPE_DEFAULT),
      bandWidth_(static_cast<std::uint64_t>(std::int64_t {area.width()} + 2 * kBand)),
      bandHeight_(static_cast<std::uint64_t>(std::int64_t {area.height()} + 2 * kBand))
{
    // Has to come before FindPixels, which turns down a painter that antialiases.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setFont(DefaultFont());
    ApplyPen();
    FindPixels();
}

// Every early return leaves batch_ empty, and OwnLines then sends all lines through the painter.
void PainterSurface::FindPixels()
{
    // The line drawer sets the pixels of the raster painter's one-pixel cosmetic pen: only where
    // that painter draws them, onto 32-bit pixels that take an opaque colour as it is, with a
    // whole-pixel translation and nothing that blends.
    QPaintEngine *engine = painter_.paintEngine();
    if (!ownLineDrawing || !engine || engine->type() != QPaintEngine::Raster)
        return;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return;
    constexpr int kLimit = LineBatch::kMaxSize;
    // On a scaled image ApplyPen asks for a pen wider than one pixel, which the batch does not
    // draw.
    if (image->width() > kLimit || image->height() > kLimit || image->devicePixelRatio() != 1)
        return;
    const QTransform t = painter_.deviceTransform();
    // A shift by half a pixel fails the comparison with its rounded value, as does any scaling or
    // rotation by its type.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()) || std::abs(t.dx()) > kLimit || std::abs(t.dy()) > kLimit)
        return;
    if (painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0 || painter_.testRenderHint(QPainter::Antialiasing))
        return;
    offset_ = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    // The clip is in image pixels. The system clip already is, and an empty one means no
    // restriction; the painter's own clip is in its logical coordinates and needs the offset. It
    // is read here once, so a clip set on the painter afterwards does not reach the batch.
    QRegion clip(image->rect());
    if (!engine->systemClip().isEmpty())
        clip &= engine->systemClip();
    if (painter_.hasClipping())
        clip &= painter_.clipRegion().translated(offset_);
    // QRect's right and bottom name the last pixel inside; the batch gets the first one outside,
    // so columns 0 to 9 become 0 and 10.
    for (const QRect &r : clip)
        clip_.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    // The pixels the painter draws into (constBits: never a copy of them).
    batch_.emplace(TPixelImage {
        reinterpret_cast<std::uint32_t *>(const_cast<uchar *>(image->constBits())),
        static_cast<std::ptrdiff_t>(image->bytesPerLine() / 4), image->width(), image->height()});
}

bool PainterSurface::OwnLines() const
{
    return batch_ && (lineType_ == LINETYPE_DEFAULT || lineType_ == LINETYPE_SOLID);
}

// Takes points whose y is already flipped, unlike those in pending_. The colour goes in with the
// points, so one batch can hold lines of different colours.
void PainterSurface::AddOwn(const QPoint *points, std::size_t count)
{
    TPixelPoint *out = batch_->Append(count, color_.rgba());
    for (std::size_t i = 0; i < count; ++i)
        out[i] = {points[i].x() + offset_.x(), points[i].y() + offset_.y()};
}

void PainterSurface::DrawBatch()
{
    if (batch_ && !batch_->Empty())
        batch_->Draw(clip_.data(), clip_.size());
}

// The last polyline may still be pending here, as nothing else marks the end of the drawing.
PainterSurface::~PainterSurface() { Flush(); }

void PainterSurface::ApplyPen()
{
    QPen pen(color_);
    // A platform pixel is devicePixelRatio pixels of the device: lines keep their weight on a
    // scaled screen, and dash patterns (in pen widths) their lengths.
    const QPaintDevice *device = painter_.device();
    pen.setWidthF(std::max<qreal>(1, device ? device->devicePixelRatioF() : 1));
    // A cosmetic pen keeps its width whatever transformation the painter has.
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    if (const auto *dashes = DashPattern(lineType_)) {
        // Square caps would lengthen each dash by half a pen width at both ends: the dots of {1,
        // 2} would become 2 on and 1 off.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(*dashes);
    } else {
        pen.setCapStyle(Qt::SquareCap); // the end point belongs to the line
    }
    painter_.setPen(pen);
}

bool PainterSurface::SetColor(LONG color)
{
    // Every polyline of a curve list sets its colour: the same one again changes nothing.
    if (color == colorIndex_)
        return true;
    // An unknown index is refused before anything changes, so the pending polyline and the old
    // colour stay.
    const QColor c = PaletteColor(color);
    if (!c.isValid())
        return false;
    // Two indexes with the same colour do not break the polyline; only the index is noted.
    if (c != color_) {
        // The points collected so far belong to the old colour, so they must go out before color_
        // changes.
        EndPolyline();
        color_ = c;
        ApplyPen();
    }
    colorIndex_ = color;
    return true;
}

bool PainterSurface::SetLineType(LONG lineType)
{
    if (!IsLineType(lineType))
        return false;
    if (lineType != lineType_) {
        // As with the colour, the pending points are drawn with the line type they were collected
        // under.
        EndPolyline();
        lineType_ = lineType;
        ApplyPen();
    }
    return true;
}

// Ends the polyline without drawing the batch, so many separate lines still go out together. A
// move with no line after it leaves no mark.
void PainterSurface::Move(POINTL to)
{
    EndPolyline();
    current_ = to;
}

bool PainterSurface::InBand(POINTL p) const
{
    // -kBand <= x <= width + kBand, and the same for y, as one unsigned comparison each.
    return static_cast<std::uint64_t>(std::int64_t {p.x} + kBand) <= bandWidth_ &&
        static_cast<std::uint64_t>(std::int64_t {p.y} + kBand) <= bandHeight_;
}

void PainterSurface::Line(POINTL to)
{
    // The start point is added only to an empty polyline, so successive calls extend one polyline
    // and its joints are not drawn twice. After a flush the next line starts again from current_,
    // which flushing leaves alone.
    if (pending_.empty()) {
        pending_.push_back(current_);
        pendingInBand_ = InBand(current_);
    }
    pending_.push_back(to);
    // One point outside the band is enough to send the whole polyline through DrawClipped.
    pendingInBand_ &= InBand(to);
    current_ = to;
}

void PainterSurface::PolyLine(const POINTL *points, std::size_t count)
{
    if (count == 0)
        return;
    if (pending_.empty()) {
        pending_.push_back(current_);
        pendingInBand_ = InBand(current_);
    }
    pending_.insert(pending_.end(), points, points + count);
    bool inBand = true;
    for (std::size_t i = 0; i < count; ++i)
        inBand &= InBand(points[i]);
    pendingInBand_ &= inBand;
    current_ = points[count - 1];
}

void PainterSurface::Flush()
{
    // The order matters: this may add the pending polyline to the batch, which the next call
    // draws.
    EndPolyline();
    DrawBatch();
}

// Sends the pending points one of three ways: into the batch, straight to the painter, or through
// DrawClipped when a point lies outside the band. Invisible lines are dropped, though current_ has
// already moved along them.
void PainterSurface::EndPolyline()
{
    if (pending_.empty())
        return;
    if (lineType_ != LINETYPE_INVISIBLE) {
        if (pendingInBand_ && OwnLines()) {
            // Points name pixels, hence the minus 1: at height 100, y 0 is row 99 and y 99 is row
            // 0.
            const int top = area_.height() - 1;
            TPixelPoint *out = batch_->Append(pending_.size(), color_.rgba());
            for (std::size_t i = 0; i < pending_.size(); ++i)
                out[i] = {static_cast<int>(pending_[i].x) + offset_.x(),
                    top - static_cast<int>(pending_[i].y) + offset_.y()};
        } else if (pendingInBand_) {
            // Lines in the batch are older than this one and must lie beneath it.
            DrawBatch();
            // Whole numbers as floating point: the painter takes them as they are, where it
            // would convert integer points itself.
            const int top = area_.height() - 1;
            flipped_.resize(pending_.size());
            QPointF *out = flipped_.data();
            for (std::size_t i = 0; i < pending_.size(); ++i)
                out[i] = QPointF(pending_[i].x, top - pending_[i].y);
            painter_.drawPolyline(out, static_cast<int>(flipped_.size()));
        } else {
            DrawClipped();
        }
    }
    pending_.clear();
}

// Cuts the polyline to the band and draws the connected pieces as separate runs. With the right
// limit at 16484, the path (0, 0), (20000, 0), (20000, 50), (50, 50) gives two runs: one ending at
// (16484, 0) and one starting at (16484, 50). The segment between them is outside and dropped.
void PainterSurface::DrawClipped()
{
    const double x0 = -kBand, y0 = -kBand;
    const double x1 = area_.width() + kBand, y1 = area_.height() + kBand;
    const int top = area_.height() - 1;
    std::vector<QPoint> run;
    const bool own = OwnLines();
    // Own lines join the batch in order; only the painter needs the older ones drawn first.
    if (!own)
        DrawBatch();
    auto drawRun = [&] {
        if (run.size() >= 2) {
            if (own)
                AddOwn(run.data(), run.size());
            else
                painter_.drawPolyline(run.data(), static_cast<int>(run.size()));
        }
        run.clear();
    };
    for (size_t i = 1; i < pending_.size(); ++i) {
        double ax = pending_[i - 1].x, ay = pending_[i - 1].y;
        double bx = pending_[i].x, by = pending_[i].y;
        // Tested before the clipping, which moves the ends in place and would make any start look
        // inside.
        const bool startInside = ax >= x0 && ax <= x1 && ay >= y0 && ay <= y1;
        if (!ClipSegment(ax, ay, bx, by, x0, y0, x1, y1)) {
            drawRun();
            continue;
        }
        const QPoint a(static_cast<int>(std::lround(ax)), top - static_cast<int>(std::lround(ay)));
        const QPoint b(static_cast<int>(std::lround(bx)), top - static_cast<int>(std::lround(by)));
        // A start outside the band means the line comes in at a new place, which must not be
        // joined to the end of the previous run.
        if (!startInside || run.empty()) {
            drawRun();
            run.push_back(a);
        }
        run.push_back(b);
        // Looks at the original end, since the clipped one is inside by construction. A line that
        // leaves the band ends its run at the edge.
        const bool endInside = pending_[i].x >= x0 && pending_[i].x <= x1 && pending_[i].y >= y0 &&
            pending_[i].y <= y1;
        if (!endInside)
            drawRun();
    }
    drawRun();
}

// Returns the advance width even when the text is too far out to be drawn, so a caller can go on
// placing text after it.
LONG PainterSurface::CharStringAt(POINTL at, std::string_view text)
{
    Flush();
    const QString s = QString::fromStdString(pm::Cp850ToUtf8(text));
    const QFontMetrics metrics(painter_.font(), painter_.device());
    const LONG advance = metrics.horizontalAdvance(s);
    // No minus 1 here: y 0 puts the baseline on the bottom edge of the device, not on its last
    // row. The 64-bit difference cannot overflow for an extreme y.
    const std::int64_t baseline = static_cast<std::int64_t>(area_.height()) - at.y;
    if (at.x >= -kBand && at.x <= area_.width() + kBand && baseline >= -kBand &&
        baseline <= area_.height() + kBand) {
        painter_.drawText(QPoint(at.x, static_cast<int>(baseline)), s);
    }
    return advance;
}

// False only for an unknown colour, and then nothing is flushed. An empty or inverted rectangle,
// or one off the device, draws nothing and still succeeds.
bool PainterSurface::FillRect(const RECTL &rect, LONG color)
{
    const QColor c = PaletteColor(color);
    if (!c.isValid())
        return false;
    Flush();
    // Inclusive-exclusive, cut to the device so every value stays small.
    const std::int64_t left = std::max<std::int64_t>(rect.xLeft, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.xRight, area_.width());
    const std::int64_t bottom = std::max<std::int64_t>(rect.yBottom, 0);
    const std::int64_t topEx = std::min<std::int64_t>(rect.yTop, area_.height());
    if (left < right && bottom < topEx) {
        // The upper edge becomes the first row: at height 100, y from 10 to 30 fills the 20 rows
        // 70 to 89.
        painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(area_.height() - topEx),
                              static_cast<int>(right - left), static_cast<int>(topEx - bottom)),
            c);
    }
    return true;
}

void PainterSurface::FillArea(const std::vector<std::vector<POINTL>> &figures)
{
    Flush();
    QPainterPath path;
    // All figures share one path, so with this rule a figure inside another cuts a hole in it.
    path.setFillRule(Qt::OddEvenFill);
    const double height = area_.height();
    for (const std::vector<POINTL> &figure : figures) {
        std::vector<QPointF> clipped =
            ClipPolygon(figure, -kBand, -kBand, static_cast<double>(area_.width() + kBand),
                static_cast<double>(area_.height() + kBand));
        // Fewer than three points enclose no area; a figure wholly outside the band comes back
        // empty.
        if (clipped.size() < 3)
            continue;
        // Platform points are pixel corners, as for FillRect: the square (0, 0) to (10, 10)
        // fills the pixels 0 to 9 of both directions.
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(clipped.size()));
        for (const QPointF &p : clipped)
            polygon.append(QPointF(p.x(), height - p.y()));
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    painter_.fillPath(path, color_);
}

FONTMETRICS PainterSurface::FontMetrics()
{
    const QFont font = painter_.font();
    const QFontMetrics m(font, painter_.device());
    // Zeroed first: the name copies below stop one byte short of their fields, so a name that is
    // too long still ends in a zero.
    FONTMETRICS fm {};
    const QByteArray family = pm::Utf8ToCp850(font.family().toStdString()).c_str();
    std::strncpy(fm.szFamilyname, family.constData(), sizeof fm.szFamilyname - 1);
    std::strncpy(fm.szFacename, family.constData(), sizeof fm.szFacename - 1);
    fm.usCodePage = 850;
    // The pixel size is -1 for a font set in points; the line height stands in for it then.
    fm.lEmHeight = font.pixelSize() > 0 ? font.pixelSize() : m.height();
    fm.lXHeight = m.xHeight();
    fm.lMaxAscender = m.ascent();
    fm.lMaxDescender = m.descent();
    fm.lLowerCaseAscent = m.xHeight();
    fm.lLowerCaseDescent = m.descent();
    // Uses the em height set above: a 12 pixel font with a line height of 15 has an internal
    // leading of 3.
    fm.lInternalLeading = std::max(0, m.height() - fm.lEmHeight);
    fm.lExternalLeading = std::max(0, m.leading());
    fm.lAveCharWidth = m.averageCharWidth();
    fm.lMaxCharInc = m.maxWidth();
    fm.lEmInc = m.horizontalAdvance(QLatin1Char('M'));
    fm.lMaxBaselineExt = m.height();
    return fm;
}

// False when the process already has an application without a GUI, since a second one cannot be
// made beside it.
bool EnsureGuiApplication()
{
    if (auto *app = QCoreApplication::instance())
        return qobject_cast<QGuiApplication *>(app) != nullptr;
    // A platform chosen in the environment wins. The variable is read when the application is
    // constructed, so it must be set before that.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps references to argc and argv, which therefore have to outlive this
    // call.
    static int argc = 1;
    static char name[] = "plotan";
    static char *argv[] = {name, nullptr};
    // Lives until the process ends; destroying it during static destruction is not safe.
    new QGuiApplication(argc, argv);
    return true;
}

namespace {

// The white fill is needed because a mapped or new image does not start out white. The surface is
// destroyed on return and flushes then, so the caller may end its painter only afterwards.
void Paint(QPainter &painter, QSize size, const DrawFunction &draw)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    PainterSurface surface(painter, size);
    const HPS hps = pm::OpenPS(surface);
    draw(hps);
    pm::ClosePS(hps);
}

// The pixels of a large picture live in a mapping of their own that asks for huge pages: a
// full-screen picture then costs a few page faults instead of thousands. The image unmaps it.
struct TMappedPixels {
    // Start and length of the whole mapping, not of the aligned pixels inside it, because munmap
    // has to release all of it.
    void *base;
    std::size_t bytes;
};

// QImage calls this when the last copy sharing the pixels goes, so the picture can be passed
// around by value.
void UnmapPixels(void *info)
{
    auto *m = static_cast<TMappedPixels *>(info);
    munmap(m->base, m->bytes);
    delete m;
}

QImage NewPicture(QSize size)
{
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const auto rowBytes = static_cast<std::size_t>(size.width()) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(size.height());
    // Below 4 MiB an ordinary image is used: 1000 by 1000 pixels take 4,000,000 bytes and stay
    // there, 1920 by 1080 take 8,294,400 and get a mapping. A failed mapping falls back the same
    // way.
    if (bytes < 2 * kHugePage)
        return QImage(size, QImage::Format_RGB32);
    const std::size_t span = bytes + kHugePage; // room to start on a huge page
    void *base = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return QImage(size, QImage::Format_RGB32);
    // Rounds up to the next multiple of 2 MiB. That skips less than one huge page, so the pixels
    // still fit into the span.
    const auto start =
        (reinterpret_cast<std::uintptr_t>(base) + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
#ifdef MADV_HUGEPAGE
    // Covers whole huge pages only: of 8,294,400 bytes the first three, with the tail on ordinary
    // pages. It is a hint, and the pixels work the same if the kernel declines it.
    madvise(reinterpret_cast<void *>(start), bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return QImage(reinterpret_cast<uchar *>(start), size.width(), size.height(),
        static_cast<qsizetype>(rowBytes), QImage::Format_RGB32, UnmapPixels,
        new TMappedPixels {base, span});
}

} // namespace

QImage RenderImage(QSize size, const DrawFunction &draw)
{
    EnsureGuiApplication();
    QImage image = NewPicture(size); // Paint fills it white
    QPainter painter(&image);
    Paint(painter, size, draw);
    // The image must not be handed on while a painter is still active on it.
    painter.end();
    return image;
}

bool RenderPng(const QString &path, QSize size, const DrawFunction &draw)
{
    QByteArray bytes;
    QFile file(path);
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched. A short write counts as failure.
    return EncodePng(RenderImage(size, draw), bytes) && file.open(QIODevice::WriteOnly) &&
        file.write(bytes) == bytes.size();
}

bool RenderSvg(const QString &path, QSize size, const DrawFunction &draw)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && RenderSvg(file, size, draw);
}

bool RenderSvg(QIODevice &device, QSize size, const DrawFunction &draw)
{
    EnsureGuiApplication();
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    // With the view box equal to the size, one SVG unit is one platform pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Plotan"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    Paint(painter, size, draw);
    // The generator writes the document out when the painter ends, so this result belongs to the
    // answer.
    return painter.end();
}

} // namespace pmqt
