#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <zlib.h>

#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/png_indexed.h"

namespace {

// Bit depth and colour type from the IHDR chunk, which follows the signature.
struct Header {
    int depth;
    int colourType;
};

Header ReadHeader(const QByteArray &png)
{
    if (png.size() < 33 || png.mid(12, 4) != "IHDR")
        return {-1, -1};
    return {static_cast<unsigned char>(png[24]), static_cast<unsigned char>(png[25])};
}

// Number of pixels whose colour differs after the round trip through the file.
int DifferingPixels(const QImage &image, const QByteArray &png)
{
    QImage decoded;
    if (!decoded.loadFromData(png, "PNG") || decoded.size() != image.size())
        return -1;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (decoded.pixel(x, y) & 0xFFFFFF) != (image.pixel(x, y) & 0xFFFFFF);
    return n;
}

// A picture of width x height whose pixels take `colours` distinct colours: random spots and
// runs of every length (also beyond the 258 bytes one repeat can copy), rows repeating the one
// above, and every colour at least once.
QImage Picture(int width, int height, int colours, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<QRgb> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(0xFF000000u | ((static_cast<QRgb>(i) * 0x9E3779u + seed) & 0xFFFFFF));
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (y > 0 && random() % 3 == 0) {
            std::copy_n(reinterpret_cast<const QRgb *>(image.constScanLine(y - 1)), width, row);
            continue;
        }
        for (int x = 0; x < width;) {
            const QRgb c = palette[random() % palette.size()];
            int run = random() % 4 == 0 ? static_cast<int>(random() % 700) : 1;
            for (; run >= 0 && x < width; --run)
                row[x++] = c;
        }
    }
    for (int i = 0; i < colours; ++i)
        image.setPixel(i % width, (i / width) % height, palette[i]);
    return image;
}

// The chunks of a PNG file that the tests read: IHDR's size and depth, the palette, the data of
// all IDAT chunks one after the other.
struct Chunks {
    int width = 0, height = 0, depth = 0, colourType = 0;
    std::vector<QRgb> palette;
    std::vector<unsigned char> data;
    bool ok = false;
};

std::uint32_t U32(const QByteArray &png, qsizetype at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(png.constData()) + at;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

Chunks ReadChunks(const QByteArray &png)
{
    Chunks c;
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        const qsizetype n = U32(png, at);
        const QByteArray type = png.mid(at + 4, 4);
        const auto *data = reinterpret_cast<const unsigned char *>(png.constData()) + at + 8;
        if (at + 12 + n > png.size())
            return c;
        if (type == "IHDR") {
            c.width = static_cast<int>(U32(png, at + 8));
            c.height = static_cast<int>(U32(png, at + 12));
            c.depth = data[8];
            c.colourType = data[9];
        } else if (type == "PLTE") {
            for (qsizetype i = 0; i + 2 < n; i += 3)
                c.palette.push_back(QRgb(data[i]) << 16 | QRgb(data[i + 1]) << 8 | data[i + 2]);
        } else if (type == "IDAT") {
            c.data.insert(c.data.end(), data, data + n);
        } else if (type == "IEND") {
            c.ok = at + 12 == png.size();
        }
        at += 12 + n;
    }
    return c;
}

// The zlib stream's bytes, or nothing unless it is one complete stream (its checksum right) that
// ends where the data end.
std::vector<unsigned char> Inflate(const std::vector<unsigned char> &data)
{
    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        return {};
    std::vector<unsigned char> out(1 << 16);
    std::size_t size = 0;
    z.next_in = const_cast<unsigned char *>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int r = Z_OK;
    while (r == Z_OK) {
        if (size == out.size())
            out.resize(2 * out.size());
        z.next_out = out.data() + size;
        z.avail_out = static_cast<uInt>(out.size() - size);
        r = inflate(&z, Z_NO_FLUSH);
        size = out.size() - z.avail_out;
    }
    const bool whole = r == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    out.resize(whole ? size : 0);
    return out;
}

// A plot as the graph window draws it at full screen: black, dotted grid lines (or none), the
// axes with labelled ticks, then `curves` curves of 1920 points in the family's colours.
QImage PlotPicture(int curves, bool grid)
{
    return pmqt::RenderImage(QSize(1920, 1080), [&](HPS hps) {
        const RECTL all {0, 0, 1920, 1080};
        WinFillRect(hps, &all, CLR_BLACK);
        auto line = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
            const POINTL a {x0, y0}, b {x1, y1};
            GpiMove(hps, &a);
            GpiLine(hps, &b);
        };
        if (grid) {
            GpiSetColor(hps, CLR_BROWN);
            GpiSetLineType(hps, LINETYPE_DOT);
            for (LONG x = 0; x < 1920; x += 160)
                line(x, 0, x, 1079);
            for (LONG y = 0; y < 1080; y += 120)
                line(0, y, 1919, y);
            GpiSetLineType(hps, LINETYPE_SOLID);
        }
        GpiSetColor(hps, CLR_BLUE);
        line(0, 540, 1919, 540);
        line(960, 0, 960, 1079);
        GpiSetColor(hps, CLR_RED);
        for (int k = -5; k <= 5; ++k) {
            char label[16];
            const int n = std::snprintf(label, sizeof label, "%d.00", k);
            const POINTL at {960 + 160 * k, 522};
            GpiCharStringAt(hps, &at, n, label);
        }
        const LONG colours[] = {CLR_GREEN, CLR_YELLOW, CLR_CYAN, CLR_PINK, CLR_RED};
        std::vector<POINTL> points(1920);
        for (int c = 0; c < curves; ++c) {
            const double t = 1 + c * 0.25;
            for (int i = 0; i < 1920; ++i) {
                const double x = (i - 960) / 160.0;
                points[static_cast<std::size_t>(i)] = {
                    i, static_cast<LONG>(std::lround(540 + 120 * (std::sin(t * x) + x * x / 8)))};
            }
            GpiSetColor(hps, colours[c % 5]);
            GpiMove(hps, &points[0]);
            GpiPolyLine(hps, 1919, points.data() + 1);
        }
    });
}

struct EncodeCase {
    const char *name;
    int width, height, colours;
    int depth;
};

TEST(IndexedPng, EveryPictureOfUpTo256ColoursKeepsItsPixels)
{
    const EncodeCase cases[] = {
        {"one colour", 5, 3, 1, 1},
        {"two colours, odd width", 13, 7, 2, 1},
        {"three colours, one column", 1, 50, 3, 2},
        {"four colours", 33, 9, 4, 2},
        {"sixteen colours", 37, 11, 16, 4},
        {"seventeen colours", 41, 5, 17, 8},
        {"256 colours", 300, 40, 256, 8},
        {"long runs in wide rows", 1000, 30, 5, 4},
        {"full screen", 1920, 1080, 200, 8},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Picture(c.width, c.height, c.colours, c.width * 31u + c.colours);
        QByteArray png;
        ASSERT_TRUE(pmqt::EncodeIndexedPng(image, png));
        const Header h = ReadHeader(png);
        EXPECT_EQ(h.colourType, 3);
        EXPECT_EQ(h.depth, c.depth);
        EXPECT_EQ(DifferingPixels(image, png), 0);
        QByteArray viaEncodePng;
        ASSERT_TRUE(pmqt::EncodePng(image, viaEncodePng));
        EXPECT_EQ(viaEncodePng, png);
    }
}

// A drawing with text, whose smoothed glyphs bring shades of their own, as plotan-cli renders it.
TEST(IndexedPng, DrawingWithTextKeepsItsPixels)
{
    const QImage image = pmqt::RenderImage(QSize(400, 120), [](HPS hps) {
        const RECTL all {0, 0, 400, 120};
        WinFillRect(hps, &all, CLR_BLACK);
        GpiSetColor(hps, CLR_RED);
        for (int i = 0; i < 5; ++i) {
            const POINTL at {10 + 75 * i, 20 + 15 * i};
            GpiCharStringAt(hps, &at, 6, "-4.00 ");
        }
        GpiSetColor(hps, CLR_GREEN);
        const POINTL from {0, 0}, to {399, 119};
        GpiMove(hps, &from);
        GpiLine(hps, &to);
    });
    QByteArray png;
    ASSERT_TRUE(pmqt::EncodePng(image, png));
    EXPECT_EQ(ReadHeader(png).colourType, 3);
    EXPECT_EQ(DifferingPixels(image, png), 0);
}

// The pictures plotan-cli renders, each read back pixel for pixel.
TEST(IndexedPng, PlotPicturesKeepTheirPixels)
{
    const struct {
        const char *name;
        int curves;
        bool grid;
    } cases[] = {
        {"one curve", 1, false},
        {"a family of ten", 10, false},
        {"400 curves", 400, false},
        {"grid lines", 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = PlotPicture(c.curves, c.grid);
        QByteArray png;
        ASSERT_TRUE(pmqt::EncodePng(image, png));
        EXPECT_EQ(ReadHeader(png).colourType, 3);
        EXPECT_EQ(DifferingPixels(image, png), 0);
    }
}

// The image data, read without the toolkit: one zlib stream (its checksum right) of one Up
// filtered scanline per row whose indexes name the picture's colours in the palette, which lists
// each colour once in the order of first appearance; the same picture gives the same bytes.
// Rows are coded in strips of their own: the cases span several strips, strips of one row, one
// column and every bit depth.
TEST(IndexedPng, ImageDataIsOneZlibStreamOfTheUpFilteredRows)
{
    const EncodeCase cases[] = {
        {"two colours, four strips", 700, 600, 2, 1},
        {"three colours, one column of three strips", 1, 300000, 3, 2},
        {"sixteen colours, odd width", 333, 1000, 16, 4},
        {"strips of one row", 140000, 3, 5, 4},
        {"full screen", 1920, 1080, 200, 8},
    };
    for (const EncodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Picture(c.width, c.height, c.colours, c.width * 17u + c.colours);
        QByteArray png;
        ASSERT_TRUE(pmqt::EncodeIndexedPng(image, png));
        const Chunks chunks = ReadChunks(png);
        ASSERT_TRUE(chunks.ok);
        ASSERT_EQ(chunks.width, c.width);
        ASSERT_EQ(chunks.height, c.height);
        ASSERT_EQ(chunks.depth, c.depth);
        ASSERT_EQ(chunks.palette.size(), static_cast<std::size_t>(c.colours));

        std::vector<QRgb> firstSeen;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const QRgb rgb = image.pixel(x, y) & 0xFFFFFF;
                if (std::find(firstSeen.begin(), firstSeen.end(), rgb) == firstSeen.end())
                    firstSeen.push_back(rgb);
            }
        EXPECT_EQ(chunks.palette, firstSeen);

        const std::vector<unsigned char> lines = Inflate(chunks.data);
        const std::size_t rowBytes = (static_cast<std::size_t>(c.width) * c.depth + 7) / 8;
        ASSERT_EQ(lines.size(), (rowBytes + 1) * static_cast<std::size_t>(c.height));
        std::vector<unsigned char> row(rowBytes, 0);
        int wrongFilters = 0, wrongPixels = 0;
        for (int y = 0; y < c.height; ++y) {
            const unsigned char *line = lines.data() + (rowBytes + 1) * static_cast<std::size_t>(y);
            wrongFilters += line[0] != 2;
            for (std::size_t b = 0; b < rowBytes; ++b)
                row[b] = static_cast<unsigned char>(row[b] + line[b + 1]);
            for (int x = 0; x < c.width; ++x) {
                const int bit = x * c.depth;
                const unsigned index =
                    (row[static_cast<std::size_t>(bit / 8)] >> (8 - c.depth - bit % 8)) &
                    ((1u << c.depth) - 1);
                wrongPixels += index >= chunks.palette.size() ||
                    chunks.palette[index] != (image.pixel(x, y) & 0xFFFFFF);
            }
        }
        EXPECT_EQ(wrongFilters, 0);
        EXPECT_EQ(wrongPixels, 0);

        QByteArray again;
        ASSERT_TRUE(pmqt::EncodeIndexedPng(image, again));
        EXPECT_EQ(again, png);
    }
}

// Deflate finds repeats at any distance, not only of the byte before: a dotted pattern that
// moves a pixel each row (no runs, no row like the one above) takes a small part of its
// scanlines.
TEST(IndexedPng, RepeatsBeyondRunsAreCompressed)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    const QRgb colours[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x + y) % 3]);
    QByteArray png;
    ASSERT_TRUE(pmqt::EncodeIndexedPng(image, png));
    const Chunks chunks = ReadChunks(png);
    ASSERT_EQ(chunks.depth, 2);
    const std::size_t scanlines = (1920 / 4 + 1) * 1080;
    EXPECT_LT(chunks.data.size(), scanlines / 50);
    EXPECT_EQ(DifferingPixels(image, png), 0);
}

// Beyond 256 colours, or in a format with transparency, the toolkit's writer takes over.
TEST(IndexedPng, OtherPicturesGoToTheToolkitsWriter)
{
    const QImage many = Picture(64, 64, 257, 7);
    QImage translucent(8, 8, QImage::Format_ARGB32);
    translucent.fill(0x80FF0000u);
    for (const QImage &image : {many, translucent}) {
        QByteArray png;
        EXPECT_FALSE(pmqt::EncodeIndexedPng(image, png));
        ASSERT_TRUE(pmqt::EncodePng(image, png));
        EXPECT_NE(ReadHeader(png).colourType, 3);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png, "PNG"));
        EXPECT_EQ(decoded.convertToFormat(image.format()), image);
    }
}

} // namespace
