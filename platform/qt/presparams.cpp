// Presentation parameters: a window's colours and font, its own or inherited from its nearest
// ancestor that has one, and how a platform font name becomes a font installed here.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <cstdlib>

#include "platform/qt/painter_surface.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace pmqt {

namespace {

// "15.Tms Rmn Italic" -> a font of an installed family of that kind.
QFont FontFromPresParam(const std::string &nameSize)
{
    // Size and family are set on a copy of the application font, so whatever the name leaves out
    // keeps the application's value. A name without a dot changes nothing.
    QFont font = QApplication::font();
    size_t dot = nameSize.find('.');
    if (dot == std::string::npos)
        return font;
    // Text that is no number gives 0, and the size check below then keeps the application's size.
    int points = std::atoi(nameSize.substr(0, dot).c_str());
    QString face = FromCp850(nameSize.substr(dot + 1));
    QString lower = face.toLower();
    QString family = QStringLiteral("DejaVu Sans");
    // The first match wins, so a name with both "times" and "mono" becomes the serif family; a
    // name matching neither group becomes DejaVu Sans.
    if (lower.contains(QLatin1String("tms rmn")) || lower.contains(QLatin1String("times")) ||
        lower.contains(QLatin1String("game")))
        family = QStringLiteral("DejaVu Serif");
    else if (lower.contains(QLatin1String("courier")) || lower.contains(QLatin1String("mono")))
        family = QStringLiteral("DejaVu Sans Mono");
    // When the family is missing, size, italic and bold still apply to the application's family.
    if (QFontDatabase::hasFamily(family))
        font.setFamily(family);
    // Points become pixels at 96 per inch, in whole numbers: 15 gives 20, 10 gives 13.
    if (points > 0)
        font.setPixelSize(points * 4 / 3);
    font.setItalic(lower.contains(QLatin1String("italic")));
    font.setBold(lower.contains(QLatin1String("bold")));
    return font;
}

// Foreground and background are searched separately, so each may come from a different ancestor. A
// flag still false at the end means no window up the chain sets that colour.
Colors ColorsOf(const Window &w)
{
    Colors colors;
    for (const Window *p = &w; p && !colors.hasFg; p = FindWindow(p->parent))
        if (p->hasFg)
            colors.hasFg = true, colors.fg = p->fg;
    for (const Window *p = &w; p && !colors.hasBg; p = FindWindow(p->parent))
        if (p->hasBg)
            colors.hasBg = true, colors.bg = p->bg;
    return colors;
}

// An empty font counts as unset and the search goes on to the parent.
std::string FontOf(const Window &w)
{
    for (const Window *p = &w; p; p = FindWindow(p->parent))
        if (!p->font.empty())
            return p->font;
    return {};
}

} // namespace

// Only stores the value; the widget changes when ApplyPresParams runs. The result is false for an
// id not handled here.
bool TakePresParam(Window &w, ULONG id, LONG value, const char *text)
{
    switch (id) {
    case PP_FOREGROUNDCOLORINDEX: w.hasFg = true, w.fg = value; return true;
    case PP_BACKGROUNDCOLORINDEX: w.hasBg = true, w.bg = value; return true;
    case PP_FONTNAMESIZE:
        if (!text)
            return false;
        w.font = text;
        return true;
    }
    return false;
}

void ApplyPresParams(Window &w)
{
    if (!w.widget)
        return;
    // With no font in the chain, the widget keeps the one it has.
    std::string font = FontOf(w);
    if (!font.empty())
        w.widget->setFont(FontFromPresParam(font));
    ApplyKindColors(w, ColorsOf(w));
}

QFont ViewFont(const Window &w)
{
    const std::string font = FontOf(w);
    return font.empty() ? QApplication::font() : FontFromPresParam(font);
}

// Scales the default cell by the ratio of the dialog's font to DejaVu Sans at 12 pixels: a font
// 1.25 times as wide on average widens the cell by 1.25.
pm::CharCell DialogCell(const Window &dialog)
{
    QFont reference(QStringLiteral("DejaVu Sans"));
    reference.setPixelSize(12);
    const QFontMetricsF base(reference), font(ViewFont(dialog));
    // To a hundredth of a pixel, so that the default font gives the default cell exactly.
    auto scaled = [](double size, double ratio) { return std::round(size * ratio * 100) / 100; };
    pm::CharCell cell;
    // Guards the divisions; without usable metrics the default cell is returned.
    if (base.averageCharWidth() > 0 && base.height() > 0) {
        cell.width = scaled(cell.width, font.averageCharWidth() / base.averageCharWidth());
        cell.height = scaled(cell.height, font.height() / base.height());
    }
    return cell;
}

// Each descendant looks up its own chain again, so its own settings win over those of w.
void ApplyPresParamsDeep(Window &w)
{
    ApplyPresParams(w);
    for (HWND child : w.children)
        if (Window *c = FindWindow(child))
            ApplyPresParamsDeep(*c);
}

// An index outside the palette gives "#000000", the name of an invalid QColor.
QString CssColor(LONG color) { return PaletteColor(color).name(); }

void ApplyControlPalette(QWidget &view, const Colors &colors, bool fillBackground)
{
    if (!colors.hasFg && !colors.hasBg)
        return;
    QPalette pal = view.palette();
    if (colors.hasFg) {
        // Widgets differ in the role they draw text with, so all three are set.
        pal.setColor(QPalette::WindowText, PaletteColor(colors.fg));
        pal.setColor(QPalette::ButtonText, PaletteColor(colors.fg));
        pal.setColor(QPalette::Text, PaletteColor(colors.fg));
    }
    if (colors.hasBg) {
        pal.setColor(QPalette::Window, PaletteColor(colors.bg));
        pal.setColor(QPalette::Button, PaletteColor(colors.bg));
        pal.setColor(QPalette::Base, PaletteColor(colors.bg));
    }
    view.setPalette(pal);
    // With only a foreground set, this turns background filling off.
    view.setAutoFillBackground(colors.hasBg && fillBackground);
}

void ApplyWindowBackground(QWidget &view, const Colors &colors, bool fillBackground)
{
    if (!colors.hasBg)
        return;
    QPalette pal = view.palette();
    pal.setColor(QPalette::Window, PaletteColor(colors.bg));
    view.setPalette(pal);
    view.setAutoFillBackground(fillBackground);
}

} // namespace pmqt
