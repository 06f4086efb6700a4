// World to device mapping of curve lists, and their drawing.
#include "plot/curves.h"

#include "platform/workers.h"
#include "plot/pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// v (within the limit) rounded to the nearest integer, ties to even: std::nearbyint in the
// default rounding mode, without a library call.
std::int32_t RoundToInt(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<std::int32_t>(std::nearbyint(v));
#endif
}

// The device point for (x, y): rounded to the nearest integer (ties to even). A point beyond the
// limit is moved along the segment from the anchor (ax, ay) towards it onto the limit box, which
// keeps the visible part of that segment exact; without a usable anchor each coordinate is
// clamped.
void ToDevice(
    double x, double y, bool anchored, double ax, double ay, std::int32_t &dx, std::int32_t &dy)
{
    if (!Within(x, y)) {
        if (anchored && Within(ax, ay) && std::isfinite(x) && std::isfinite(y)) {
            double f = 1.0;
            const double vx = x - ax, vy = y - ay;
            if (x > LIMIT)
                f = std::fmin(f, (LIMIT - ax) / vx);
            else if (x < -LIMIT)
                f = std::fmin(f, (-LIMIT - ax) / vx);
            if (y > LIMIT)
                f = std::fmin(f, (LIMIT - ay) / vy);
            else if (y < -LIMIT)
                f = std::fmin(f, (-LIMIT - ay) / vy);
            x = ax + f * vx;
            y = ay + f * vy;
        }
        x = Clamp(x);
        y = Clamp(y);
    }
    dx = RoundToInt(x);
    dy = RoundToInt(y);
}

// Device units per world unit: units across the range lo..hi, also when its width overflows.
double UnitsPerWorld(double units, double lo, double hi)
{
    const double width = hi - lo;
    return std::isinf(width) ? (units / 2) / (hi / 2 - lo / 2) : units / width;
}

// The device list being built. The hot loop of MapCurves keeps where the next point goes itself
// and asks the builder only for a new polyline.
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

    // Appends an empty polyline in color; returns where its first point goes.
    [[gnu::noinline]] TDevicePoint **OpenPolyline(std::int32_t color)
    {
        TDeviceCurve *c = new TDeviceCurve {nullptr, color, nullptr};
        if (tail_)
            tail_->Next = c;
        else
            head_ = c;
        tail_ = c;
        return &c->First;
    }

private:
    TDeviceCurve *head_ = nullptr;
    TDeviceCurve *tail_ = nullptr;
};

// The device point of (x, y) when it may lie beyond the limit.
[[gnu::noinline]] void ToDeviceFar(
    double x, double y, bool anchored, double ax, double ay, std::int32_t &dx, std::int32_t &dy)
{
    ToDevice(x, y, anchored, ax, ay, dx, dy);
}

// What mapping a curve needs of the view.
struct TMapFrame {
    double OX, OY;
    TScale S;
    double YMin, YMax;
};

// Maps one curve into sink: Begin starts a polyline, Put adds a device point to it, End closes
// it; Open tells whether one is open.
template <typename Sink> void MapCurve(const TCurve *c, const TMapFrame &f, Sink &sink)
{
    const double ox = f.OX, oy = f.OY, yMin = f.YMin, yMax = f.YMax;
    const TScale s = f.S;
    // Appends the device point of the mapped (x, y), whose segment has its other end at
    // (ax, ay) when anchored.
    auto add = [&](double x, double y, bool anchored, double ax, double ay) {
        if (!sink.Open())
            sink.Begin();
        std::int32_t dx, dy;
        if (!anchored && Within(x, y)) {
            dx = RoundToInt(x);
            dy = RoundToInt(y);
        } else {
            ToDeviceFar(x, y, anchored, ax, ay, dx, dy);
        }
        sink.Put(dx, dy);
    };
    bool inside = false;   // a polyline is open and its last point lies in the band
    bool previous = false; // a valid point came before, mapped to (px, py)
    double px = 0, py = 0;
    // Points built one after another lie in consecutive slots: up to a block of them is found by
    // address, so that their loads need not wait for each other's links.
    for (const TWorldPoint *run = c->First; run;) {
        std::size_t n = 1;
        while (n < 64 && run[n - 1].Next == run + n)
            ++n;
        for (const TWorldPoint *p = run, *end = run + n; p != end; ++p) {
            const double mx = ox + p->X * s.SX;
            const double my = oy + p->Y * s.SY;
            // Most points continue a polyline inside the band and near the device: tested at
            // once (NaN fails every comparison), they take the short way of the cases below.
            if (inside & (p->Err == 0) & (p->Y >= yMin) & (p->Y <= yMax) &
                (std::fabs(mx) <= LIMIT) & (std::fabs(my) <= LIMIT)) {
                sink.Put(RoundToInt(mx), RoundToInt(my));
                px = mx;
                py = my;
                continue;
            }
            // A value the mapping cannot place (NaN) is treated like a failed sample.
            if (p->Err != 0 || std::isnan(mx) || std::isnan(my)) {
                sink.End();
                inside = false;
                previous = false;
                continue;
            }
            if (p->Y >= yMin && p->Y <= yMax) {
                if (!inside && previous)
                    add(px, py, true, mx, my);
                add(mx, my, false, 0, 0);
                inside = true;
            } else {
                // Inside, the point before was the last one added.
                if (inside) {
                    add(mx, my, true, px, py);
                    sink.End();
                }
                inside = false;
            }
            previous = true;
            px = mx;
            py = my;
        }
        run = run[n - 1].Next;
    }
}

// Writes polylines straight into the device list: points from the pool, one after another.
class TListSink {
public:
    TListSink(TDeviceBuilder &out, std::int32_t color) : out_(out), color_(color) { }
    bool Open() const { return link_ != nullptr; }
    void Begin() { link_ = out_.OpenPolyline(color_); }
    void End() { link_ = nullptr; }
    void Put(std::int32_t x, std::int32_t y)
    {
        TDevicePoint *d = plotpool::NewDevice();
        d->Next = nullptr;
        *link_ = d;
        link_ = &d->Next;
        d->X = x;
        d->Y = y;
    }

private:
    TDeviceBuilder &out_;
    std::int32_t color_;
    TDevicePoint **link_ = nullptr; // where the next point goes; none: a new polyline is due
};

// Keeps a curve's polylines in plain arrays, so that curves can be mapped on several threads
// (the pool is not thread-safe) and linked into the device list afterwards.
class TFlatSink {
public:
    bool Open() const { return open_; }
    void Begin()
    {
        starts_.push_back(points_.size());
        open_ = true;
    }
    void End() { open_ = false; }
    void Put(std::int32_t x, std::int32_t y) { points_.push_back({x, y}); }

    void Clear()
    {
        points_.clear();
        starts_.clear();
        open_ = false;
    }
    // Takes the polylines of the device list and the pool slots of their points, in the order a
    // TListSink takes them; on this thread, as the pool is not thread-safe.
    void Place(TDeviceBuilder &out, std::int32_t color)
    {
        heads_.clear();
        slices_.clear();
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            heads_.push_back({out.OpenPolyline(color), slices_.size()});
            for (std::size_t n = End(i) - starts_[i]; n > 0;) {
                std::size_t got = 0;
                TDevicePoint *run = plotpool::NewDeviceRun(n, got);
                slices_.push_back({run, got});
                n -= got;
            }
        }
    }
    // Writes the points into the slots Place took and links them to their polylines; on any
    // thread.
    void Write() const
    {
        for (std::size_t i = 0; i < heads_.size(); ++i) {
            const std::size_t last = i + 1 < heads_.size() ? heads_[i + 1].Slice : slices_.size();
            TDevicePoint **link = heads_[i].First;
            std::size_t k = starts_[i];
            for (std::size_t s = heads_[i].Slice; s < last; ++s) {
                TDevicePoint *d = slices_[s].First;
                for (std::size_t j = 0; j < slices_[s].Count; ++j, ++k, ++d) {
                    d->X = points_[k].X;
                    d->Y = points_[k].Y;
                    *link = d;
                    link = &d->Next;
                }
            }
            *link = nullptr;
        }
    }

private:
    std::size_t End(std::size_t i) const
    {
        return i + 1 < starts_.size() ? starts_[i + 1] : points_.size();
    }

    struct TPoint {
        std::int32_t X, Y;
    };
    std::vector<TPoint> points_;
    std::vector<std::size_t> starts_; // where each polyline's points begin
    bool open_ = false;
    // What Place took: for each polyline where its first point goes and its first slice.
    struct THead {
        TDevicePoint **First;
        std::size_t Slice;
    };
    struct TSlice {
        TDevicePoint *First;
        std::size_t Count;
    };
    std::vector<THead> heads_;
    std::vector<TSlice> slices_;
};

// Lists of at least this many curves are mapped on several threads.
constexpr std::size_t kCurvesForThreads = 4;

} // namespace

TViewMapping ViewMapping(const TDrawParams &Params, const RECTL &Rect)
{
    TViewMapping m;
    m.Scale.SX = UnitsPerWorld(Rect.xRight, Params.XMin, Params.XMax);
    m.Scale.SY = UnitsPerWorld(Rect.yTop, Params.YMin, Params.YMax);
    m.OriginX = std::round(-Params.XMin * m.Scale.SX);
    m.OriginY = std::round(-Params.YMin * m.Scale.SY);
    return m;
}

void TPlotEngine::CalcScale(
    const TDrawParams &Params, const RECTL &Rect, POINTL &Origin, TScale &Scale)
{
    const TViewMapping m = ViewMapping(Params, Rect);
    Scale = m.Scale;
    Origin.x = static_cast<std::int32_t>(std::isnan(m.OriginX) ? 0.0 : Clamp(m.OriginX));
    Origin.y = static_cast<std::int32_t>(std::isnan(m.OriginY) ? 0.0 : Clamp(m.OriginY));
}

void TPlotEngine::MapCurves(
    const TDrawParams &Params, const RECTL &Rect, TDeviceCurveList &Result, const TCurve *Curves)
{
    const TViewMapping m = ViewMapping(Params, Rect);
    const TMapFrame frame {m.OriginX, m.OriginY, m.Scale, Params.YMin, Params.YMax};
    TDeviceBuilder out;
    std::vector<const TCurve *> list;
    for (const TCurve *c = Curves; c; c = c->Next)
        list.push_back(c);
    const int threads = list.size() >= kCurvesForThreads
        ? std::min(pm::WorkerThreads(), static_cast<int>(list.size()))
        : 1;
    if (threads == 1) {
        for (const TCurve *c : list) {
            TListSink sink(out, c->Color);
            MapCurve(c, frame, sink);
        }
    } else {
        // Each thread takes the next curve; the arrays keep their memory for the next picture.
        // (Taken by reference: in a task the name would mean that thread's own arrays.)
        thread_local std::vector<TFlatSink> kept;
        std::vector<TFlatSink> &flat = kept;
        if (flat.size() < list.size())
            flat.resize(list.size());
        std::atomic<std::size_t> next {0};
        pm::RunTogether(threads, [&](int) {
            for (std::size_t i; (i = next.fetch_add(1)) < list.size();) {
                flat[i].Clear();
                MapCurve(list[i], frame, flat[i]);
            }
        });
        for (std::size_t i = 0; i < list.size(); ++i)
            flat[i].Place(out, list[i]->Color);
        next = 0;
        pm::RunTogether(threads, [&](int) {
            for (std::size_t i; (i = next.fetch_add(1)) < list.size();)
                flat[i].Write();
        });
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
        // The lines to the following points, a buffer of them at a time. Points in
        // consecutive slots are stepped through by address, as MapCurves does.
        POINTL to[256];
        LONG n = 0;
        for (const TDevicePoint *run = p->Next; run;) {
            std::size_t k = 1;
            while (k < 64 && run[k - 1].Next == run + k)
                ++k;
            if (n + static_cast<LONG>(k) > 256) {
                GpiPolyLine(Ps, n, to);
                n = 0;
            }
            for (std::size_t i = 0; i < k; ++i)
                to[n++] = POINTL {run[i].X, run[i].Y};
            run = run[k - 1].Next;
        }
        GpiPolyLine(Ps, n, to);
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
