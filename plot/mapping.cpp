// World to device mapping of curve lists, and their drawing.
#include "plot/curves.h"

#include "plot/pool.h"

#include <cmath>

namespace {

constexpr double LIMIT = DEVICE_COORD_LIMIT;

bool Within(double x, double y) { return x >= -LIMIT && x <= LIMIT && y >= -LIMIT && y <= LIMIT; }

double Clamp(double v)
{
    if (v > LIMIT)
        return LIMIT;
    if (v < -LIMIT)
        return -LIMIT;
    return v;
}

// The device point for (x, y): rounded to the nearest integer (ties to even). A point beyond the
// limit is moved along the segment from anchor towards it onto the limit box, which keeps the
// visible part of that segment exact; without a usable anchor each coordinate is clamped.
void ToDevice(double x, double y, const double *anchor, std::int32_t &dx, std::int32_t &dy)
{
    if (!Within(x, y)) {
        if (anchor && Within(anchor[0], anchor[1]) && std::isfinite(x) && std::isfinite(y)) {
            double f = 1.0;
            const double vx = x - anchor[0], vy = y - anchor[1];
            if (x > LIMIT)
                f = std::fmin(f, (LIMIT - anchor[0]) / vx);
            else if (x < -LIMIT)
                f = std::fmin(f, (-LIMIT - anchor[0]) / vx);
            if (y > LIMIT)
                f = std::fmin(f, (LIMIT - anchor[1]) / vy);
            else if (y < -LIMIT)
                f = std::fmin(f, (-LIMIT - anchor[1]) / vy);
            x = anchor[0] + f * vx;
            y = anchor[1] + f * vy;
        }
        x = Clamp(x);
        y = Clamp(y);
    }
    dx = static_cast<std::int32_t>(std::nearbyint(x));
    dy = static_cast<std::int32_t>(std::nearbyint(y));
}

// Device units per world unit: units across the range lo..hi, also when its width overflows.
double UnitsPerWorld(double units, double lo, double hi)
{
    const double width = hi - lo;
    return std::isinf(width) ? (units / 2) / (hi / 2 - lo / 2) : units / width;
}

// Origin as exact doubles (rounded half away from zero, not yet clamped) and scale.
void ExactScale(const TDrawParams &p, const RECTL &r, double &ox, double &oy, TScale &s)
{
    s.SX = UnitsPerWorld(r.xRight, p.XMin, p.XMax);
    s.SY = UnitsPerWorld(r.yTop, p.YMin, p.YMax);
    ox = std::round(-p.XMin * s.SX);
    oy = std::round(-p.YMin * s.SY);
}

class TDeviceBuilder {
public:
    TDeviceBuilder() = default;
    TDeviceBuilder(const TDeviceBuilder &) = delete;
    TDeviceBuilder &operator=(const TDeviceBuilder &) = delete;
    ~TDeviceBuilder() { FreeDeviceCurves(head_); }

    TDeviceCurveList Release()
    {
        TDeviceCurve *h = head_;
        head_ = tail_ = nullptr;
        return TDeviceCurveList(h);
    }
    void StartPolyline() { newPolyline_ = true; }
    void SetColor(std::int32_t c) { color_ = c; }

    // Appends the device point of the mapped coordinates (x, y).
    void Add(double x, double y, const double *anchor)
    {
        if (newPolyline_) {
            TDeviceCurve *c = new TDeviceCurve {nullptr, color_, nullptr};
            if (tail_)
                tail_->Next = c;
            else
                head_ = c;
            tail_ = c;
            last_ = nullptr;
            newPolyline_ = false;
        }
        TDevicePoint *p = plotpool::NewDevice();
        ToDevice(x, y, anchor, p->X, p->Y);
        p->Next = nullptr;
        if (last_)
            last_->Next = p;
        else
            tail_->First = p;
        last_ = p;
        lastXY_[0] = x;
        lastXY_[1] = y;
    }
    const double *LastXY() const { return lastXY_; }

private:
    TDeviceCurve *head_ = nullptr;
    TDeviceCurve *tail_ = nullptr;
    TDevicePoint *last_ = nullptr;
    bool newPolyline_ = true;
    std::int32_t color_ = 0;
    double lastXY_[2] = {0, 0};
};

} // namespace

void TPlotEngine::CalcScale(
    const TDrawParams &Params, const RECTL &Rect, POINTL &Origin, TScale &Scale)
{
    double ox, oy;
    ExactScale(Params, Rect, ox, oy, Scale);
    Origin.x = static_cast<std::int32_t>(std::isnan(ox) ? 0.0 : Clamp(ox));
    Origin.y = static_cast<std::int32_t>(std::isnan(oy) ? 0.0 : Clamp(oy));
}

void TPlotEngine::MapCurves(
    const TDrawParams &Params, const RECTL &Rect, TDeviceCurveList &Result, const TCurve *Curves)
{
    double ox, oy;
    TScale s;
    ExactScale(Params, Rect, ox, oy, s);
    TDeviceBuilder out;
    for (const TCurve *c = Curves; c; c = c->Next) {
        out.SetColor(c->Color);
        out.StartPolyline();
        bool inside = false;
        const TWorldPoint *previous = nullptr;
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            const double mx = ox + p->X * s.SX;
            const double my = oy + p->Y * s.SY;
            // A value the mapping cannot place (NaN) is treated like a failed sample.
            if (p->Err != 0 || std::isnan(mx) || std::isnan(my)) {
                out.StartPolyline();
                inside = false;
                previous = nullptr;
                continue;
            }
            if (p->Y >= Params.YMin && p->Y <= Params.YMax) {
                const double here[2] = {mx, my};
                if (!inside && previous)
                    out.Add(ox + previous->X * s.SX, oy + previous->Y * s.SY, here);
                out.Add(mx, my, nullptr);
                inside = true;
            } else {
                if (inside) {
                    out.Add(mx, my, out.LastXY());
                    out.StartPolyline();
                }
                inside = false;
            }
            previous = p;
        }
    }
    Result = out.Release();
}

void TPlotEngine::DrawDeviceCurves(const TDeviceCurve *Curves, HPS Ps)
{
    for (const TDeviceCurve *c = Curves; c; c = c->Next) {
        GpiSetColor(Ps, c->Color);
        const TDevicePoint *p = c->First;
        POINTL pt {p->X, p->Y};
        GpiMove(Ps, &pt);
        for (p = p->Next; p; p = p->Next) {
            pt.x = p->X;
            pt.y = p->Y;
            GpiLine(Ps, &pt);
        }
    }
}

void FreeDeviceCurves(TDeviceCurve *curves) noexcept
{
    while (curves) {
        plotpool::FreeDeviceChain(curves->First);
        TDeviceCurve *next = curves->Next;
        delete curves;
        curves = next;
    }
}
