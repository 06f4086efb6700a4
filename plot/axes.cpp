// The frame of a graph: background, axes with arrow heads, the two scales.
#include "plot/curves.h"

#include "plot/listtexts.h"

#include <cmath>

namespace {

// One scale: whether it is drawn, the offset of the first tick from the range start and the
// spacing, both in world units.
struct TScaleLayout {
    bool Draw = false;
    double U0 = 0.0;
    double S = 0.0;
};

double FirstOffset(double min, double s)
{
    return min < 0 ? std::trunc(min / s) * s - min : (std::trunc(min / s) + 1) * s - min;
}

// Power-of-two spacing with between 6 and upper intervals across the range.
double AutoStep(double range, double upper)
{
    double s = 1.0;
    double n = range / s;
    if (!std::isfinite(n) || !(n > 0))
        return 0.0;
    // The loops end: n doubles or halves towards [6, upper]; the caps only guard denormals.
    for (int i = 0; n < 6 && i < 2200; ++i) {
        s /= 2;
        n *= 2;
    }
    for (int i = 0; n > upper && i < 2200; ++i) {
        s *= 2;
        n /= 2;
    }
    return s;
}

// origin: the axis position along this scale (ox for x, oy for y); low/high: the rectangle's edges
// along this scale; crossLow/crossHigh/crossOrigin: the perpendicular axis position and edges for
// the visibility test of step and count mode.
TScaleLayout ScaleLayout(const TDrawParams &p, bool xAxis, std::int32_t origin, std::int32_t low,
    std::int32_t high, std::int32_t crossOrigin, std::int32_t crossLow, std::int32_t crossHigh)
{
    const double min = xAxis ? p.XMin : p.YMin;
    const double max = xAxis ? p.XMax : p.YMax;
    TScaleLayout r;
    const bool visible = crossLow <= crossOrigin && crossOrigin <= crossHigh;
    if (p.ScaleMode == 1) {
        r.Draw = visible;
        r.S = xAxis ? p.StepX : p.StepY;
        r.U0 = FirstOffset(min, r.S);
    } else if (p.ScaleMode == 2) {
        const int n = xAxis ? p.CountX : p.CountY;
        // A count below 2 has no spacing: no scale.
        r.Draw = visible && n >= 2;
        if (!r.Draw)
            return r;
        if (min < 0 && max > 0) {
            if (high == low)
                return TScaleLayout {};
            const double ratio = static_cast<double>(origin - low) / (high - low);
            const double m = std::fabs(ratio * (n - 1));
            const double k = std::trunc(m);
            r.S = std::fabs(min / m);
            r.U0 = (1 - k / m) * std::fabs(min);
        } else {
            r.U0 = 0.0;
            r.S = (max - min) / (n - 1);
        }
    } else {
        r.Draw = true;
        r.S = AutoStep(max - min, xAxis ? 20.0 : 30.0);
        r.U0 = FirstOffset(min, r.S);
    }
    return r;
}

std::int32_t Round(double v) { return static_cast<std::int32_t>(std::round(v)); }

void Line(HPS ps, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    POINTL a {x0, y0};
    POINTL b {x1, y1};
    GpiMove(ps, &a);
    GpiLine(ps, &b);
}

void LineTo(HPS ps, std::int32_t x, std::int32_t y)
{
    POINTL b {x, y};
    GpiLine(ps, &b);
}

void MoveTo(HPS ps, std::int32_t x, std::int32_t y)
{
    POINTL a {x, y};
    GpiMove(ps, &a);
}

void Text(HPS ps, std::int32_t x, std::int32_t y, const std::string &text)
{
    POINTL at {x, y};
    GpiCharStringAt(ps, &at, static_cast<std::int32_t>(text.size()), text.c_str());
}

// Whether the ticks of layout can be drawn in bounded time: a finite offset and a spacing of at
// least one device unit (closer ticks would merge into a band and make the loop unbounded).
bool Drawable(const TScaleLayout &layout, double unitsPerWorld)
{
    return layout.Draw && std::isfinite(layout.U0) && std::isfinite(layout.S) &&
        layout.S * unitsPerWorld >= 1.0;
}

} // namespace

void TPlotEngine::DrawFrame(const TDrawParams &Params, const RECTL &Rect, HPS Ps)
{
    const TDrawParams &p = Params;
    POINTL origin;
    TScale sc;
    CalcScale(p, Rect, origin, sc);
    FONTMETRICS fm {};
    GpiQueryFontMetrics(Ps, sizeof(FONTMETRICS), &fm);
    const std::int32_t ox = origin.x, oy = origin.y;
    const std::int32_t left = Rect.xLeft, bottom = Rect.yBottom;
    const std::int32_t right = Rect.xRight, top = Rect.yTop;

    WinFillRect(Ps, &Rect, p.BackColor);

    GpiSetColor(Ps, p.AxesColor);
    Line(Ps, ox, bottom, ox, top);
    Line(Ps, left, oy, right, oy);

    GpiSetColor(Ps, p.ScaleColor);
    LineTo(Ps, right - 5, oy - 5);
    MoveTo(Ps, right - 5, oy + 5);
    LineTo(Ps, right, oy);
    MoveTo(Ps, ox - 5, top - 5);
    LineTo(Ps, ox, top);
    LineTo(Ps, ox + 5, top - 5);

    const TScaleLayout xs = ScaleLayout(p, true, ox, left, right, oy, bottom, top);
    const TScaleLayout ys = ScaleLayout(p, false, oy, bottom, top, ox, left, right);

    if (Drawable(xs, sc.SX)) {
        for (double u = xs.U0;; u += xs.S) {
            const double xd = std::round(u * sc.SX);
            if (!(xd <= right))
                break;
            const std::int32_t x = static_cast<std::int32_t>(xd);
            if (p.GridTypeX != LINETYPE_INVISIBLE) {
                GpiSetLineType(Ps, p.GridTypeX);
                Line(Ps, x, bottom, x, top);
                GpiSetLineType(Ps, LINETYPE_DEFAULT);
            } else {
                Line(Ps, x, oy, x, oy - 5);
            }
            if (p.ShowLabels) {
                GpiSetColor(Ps, p.LabelColor);
                const std::string t = FormatFixed(p.XMin + u, p.Decimals);
                const std::int32_t len = static_cast<std::int32_t>(t.size());
                Text(Ps, x - Round(len * static_cast<double>(fm.lAveCharWidth) / 2),
                    oy - fm.lXHeight - 10, t);
                GpiSetColor(Ps, p.ScaleColor);
            }
        }
    }

    if (Drawable(ys, sc.SY)) {
        for (double u = ys.U0;; u += ys.S) {
            const double yd = std::round(u * sc.SY);
            if (!(yd <= top))
                break;
            const std::int32_t y = static_cast<std::int32_t>(yd);
            if (p.GridTypeY != LINETYPE_INVISIBLE) {
                GpiSetLineType(Ps, p.GridTypeY);
                Line(Ps, left, y, right, y);
                GpiSetLineType(Ps, LINETYPE_DEFAULT);
            } else {
                Line(Ps, ox, y, ox - 5, y);
            }
            if (p.ShowLabels) {
                GpiSetColor(Ps, p.LabelColor);
                const std::string t = FormatFixed(p.YMin + u, p.Decimals);
                const std::int32_t len = static_cast<std::int32_t>(t.size());
                Text(Ps, ox - 10 - len * (fm.lAveCharWidth + 1), y - Round(fm.lXHeight / 2.0), t);
                GpiSetColor(Ps, p.ScaleColor);
            }
        }
    }
}
