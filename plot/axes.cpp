// The frame of a graph: background, axes with arrow heads, the two scales.
#include "plot/curves.h"

#include "platform/numtext.h"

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
    if (p.ScaleMode == SCALE_MODE_STEP) {
        r.Draw = visible;
        r.S = xAxis ? p.StepX : p.StepY;
        r.U0 = FirstOffset(min, r.S);
    } else if (p.ScaleMode == SCALE_MODE_COUNT) {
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

// The background, the two axes through the device origin (ox, oy) and their arrow heads.
void DrawAxes(HPS ps, const TDrawParams &p, const RECTL &r, std::int32_t ox, std::int32_t oy)
{
    WinFillRect(ps, &r, p.BackColor);

    GpiSetColor(ps, p.AxesColor);
    Line(ps, ox, r.yBottom, ox, r.yTop);
    Line(ps, r.xLeft, oy, r.xRight, oy);

    GpiSetColor(ps, p.ScaleColor);
    LineTo(ps, r.xRight - 5, oy - 5);
    MoveTo(ps, r.xRight - 5, oy + 5);
    LineTo(ps, r.xRight, oy);
    MoveTo(ps, ox - 5, r.yTop - 5);
    LineTo(ps, ox, r.yTop);
    LineTo(ps, ox + 5, r.yTop - 5);
}

// A scale number in the label colour; the colour is the scale colour again afterwards.
void Label(HPS ps, const TDrawParams &p, std::int32_t x, std::int32_t y, const std::string &t)
{
    GpiSetColor(ps, p.LabelColor);
    Text(ps, x, y, t);
    GpiSetColor(ps, p.ScaleColor);
}

// The x scale: a tick on the x axis (at oy) or a vertical grid line per step, each with its
// number centred below the axis.
void DrawXScale(HPS ps, const TDrawParams &p, const RECTL &r, const TScaleLayout &xs, double sx,
    std::int32_t oy, const FONTMETRICS &fm)
{
    for (double u = xs.U0;; u += xs.S) {
        const double xd = std::round(u * sx);
        if (!(xd <= r.xRight))
            break;
        const std::int32_t x = static_cast<std::int32_t>(xd);
        if (p.GridTypeX != LINETYPE_INVISIBLE) {
            GpiSetLineType(ps, p.GridTypeX);
            Line(ps, x, r.yBottom, x, r.yTop);
            GpiSetLineType(ps, LINETYPE_DEFAULT);
        } else {
            Line(ps, x, oy, x, oy - 5);
        }
        if (p.ShowLabels) {
            const std::string t = pm::FormatFixed(p.XMin + u, p.Decimals);
            const std::int32_t len = static_cast<std::int32_t>(t.size());
            Label(ps, p, x - Round(len * static_cast<double>(fm.lAveCharWidth) / 2),
                oy - fm.lXHeight - 10, t);
        }
    }
}

// The y scale: a tick on the y axis (at ox) or a horizontal grid line per step, each with its
// number to the left of the axis.
void DrawYScale(HPS ps, const TDrawParams &p, const RECTL &r, const TScaleLayout &ys, double sy,
    std::int32_t ox, const FONTMETRICS &fm)
{
    for (double u = ys.U0;; u += ys.S) {
        const double yd = std::round(u * sy);
        if (!(yd <= r.yTop))
            break;
        const std::int32_t y = static_cast<std::int32_t>(yd);
        if (p.GridTypeY != LINETYPE_INVISIBLE) {
            GpiSetLineType(ps, p.GridTypeY);
            Line(ps, r.xLeft, y, r.xRight, y);
            GpiSetLineType(ps, LINETYPE_DEFAULT);
        } else {
            Line(ps, ox, y, ox - 5, y);
        }
        if (p.ShowLabels) {
            const std::string t = pm::FormatFixed(p.YMin + u, p.Decimals);
            const std::int32_t len = static_cast<std::int32_t>(t.size());
            Label(ps, p, ox - 10 - len * (fm.lAveCharWidth + 1), y - Round(fm.lXHeight / 2.0), t);
        }
    }
}

} // namespace

void TPlotEngine::DrawFrame(const TDrawParams &Params, const RECTL &Rect, HPS Ps)
{
    POINTL origin;
    TScale sc;
    CalcScale(Params, Rect, origin, sc);
    FONTMETRICS fm {};
    GpiQueryFontMetrics(Ps, sizeof(FONTMETRICS), &fm);
    const std::int32_t ox = origin.x, oy = origin.y;

    DrawAxes(Ps, Params, Rect, ox, oy);

    const TScaleLayout xs =
        ScaleLayout(Params, true, ox, Rect.xLeft, Rect.xRight, oy, Rect.yBottom, Rect.yTop);
    const TScaleLayout ys =
        ScaleLayout(Params, false, oy, Rect.yBottom, Rect.yTop, ox, Rect.xLeft, Rect.xRight);
    if (Drawable(xs, sc.SX))
        DrawXScale(Ps, Params, Rect, xs, sc.SX, oy, fm);
    if (Drawable(ys, sc.SY))
        DrawYScale(Ps, Params, Rect, ys, sc.SY, ox, fm);
}
