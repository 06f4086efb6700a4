#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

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
