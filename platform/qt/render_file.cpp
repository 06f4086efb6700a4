// pm::RenderImage and pm::RenderImageFile on the Qt painter surface: the picture is made in
// memory and encoded; the file's bytes are handed to the safe writer.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdio>
#include <string>

#include "platform/qt/painter_surface.h"
#include "platform/qt/png_indexed.h"
#include "platform/render.h"
#include "platform/safefile.h"

namespace pm {

namespace {

bool EndsWith(const std::string &s, const char *suffix)
{
    const std::string x = suffix;
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// The toolkit's diagnostics in a program that has no application of its own: only a fatal one
// is shown, just before the toolkit ends the process.
void QuietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

bool EnsureApplication()
{
    if (!QCoreApplication::instance())
        qInstallMessageHandler(QuietMessages);
    return pmqt::EnsureGuiApplication();
}

// The bytes of the picture's file, PNG or SVG; false when they cannot be made.
bool PictureBytes(bool png, QSize area, const pmqt::DrawFunction &paint, QByteArray &bytes)
{
    if (png)
        return pmqt::EncodePng(pmqt::RenderImage(area, paint), bytes);
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && pmqt::RenderSvg(buffer, area, paint);
}

} // namespace

bool RenderImage(ImageFormat format, SIZEL size, const RenderFunction &draw, std::string &bytes)
{
    bytes.clear();
    if (size.cx <= 0 || size.cy <= 0 || !EnsureApplication())
        return false;
    const RECTL rect {0, 0, size.cx, size.cy};
    const pmqt::DrawFunction paint = [&](HPS hps) { draw(hps, rect); };
    QByteArray picture;
    if (!PictureBytes(format == ImageFormat::Png, QSize(size.cx, size.cy), paint, picture))
        return false;
    bytes.assign(picture.constData(), static_cast<std::size_t>(picture.size()));
    return true;
}

bool RenderImageFile(
    const std::string &path, SIZEL size, const RenderFunction &draw, TFileWriteResult *written)
{
    TFileWriteResult result {TFileWrite::CannotWrite, 0};
    const bool png = EndsWith(path, ".png");
    const bool svg = EndsWith(path, ".svg");
    std::string bytes;
    if ((png || svg) && RenderImage(png ? ImageFormat::Png : ImageFormat::Svg, size, draw, bytes))
        result = WriteFileSafely(path, bytes);
    if (written)
        *written = result;
    return result.Outcome == TFileWrite::Written;
}

} // namespace pm
