/*
 * Draws through a presentation space onto Qt images and files and checks the resulting pixels.
 * Platform y counts upward from the bottom row while image rows count downward from the top, so
 * most checks read the image through a helper that flips y. Some tests compare against fixed
 * colours and counts; others paint the same picture a second way and demand equal pixels. Where a
 * test builds its own surface, the painter is made first, then the surface, then the presentation
 * space, which is closed before the other two go.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/render.h"

namespace {

// Takes a platform y: in an image 20 rows high, y 0 is row 19. The mask drops the alpha byte, so
// results compare with plain 0xRRGGBB values. It counts in image pixels and so fits pictures of
// ratio 1.
QRgb Pixel(const QImage &image, int x, int platformY)
{
    return image.pixel(x, image.height() - 1 - platformY) & 0xFFFFFF;
}

// Moves first, so the segment does not depend on earlier drawing; the current position is left at
// the second point.
void Line(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1)
{
    const POINTL a {x0, y0}, b {x1, y1};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
}

struct PaletteCase {
    LONG color;
    // Without alpha, in the form Pixel returns.
    QRgb rgb;
};

TEST(PainterSurface, FillsWithThePaletteColourInPlatformCoordinates)
{
    const PaletteCase palette[] = {
        {CLR_DEFAULT, 0x000000},
        {CLR_WHITE, 0xFFFFFF},
        {CLR_BLACK, 0x000000},
        {CLR_BACKGROUND, 0xFFFFFF},
        {CLR_BLUE, 0x0000FF},
        {CLR_RED, 0xFF0000},
        {CLR_PINK, 0xFF00FF},
        {CLR_GREEN, 0x00FF00},
        {CLR_CYAN, 0x00FFFF},
        {CLR_YELLOW, 0xFFFF00},
        {CLR_NEUTRAL, 0x000000},
        {CLR_DARKGRAY, 0x808080},
        {CLR_DARKBLUE, 0x000080},
        {CLR_DARKRED, 0x800000},
        {CLR_DARKPINK, 0x800080},
        {CLR_DARKGREEN, 0x008000},
        {CLR_DARKCYAN, 0x008080},
        {CLR_BROWN, 0x808000},
        {CLR_PALEGRAY, 0xCCCCCC},
    };
    // Column i is 4 pixels wide and filled from platform y 0 up to (not including) 10.
    const QImage image = pmqt::RenderImage(QSize(4 * 19, 20), [&](HPS hps) {
        for (int i = 0; i < 19; ++i) {
            const RECTL r {4 * i, 0, 4 * i + 4, 10};
            EXPECT_TRUE(WinFillRect(hps, &r, palette[i].color)) << i;
        }
        // 16 is not a palette colour: the call must report failure.
        const RECTL r {0, 0, 4, 10};
        EXPECT_FALSE(WinFillRect(hps, &r, 16));
    });
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(palette[i].color);
        // The two opposite corners of the column show that its edges are exact: for i = 18 they
        // are x 72 and 75, the last of the 76 columns.
        EXPECT_EQ(Pixel(image, 4 * i, 0), palette[i].rgb);
        EXPECT_EQ(Pixel(image, 4 * i + 3, 9), palette[i].rgb);
    }
    EXPECT_EQ(Pixel(image, 0, 10), 0xFFFFFFu) << "yTop is exclusive";
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "top image row is platform y 19";
    EXPECT_EQ(image.pixel(0, 19) & 0xFFFFFF, 0x000000u) << "bottom image row is platform y 0";
}

TEST(PainterSurface, LinesAreFlippedAndKeepBothEnds)
{
    const QImage image = pmqt::RenderImage(QSize(40, 30), [](HPS hps) {
        GpiSetColor(hps, CLR_RED);
        Line(hps, 5, 0, 30, 0); // bottom row
        GpiSetColor(hps, CLR_BLUE);
        Line(hps, 2, 3, 2, 25); // vertical
        GpiSetColor(hps, CLR_GREEN);
        const POINTL start {10, 10}, p1 {20, 10}, p2 {20, 20};
        GpiMove(hps, &start);
        // Each GpiLine starts at the current position, which the one before has moved to its end,
        // so these two calls make a corner at p1.
        GpiLine(hps, &p1);
        GpiLine(hps, &p2);
    });
    for (int x : {5, 17, 30})
        EXPECT_EQ(Pixel(image, x, 0), 0xFF0000u) << x;
    // The end pixels 5 and 30 belong to the line, their outer neighbours do not: the pen's cap
    // must not lengthen it.
    EXPECT_EQ(Pixel(image, 4, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 31, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 5, 1), 0xFFFFFFu);
    for (int y : {3, 14, 25})
        EXPECT_EQ(Pixel(image, 2, y), 0x0000FFu) << y;
    EXPECT_EQ(Pixel(image, 2, 26), 0xFFFFFFu);
    for (auto [x, y] : {std::pair {10, 10}, {15, 10}, {20, 10}, {20, 15}, {20, 20}})
        EXPECT_EQ(Pixel(image, x, y), 0x00FF00u) << x << "," << y;
    // Lies on the straight way from start to p2, so it would be green if the corner at p1 were
    // left out.
    EXPECT_EQ(Pixel(image, 15, 15), 0xFFFFFFu);
}

// Counts the pixels that are not white from x0 to x1, both included, in one platform row.
int CountColored(const QImage &image, int platformY, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += Pixel(image, x, platformY) != 0xFFFFFFu;
    return n;
}

TEST(PainterSurface, LineTypesBecomeDashPatterns)
{
    // Inked pixels of a 100-pixel horizontal line: the pattern's on-share of it.
    struct TypeCase {
        LONG type;
        int inked;
    };
    // Dash-dot is 8 on, 3 off, 1 on, 3 off: six periods of 15 ink 54 pixels and the next dash 8
    // more, 62 in all. A dot inks one pixel in three over the length of 99 between the end points,
    // which gives 33; the pixel at x 99 stays blank.
    const TypeCase cases[] = {
        {LINETYPE_DEFAULT, 100},
        {LINETYPE_SOLID, 100},
        {LINETYPE_DOT, 33},
        {LINETYPE_SHORTDASH, 51},
        {LINETYPE_DASHDOT, 62},
        {LINETYPE_DOUBLEDOT, 20},
        {LINETYPE_LONGDASH, 75},
        {LINETYPE_DASHDOUBLEDOT, 54},
        {LINETYPE_ALTERNATE, 50},
        {LINETYPE_INVISIBLE, 0},
    };
    const QImage image = pmqt::RenderImage(QSize(120, 40), [&](HPS hps) {
        GpiSetColor(hps, CLR_BLACK);
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(GpiSetLineType(hps, cases[i].type));
            // Two empty rows separate the lines, so each count sees one line type. The dotted
            // line, i = 2, lies at y 8, where its first pixels are read again below.
            Line(hps, 0, 2 + 3 * i, 99, 2 + 3 * i);
        }
        EXPECT_FALSE(GpiSetLineType(hps, 10));
    });
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(CountColored(image, 2 + 3 * i, 0, 119), cases[i].inked)
            << "line type " << cases[i].type;
    // Dot: one on, two off.
    EXPECT_EQ(Pixel(image, 0, 8), 0x000000u);
    EXPECT_EQ(Pixel(image, 1, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 2, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 3, 8), 0x000000u);
}

TEST(PainterSurface, CoordinatesFarOutsideTheDeviceAreSafe)
{
    const QImage image = pmqt::RenderImage(QSize(50, 50), [](HPS hps) {
        GpiSetColor(hps, CLR_RED);
        // The distance from INT_MIN to INT_MAX does not fit into 32 bits, so clipping that
        // subtracts in 32-bit integers would overflow here.
        Line(hps, INT_MIN, 10, INT_MAX, 10); // horizontal through the device
        GpiSetColor(hps, CLR_BLUE);
        Line(hps, 20, INT_MIN, 20, INT_MAX); // vertical through it
        GpiSetColor(hps, CLR_GREEN);
        // The line falls about one row per column from (30, 30) and reaches x 50 at y 10, outside
        // the picture. It therefore misses the red pixel checked at (49, 10).
        const POINTL a {30, 30}, far {INT_MAX, INT_MIN}, back {40, 30};
        GpiMove(hps, &a);
        GpiLine(hps, &far); // leaves, comes back
        GpiLine(hps, &back);
        // The top is exclusive, so this fills rows 0 and 1 and leaves row 2 white.
        const RECTL huge {INT_MIN, INT_MIN, INT_MAX, 2};
        WinFillRect(hps, &huge, CLR_YELLOW);
        const POINTL text {INT_MAX, INT_MIN};
        GpiCharStringAt(hps, &text, 3, "abc");
    });
    EXPECT_EQ(Pixel(image, 0, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(image, 49, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(image, 20, 0 + 5), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 20, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 30, 30), 0x00FF00u);
    EXPECT_EQ(Pixel(image, 40, 30), 0x00FF00u);
    EXPECT_EQ(Pixel(image, 0, 0), 0xFFFF00u);
    EXPECT_EQ(Pixel(image, 49, 1), 0xFFFF00u);
    EXPECT_EQ(Pixel(image, 49, 2), 0xFFFFFFu);
}

// Needs at least one point. The first is the start and the others are the line's, hence size - 1.
// The list does not repeat the start: closing the figure is left to the area, and the GpiMove of a
// following call begins another figure in the same area.
void Figure(HPS hps, std::initializer_list<POINTL> points)
{
    GpiMove(hps, points.begin());
    GpiPolyLine(hps, static_cast<LONG>(points.size() - 1), points.begin() + 1);
}

// Areas fill the pixels inside their figures, corners counted as FillRect counts them, by the
// alternate rule, in the current colour, also with points far beyond the device.
TEST(PainterSurface, AreasFillTheInsideOfTheirFiguresByTheAlternateRule)
{
    const QImage image = pmqt::RenderImage(QSize(50, 60), [](HPS hps) {
        GpiSetColor(hps, CLR_RED);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        Figure(hps, {{2, 2}, {12, 2}, {12, 12}, {2, 12}});
        GpiEndArea(hps);
        GpiSetColor(hps, CLR_BLUE);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        Figure(hps, {{20, 0}, {40, 0}, {40, 20}, {20, 20}});
        // Drawn in the same area as the square around it. A point inside both is enclosed twice,
        // which the alternate rule counts as outside; in an area of its own this square would be
        // painted over the first.
        Figure(hps, {{25, 5}, {35, 5}, {35, 15}, {25, 15}});
        GpiEndArea(hps);
        // Through the axis and back, as the region between a curve and the x axis is traced.
        GpiSetColor(hps, CLR_GREEN);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        // The slanted edge y = 50 - 2x crosses y 40 at x 5. Left of it the area lies above 40, up
        // to 48 at x 1; right of it below 40, down to 34 at x 8. The pixels checked at (1, 46) and
        // (8, 34) lie one in each part.
        Figure(hps, {{0, 40}, {0, 50}, {10, 30}, {10, 40}});
        GpiEndArea(hps);
        GpiSetColor(hps, CLR_YELLOW);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        // Only the corner at (20, 40) is in the picture, so the area must cover all that is right
        // of and above it.
        Figure(hps, {{20, 40}, {INT_MAX, 40}, {20, INT_MAX}});
        GpiEndArea(hps);
    });
    EXPECT_EQ(Pixel(image, 2, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(image, 11, 11), 0xFF0000u);
    // A figure from 2 to 12 fills pixels 2 to 11, as a rectangle with exclusive right and top
    // edges does; so the squares of neighbouring figures would not overlap.
    EXPECT_EQ(Pixel(image, 12, 5), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 5, 12), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 1, 1), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 21, 1), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 39, 19), 0x0000FFu);
    EXPECT_EQ(Pixel(image, 30, 10), 0xFFFFFFu) << "the inner figure is a hole";
    EXPECT_EQ(Pixel(image, 1, 46), 0x00FF00u) << "above the crossing";
    EXPECT_EQ(Pixel(image, 8, 34), 0x00FF00u) << "below the crossing";
    EXPECT_EQ(Pixel(image, 1, 34), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 8, 46), 0xFFFFFFu);
    EXPECT_EQ(Pixel(image, 21, 41), 0xFFFF00u);
    EXPECT_EQ(Pixel(image, 49, 59), 0xFFFF00u);
    EXPECT_EQ(Pixel(image, 49, 39), 0xFFFFFFu);
}

TEST(PainterSurface, FontHasRealMetricsAndTextIsDrawnAboveTheBaseline)
{
    // Fatal, since without fonts the metrics and the ink checked below would say nothing about the
    // surface.
    ASSERT_TRUE(pmqt::CheckFonts()) << "font database is empty";
    FONTMETRICS fm {};
    LONG advance = 0;
    const QImage image = pmqt::RenderImage(QSize(100, 40), [&](HPS hps) {
        GpiQueryFontMetrics(hps, sizeof fm, &fm);
        GpiSetColor(hps, CLR_BLACK);
        const POINTL at {10, 10};
        GpiCharStringAt(hps, &at, 5, "-6.00");
        POINTL end;
        GpiQueryCurrentPosition(hps, &end);
        // Drawing a string moves the current position to its end, so the difference is the width
        // of the whole text.
        advance = end.x - at.x;
    });
    EXPECT_GT(fm.lXHeight, 3);
    EXPECT_GT(fm.lAveCharWidth, 3);
    EXPECT_GT(fm.lMaxBaselineExt, fm.lXHeight);
    EXPECT_GT(fm.lMaxDescender, 0);
    // Five characters, each more than 3 pixels wide on average.
    EXPECT_GT(advance, 5 * 3);
    // Ink only from the baseline up: rows 10 .. 10 + ascent, none below the baseline.
    EXPECT_GT(CountColored(image, 10 + fm.lXHeight / 2, 10, 10 + advance), 0);
    // The row two below the baseline must stay empty: no character of "-6.00" has a descender.
    EXPECT_EQ(CountColored(image, 10 - 2, 0, 99), 0);
}

TEST(PainterSurface, PngAndSvgAreWrittenAndLinesAreBatched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One picture for both formats. The loop draws 63 lines and the last call one more, the 64
    // that must end up in a single SVG polyline.
    auto draw = [](HPS hps) {
        const RECTL all {0, 0, 64, 48};
        WinFillRect(hps, &all, CLR_BLACK);
        GpiSetColor(hps, CLR_GREEN);
        const POINTL start {0, 0};
        GpiMove(hps, &start);
        for (LONG x = 1; x < 64; ++x) {
            const POINTL p {x, (x * x) % 48};
            GpiLine(hps, &p);
        }
        GpiSetColor(hps, CLR_GREEN); // same colour: the polyline goes on
        const POINTL p {0, 47};
        GpiLine(hps, &p);
    };
    const QString png = dir.filePath("a.png");
    const QString svg = dir.filePath("a.svg");
    ASSERT_TRUE(pmqt::RenderPng(png, QSize(64, 48), draw));
    ASSERT_TRUE(pmqt::RenderSvg(svg, QSize(64, 48), draw));

    QImage loaded(png);
    ASSERT_EQ(loaded.size(), QSize(64, 48));
    EXPECT_EQ(Pixel(loaded, 0, 0), 0x00FF00u);
    // The last point of the loop is at y 3969 % 48 = 33 and the closing line runs left from there,
    // so the top right corner keeps the background.
    EXPECT_EQ(Pixel(loaded, 63, 47), 0x000000u);

    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("viewBox=\"0 0 64 48\""), std::string::npos);
    size_t polylines = 0;
    for (size_t at = text.find("<polyline"); at != std::string::npos;
         at = text.find("<polyline", at + 1))
        ++polylines;
    EXPECT_EQ(polylines, 1u) << "64 consecutive lines should make one polyline";

    // The folder does not exist, so the file cannot be written and the result must say so.
    EXPECT_FALSE(pmqt::RenderPng(dir.filePath("missing/dir/a.png"), QSize(8, 8), draw));
    EXPECT_FALSE(pmqt::RenderSvg(dir.filePath("missing/dir/a.svg"), QSize(8, 8), draw));
}

// The plain entry point: the format by the name's ending, the picture's rectangle handed to draw.
TEST(PainterSurface, RenderImageFileChoosesTheFormatByTheName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Values no picture rectangle has, so a rectangle that was not handed over would show.
    RECTL seen {-1, -1, -1, -1};
    int calls = 0;
    auto draw = [&](HPS hps, const RECTL &rect) {
        seen = rect;
        ++calls;
        // Colours just the two lowest rows, which makes a picture that is upside down fail the two
        // pixel checks.
        const RECTL lower {0, 0, rect.xRight, 2};
        WinFillRect(hps, &lower, CLR_BLUE);
    };
    const std::string png = dir.filePath("b.png").toStdString();
    const std::string svg = dir.filePath("b.svg").toStdString();
    ASSERT_TRUE(pm::RenderImageFile(png, SIZEL {20, 10}, draw));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.xLeft, 0);
    EXPECT_EQ(seen.yBottom, 0);
    EXPECT_EQ(seen.xRight, 20);
    EXPECT_EQ(seen.yTop, 10);
    QImage loaded(QString::fromStdString(png));
    ASSERT_EQ(loaded.size(), QSize(20, 10));
    EXPECT_EQ(Pixel(loaded, 0, 0), 0x0000FFu);
    EXPECT_EQ(Pixel(loaded, 0, 9), 0xFFFFFFu);

    ASSERT_TRUE(pm::RenderImageFile(svg, SIZEL {20, 10}, draw));
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll().toStdString().find("viewBox=\"0 0 20 10\""), std::string::npos);

    // The two pictures above have counted, so the counter starts again for the refused calls.
    calls = 0;
    EXPECT_FALSE(pm::RenderImageFile(dir.filePath("b.jpg").toStdString(), SIZEL {20, 10}, draw));
    EXPECT_FALSE(pm::RenderImageFile(png, SIZEL {0, 10}, draw));
    // A name with another ending and an empty size must be refused before anything is drawn. The
    // check stands ahead of the missing folders, for which the test leaves open whether draw runs.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(
        pm::RenderImageFile(dir.filePath("missing/dir/b.png").toStdString(), SIZEL {8, 8}, draw));
    EXPECT_FALSE(
        pm::RenderImageFile(dir.filePath("missing/dir/b.svg").toStdString(), SIZEL {8, 8}, draw));
}

// Polylines through the presentation space give exactly the pixels of the painter drawing the
// same integer points itself with the surface's pen: solid lines of many points, steep and flat
// ones, single segments, lines along and just beyond the edges, and dash patterns.
TEST(PainterSurface, PolylinesGiveThePixelsOfThePlainPainter)
{
    const QSize size(320, 200);
    struct Polyline {
        LONG color;
        LONG lineType;
        std::vector<POINTL> points;
    };
    std::vector<Polyline> lines;
    for (int k = 0; k < 6; ++k) {
        Polyline wave {k % 2 ? CLR_RED : CLR_BLUE, LINETYPE_DEFAULT, {}};
        // Starts and ends three pixels beyond the picture, so each wave is also clipped at both
        // sides. The largest amplitude is 40 + 9 * 5 = 85, which keeps the waves between y 15 and
        // 185.
        for (LONG x = -3; x <= 323; ++x)
            wave.points.push_back(
                {x, static_cast<LONG>(std::lround(100 + (40 + 9 * k) * std::sin(x / (7.0 + k))))});
        lines.push_back(wave);
    }
    Polyline zigzag {CLR_GREEN, LINETYPE_DEFAULT, {}};
    for (LONG x = 0; x < 320; x += 3)
        zigzag.points.push_back({x, (x / 3) % 2 ? 199 : 0});
    lines.push_back(zigzag);
    lines.push_back({CLR_BLACK, LINETYPE_DEFAULT, {{0, 0}, {319, 199}}});
    lines.push_back({CLR_BLACK, LINETYPE_DEFAULT, {{0, 199}, {319, 0}, {319, 199}, {0, 199}}});
    lines.push_back({CLR_PINK, LINETYPE_DEFAULT, {{-5, 50}, {400, 51}, {160, -8}, {161, 230}}});
    // The repeated point makes a segment of no length before a step of one pixel.
    lines.push_back({CLR_CYAN, LINETYPE_DEFAULT, {{10, 10}, {10, 10}, {11, 10}}});
    // Qt carries a dash pattern on around the corners of one polyline but starts it afresh for a
    // new one. The surface must therefore join the separate calls for these lines to match.
    lines.push_back({CLR_DARKGREEN, LINETYPE_DOT, {{0, 20}, {319, 20}, {300, 180}, {5, 150}}});
    lines.push_back({CLR_BROWN, LINETYPE_DASHDOT, {{0, 180}, {150, 60}, {319, 181}}});

    // Point by point, or a few at a time in GpiPolyLine calls of varying length, on a picture
    // of the device pixel ratio.
    auto draw = [&](bool batched, int ratio) {
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        pmqt::PainterSurface surface(painter, size);
        const HPS hps = pm::OpenPS(surface);
        for (const Polyline &l : lines) {
            GpiSetColor(hps, l.color);
            GpiSetLineType(hps, l.lineType);
            GpiMove(hps, &l.points[0]);
            for (std::size_t i = 1, k = 0; i < l.points.size(); i += k) {
                // The calls take 1 + i % 7 points: from i = 1 that is 2, then 4 at i = 3, 1 at i =
                // 7 and 2 again at i = 8. The minimum keeps the last call within the remaining
                // points.
                k = batched ? std::min<std::size_t>(1 + i % 7, l.points.size() - i) : 1;
                if (batched)
                    GpiPolyLine(hps, static_cast<LONG>(k), &l.points[i]);
                else
                    GpiLine(hps, &l.points[i]);
            }
        }
        pm::ClosePS(hps);
        return image;
    };
    // The reference picture: each line is one drawPolyline call, without a presentation space or
    // surface in between.
    auto plain = [&](int ratio) {
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const Polyline &l : lines) {
            QPen pen(pmqt::PaletteColor(l.color));
            // A cosmetic pen ignores the painter's scaling, so its width is in device pixels and
            // must grow with the ratio. Dash lengths are in units of the pen's width and grow
            // along with it.
            pen.setWidthF(ratio);
            pen.setCosmetic(true);
            pen.setJoinStyle(Qt::MiterJoin);
            if (l.lineType == LINETYPE_DOT) {
                // A square cap would lengthen each dash by half the pen's width at both ends and
                // eat into the gaps.
                pen.setCapStyle(Qt::FlatCap);
                pen.setDashPattern({1, 2});
            } else if (l.lineType == LINETYPE_DASHDOT) {
                pen.setCapStyle(Qt::FlatCap);
                pen.setDashPattern({8, 3, 1, 3});
            } else {
                pen.setCapStyle(Qt::SquareCap);
            }
            painter.setPen(pen);
            // Flipped with the height in platform pixels, not the image's: y 0 becomes 199 at
            // ratio 2 as well, and the painter does the scaling.
            QPolygon flipped;
            for (const POINTL &p : l.points)
                flipped << QPoint(p.x, size.height() - 1 - p.y);
            painter.drawPolyline(flipped);
        }
        return image;
    };
    for (int ratio : {1, 2}) {
        const QImage expected = plain(ratio);
        for (bool batched : {false, true}) {
            SCOPED_TRACE(std::string(batched ? "GpiPolyLine" : "GpiLine") + ", ratio " +
                std::to_string(ratio));
            const QImage surface = draw(batched, ratio);
            int differing = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    differing +=
                        (surface.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
            // Counting before checking gives one failure with the number of wrong pixels instead
            // of one for each pixel.
            EXPECT_EQ(differing, 0);
        }
    }
}

// A picture of full-screen size (pixels of a mapping of their own) is drawn exactly as one in an
// ordinary image.
TEST(PainterSurface, LargePicturesAreDrawnLikeOrdinaryImages)
{
    const QSize size(1920, 1080);
    auto paint = [](HPS hps) {
        const RECTL band {0, 500, 1920, 600};
        WinFillRect(hps, &band, CLR_PALEGRAY);
        GpiSetColor(hps, CLR_BLUE);
        // Both diagonals and the right-hand column, so the lines reach all four corner pixels.
        const POINTL points[] = {{0, 0}, {1919, 1079}, {1919, 0}, {0, 1079}};
        GpiMove(hps, &points[0]);
        GpiPolyLine(hps, 3, points + 1);
    };
    const QImage rendered = pmqt::RenderImage(size, paint);
    QImage ordinary(size, QImage::Format_RGB32);
    // RenderImage starts from a white picture, so the comparison needs the same ground.
    ordinary.fill(Qt::white);
    {
        // The block ends the surface and then the painter before the images are compared.
        QPainter painter(&ordinary);
        pmqt::PainterSurface surface(painter, size);
        const HPS hps = pm::OpenPS(surface);
        paint(hps);
        pm::ClosePS(hps);
    }
    EXPECT_EQ(rendered, ordinary);
}

// On a screen scaled by 2 a platform pixel is two device pixels: a line is two rows high.
TEST(PainterSurface, LinesScaleWithTheDevicePixelRatio)
{
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage image(QSize(40, 10) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // Gets the size in platform pixels; the image has ratio times as many each way, and
            // its device pixel ratio makes the painter scale.
            pmqt::PainterSurface surface(painter, QSize(40, 10));
            const HPS hps = pm::OpenPS(surface);
            GpiSetColor(hps, CLR_BLACK);
            Line(hps, 2, 5, 37, 5);
            pm::ClosePS(hps);
        }
        int rows = 0;
        // Goes down one column through the middle of the line, device x 40 at ratio 2. Counting
        // over the full height also finds rows inked in the wrong place.
        for (int y = 0; y < image.height(); ++y)
            rows += (image.pixel(20 * ratio, y) & 0xFFFFFF) == 0;
        EXPECT_EQ(rows, ratio);
    }
}

} // namespace
