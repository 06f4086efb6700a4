// The kept images of the painter surface: a picture drawn into one and copied onto a painter
// surface is pixel for pixel the picture painted straight onto it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "platform/keptimage.h"
#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/recording_surface.h"

namespace {

constexpr SIZEL kSize {64, 40};

void Line(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1)
{
    const POINTL a {x0, y0}, b {x1, y1};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
}

// A picture with a background, lines of two colours and line types, an area and a text.
void Picture(HPS hps, LONG back)
{
    const RECTL all {0, 0, kSize.cx, kSize.cy};
    WinFillRect(hps, &all, back);
    GpiSetColor(hps, CLR_RED);
    Line(hps, 0, 0, 63, 39);
    GpiSetLineType(hps, LINETYPE_DOT);
    GpiSetColor(hps, CLR_BLUE);
    Line(hps, 2, 30, 60, 5);
    GpiSetLineType(hps, LINETYPE_DEFAULT);
    const POINTL area[3] = {{40, 2}, {60, 2}, {50, 20}};
    GpiBeginArea(hps, BA_NOBOUNDARY);
    GpiMove(hps, &area[0]);
    GpiPolyLine(hps, 2, area + 1);
    GpiEndArea(hps);
    const POINTL at {3, 10};
    GpiCharStringAt(hps, &at, 3, "1.5");
}

// A white image of kSize platform pixels at ratio, with draw run on a painter surface over it.
QImage Painted(int ratio, const std::function<void(HPS)> &draw)
{
    QImage image(QSize(kSize.cx, kSize.cy) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        pmqt::PainterSurface surface(painter, QSize(kSize.cx, kSize.cy));
        const HPS hps = pm::OpenPS(surface);
        draw(hps);
        pm::ClosePS(hps);
    }
    return image;
}

TEST(KeptImage, TheCopyIsThePicturePaintedStraight)
{
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        const QImage straight = Painted(ratio, [](HPS hps) { Picture(hps, CLR_PALEGRAY); });
        pm::KeptImage kept;
        const QImage copied = Painted(ratio, [&kept](HPS hps) {
            ASSERT_TRUE(kept.Draw(hps, kSize, [](HPS image) { Picture(image, CLR_PALEGRAY); }));
            EXPECT_TRUE(kept.Show(hps));
        });
        EXPECT_EQ(copied, straight);
        // Shown again by another painter surface, and drawn over again at its size.
        EXPECT_EQ(Painted(ratio, [&kept](HPS hps) { EXPECT_TRUE(kept.Show(hps)); }), straight);
        const QImage yellow = Painted(ratio, [](HPS hps) { Picture(hps, CLR_YELLOW); });
        EXPECT_EQ(Painted(ratio,
                      [&kept](HPS hps) {
                          EXPECT_TRUE(kept.Fits(hps, kSize));
                          kept.Draw(hps, kSize, [](HPS image) { Picture(image, CLR_YELLOW); });
                          kept.Show(hps);
                      }),
            yellow);
        // A recording surface does not show it.
        pm::RecordingSurface recording;
        pm::PresentationSpace ps(recording);
        EXPECT_FALSE(kept.Fits(ps, kSize));
        EXPECT_FALSE(kept.Show(ps));
        EXPECT_TRUE(recording.calls().empty());
    }
}

// Lines the surface collected before the copy lie under it, lines after it over it.
TEST(KeptImage, TheCopyComesInTheOrderOfTheCalls)
{
    pm::KeptImage kept;
    const QImage image = Painted(1, [&kept](HPS hps) {
        ASSERT_TRUE(kept.Draw(hps, kSize, [](HPS picture) {
            const RECTL all {0, 0, kSize.cx, kSize.cy};
            WinFillRect(picture, &all, CLR_WHITE);
        }));
        GpiSetColor(hps, CLR_BLACK);
        Line(hps, 0, 10, 63, 10);
        kept.Show(hps);
        Line(hps, 0, 20, 63, 20);
    });
    EXPECT_EQ(image.pixel(30, kSize.cy - 1 - 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(30, kSize.cy - 1 - 20) & 0xFFFFFF, 0x000000u);
}

} // namespace
