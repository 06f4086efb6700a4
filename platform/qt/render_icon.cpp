// render_icon: draws an SVG image into a square PNG file of a given edge length, on a transparent
// background, for the fixed sizes of the desktop's icon themes. Needs no display.
// Usage: render_icon SVG SIZE PNG
// Exits 0 when the PNG is written, 1 with a line on standard error otherwise (2 for bad usage).
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int maxSize = 1024;

// The edge length of the text, or 0 when it is no whole number from 1 to maxSize.
int ReadSize(const char *text)
{
    char *end = nullptr;
    const long size = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || size < 1 || size > maxSize)
        return 0;
    return static_cast<int>(size);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon SVG SIZE PNG\n");
        return 2;
    }
    const int size = ReadSize(argv[2]);
    if (size == 0) {
        std::fprintf(stderr, "render_icon: the size %s is not a whole number from 1 to %d\n",
            argv[2], maxSize);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: %s is no readable SVG image\n", argv[1]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
