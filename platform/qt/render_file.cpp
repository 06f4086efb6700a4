// pm::RenderImageFile on the Qt painter surface.
#include <QSize>
#include <QString>

#include "platform/qt/painter_surface.h"
#include "platform/render.h"

namespace pm {

namespace {

bool EndsWith(const std::string &s, const char *suffix)
{
    const std::string x = suffix;
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

} // namespace

bool RenderImageFile(const std::string &path, SIZEL size, const RenderFunction &draw)
{
    const bool png = EndsWith(path, ".png");
    const bool svg = EndsWith(path, ".svg");
    if ((!png && !svg) || size.cx <= 0 || size.cy <= 0)
        return false;
    if (!pmqt::EnsureGuiApplication())
        return false;
    const RECTL rect {0, 0, size.cx, size.cy};
    const pmqt::DrawFunction paint = [&](HPS hps) { draw(hps, rect); };
    const QString file = QString::fromStdString(path);
    const QSize area(size.cx, size.cy);
    return png ? pmqt::RenderPng(file, area, paint) : pmqt::RenderSvg(file, area, paint);
}

} // namespace pm
