// Every bitmap and the icon is an SVG picture that Qt renders at its own size.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/restypes.h"

namespace {

TEST(ImagesRender, EveryPictureIsValidAndNotEmpty)
{
    const struct {
        ResId id;
        bool icon;
    } images[] = {{700, false}, {701, false}, {704, false}, {705, false}, {706, false},
        {707, false}, {708, false}, {709, false}, {710, false}, {711, false}, {712, false},
        {1, true}};
    for (const auto &entry : images) {
        const BitmapResource *image = entry.icon ? FindIcon(entry.id) : FindBitmap(entry.id);
        // A fatal assertion, because the pointer is dereferenced next; it ends the test, so the
        // pictures after a missing one go unchecked.
        ASSERT_NE(image, nullptr) << entry.id;
        QSvgRenderer renderer(QByteArray(image->svg.data(), qsizetype(image->svg.size())));
        ASSERT_TRUE(renderer.isValid()) << entry.id;
        EXPECT_EQ(renderer.defaultSize(), QSize(image->width, image->height)) << entry.id;

        QImage picture(renderer.defaultSize(), QImage::Format_RGB32);
        // A new QImage has uninitialised pixels. The black fill ensures that each lit pixel
        // counted below comes from the picture.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lit += qGray(picture.pixel(x, y)) > 40 ? 1 : 0;
        // Integer division sets the limit: a 32 by 32 picture gives 1024 / 20 = 51, so at least 52
        // of its pixels must be brighter than grey 40.
        EXPECT_GT(lit, picture.width() * picture.height() / 20)
            << entry.id << " shows something on black";
    }
}

} // namespace
