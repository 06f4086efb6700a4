#include "platform/qt/line_drawer.h"

#include "platform/qt/line_stroker.h"
#include "platform/workers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace pmqt {
namespace {

using lines::Fixed16;
using lines::TRun;

// The pixels of one rectangle, with a bit for each that tells whether it is written already.
// Runs are drawn from the last to the first and a pixel is written only by the first run that
// reaches it: the last one of the polylines as they were added. Each column's bits are followed
// by a bit for each of their words that tells whether it is full, so that runs over columns that
// later curves already fill cost little.
class Writer {
public:
    Writer(const TPixelImage &image, const TPixelRect &rect, std::vector<std::uint64_t> &covered,
        std::vector<std::uint8_t> &full)
        : image_(image), rect_(rect),
          words_(static_cast<std::size_t>(rect.Bottom - rect.Top + 63) >> 6),
          column_(words_ + ((words_ + 63) >> 6)), covered_(covered), full_(full)
    {
        const auto columns = static_cast<std::size_t>(rect.Right - rect.Left);
        covered_.assign(columns * column_, 0);
        full_.assign(columns, 0);
        // The bits beyond the last row count as set.
        const int tail = (rect.Bottom - rect.Top) & 63;
        if (tail)
            for (std::size_t c = 0; c < columns; ++c)
                Cover(covered_.data() + c * column_, words_ - 1, ~std::uint64_t {0} << tail);
    }

    void Draw(const TRun &run)
    {
        pixel_ = run.Pixel;
        if (run.AlongY)
            AlongY(run);
        else
            AlongX(run);
    }

private:
    void Put(int x, int y)
    {
        image_.Bits[static_cast<std::ptrdiff_t>(y) * image_.Stride + x] = pixel_;
    }
    std::uint64_t *ColumnBits(int x) const
    {
        return covered_.data() + static_cast<std::size_t>(x - rect_.Left) * column_;
    }
    // Sets the bits of mask in word w of column bits, with its fullness; returns the bits that
    // were clear.
    std::uint64_t Cover(std::uint64_t *bits, std::size_t w, std::uint64_t mask)
    {
        const std::uint64_t fresh = mask & ~bits[w];
        if ((bits[w] |= mask) == ~std::uint64_t {0}) {
            bits[words_ + (w >> 6)] |= std::uint64_t {1} << (w & 63);
            if (FullGroups(bits))
                full_[static_cast<std::size_t>(bits - covered_.data()) / column_] = 1;
        }
        return fresh;
    }
    // Whether every word of the column is full.
    bool FullGroups(const std::uint64_t *bits) const
    {
        const std::uint64_t *groups = bits + words_;
        const std::size_t n = (words_ + 63) >> 6;
        for (std::size_t g = 0; g + 1 < n; ++g)
            if (groups[g] != ~std::uint64_t {0})
                return false;
        const std::size_t last = words_ - (n - 1) * 64;
        const std::uint64_t all = last == 64 ? ~std::uint64_t {0} : (std::uint64_t {1} << last) - 1;
        return groups[n - 1] == all;
    }
    bool Full(int x) const { return full_[static_cast<std::size_t>(x - rect_.Left)] != 0; }
    // The pixel (x, y) of the rectangle, unless a later run has it.
    void Point(int x, int y)
    {
        const int row = y - rect_.Top;
        if (Cover(
                ColumnBits(x), static_cast<std::size_t>(row >> 6), std::uint64_t {1} << (row & 63)))
            Put(x, y);
    }
    // The rows y0 <= y < y1 of column x of the rectangle that no later run has.
    void Column(int x, int y0, int y1)
    {
        if (Full(x))
            return;
        std::uint64_t *bits = ColumnBits(x);
        const int r0 = y0 - rect_.Top, r1 = y1 - rect_.Top;
        const std::size_t w0 = static_cast<std::size_t>(r0) >> 6;
        const std::size_t w1 = static_cast<std::size_t>(r1 - 1) >> 6;
        // The words of the rows that are not full yet, 64 at a time.
        for (std::size_t group = w0 & ~std::size_t {63}; group <= w1; group += 64) {
            std::uint64_t open = ~bits[words_ + (group >> 6)];
            if (w0 > group)
                open &= ~std::uint64_t {0} << (w0 - group);
            if (w1 - group < 63)
                open &= (std::uint64_t {2} << (w1 - group)) - 1;
            for (; open; open &= open - 1) {
                const std::size_t w = group + static_cast<std::size_t>(std::countr_zero(open));
                const int base = static_cast<int>(w) * 64;
                std::uint64_t mask = ~std::uint64_t {0};
                if (r0 > base)
                    mask &= ~std::uint64_t {0} << (r0 - base);
                if (r1 - base < 64)
                    mask &= (std::uint64_t {1} << (r1 - base)) - 1;
                for (std::uint64_t fresh = Cover(bits, w, mask); fresh; fresh &= fresh - 1)
                    Put(x, rect_.Top + base + std::countr_zero(fresh));
            }
        }
    }

    void AlongX(const TRun &run)
    {
        const int k0 = std::max(0, rect_.Left - run.At);
        const int k1 = std::min(run.Count, rect_.Right - run.At);
        Fixed16 acc = run.Minor + Fixed16 {k0} * run.Step;
        for (int k = k0; k < k1; ++k, acc += run.Step) {
            const int y = static_cast<int>(acc >> 16);
            if (y >= rect_.Top && y < rect_.Bottom)
                Point(run.At + k, y);
        }
    }

    void AlongY(const TRun &run)
    {
        const int k0 = std::max(0, rect_.Top - run.At);
        const int k1 = std::min(run.Count, rect_.Bottom - run.At);
        const Fixed16 step = run.Step;
        Fixed16 acc = run.Minor + Fixed16 {k0} * step;
        if (std::abs(step) >= (1 << 14)) {
            // A new column every few rows: pixel by pixel.
            for (int k = k0; k < k1; ++k, acc += step) {
                const int x = static_cast<int>(acc >> 16);
                if (x >= rect_.Left && x < rect_.Right)
                    Point(x, run.At + k);
            }
            return;
        }
        // Steep: the rows of one column at a time.
        for (int k = k0; k < k1;) {
            const int x = static_cast<int>(acc >> 16);
            Fixed16 rows = k1 - k;
            if (((acc + (rows - 1) * step) >> 16) != x) {
                if (step > 0)
                    rows = ((Fixed16 {x + 1} << 16) - acc + step - 1) / step;
                else
                    rows = (acc - (Fixed16 {x} << 16)) / -step + 1;
            }
            if (x >= rect_.Left && x < rect_.Right)
                Column(x, run.At + k, run.At + k + static_cast<int>(rows));
            k += static_cast<int>(rows);
            acc += rows * step;
        }
    }

    const TPixelImage &image_;
    TPixelRect rect_;
    std::size_t words_;  // 64-bit words of one column's pixel bits
    std::size_t column_; // and with the bits of their fullness
    std::vector<std::uint64_t> &covered_;
    std::vector<std::uint8_t> &full_; // a column's pixels all written
    std::uint32_t pixel_ = 0;
};

// Pictures of fewer points are drawn on one thread: more would cost more than they save.
constexpr std::size_t kPointsForThreads = 100000;

// What one thread of a batch keeps: the runs of its share of the polylines, the bits of its part
// of a rectangle. Each on cache lines of its own, as the threads change them at once.
struct alignas(128) TPart {
    std::vector<TRun> runs;
    std::vector<std::uint64_t> covered;
    std::vector<std::uint8_t> full;
};

// Which thread's runs a polyline became, where they are among them, and the pixels they reach
// (Left <= x < Right, Top <= y < Bottom).
struct TSpan {
    int Part;
    std::size_t Begin, End;
    TPixelRect Reach;
};

// The pixels the span's runs reach.
void Reach(const std::vector<TRun> &runs, TSpan &span)
{
    TPixelRect &r = span.Reach;
    r = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (std::size_t i = span.Begin; i < span.End; ++i) {
        const TRun &run = runs[i];
        const int a = run.Minor >> 16;
        const int b = static_cast<int>((run.Minor + Fixed16 {run.Count - 1} * run.Step) >> 16);
        const int major0 = run.At, major1 = run.At + run.Count;
        const int minor0 = std::min(a, b), minor1 = std::max(a, b) + 1;
        r.Left = std::min(r.Left, run.AlongY ? minor0 : major0);
        r.Right = std::max(r.Right, run.AlongY ? minor1 : major1);
        r.Top = std::min(r.Top, run.AlongY ? major0 : minor0);
        r.Bottom = std::max(r.Bottom, run.AlongY ? major1 : minor1);
    }
}

TPixelRect Intersection(const TPixelRect &a, const TPixelRect &b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom)};
}

} // namespace

struct LineBatch::TState {
    std::vector<TPixelPoint> points;
    std::vector<TPolyline> polylines;
    std::vector<TSpan> spans;
    std::vector<TPart> parts;
};

namespace {

// The states of batches that ended, kept for the next ones of the thread: a picture's batches then
// reuse their memory instead of growing it anew.
std::vector<std::unique_ptr<LineBatch::TState>> &Spare()
{
    thread_local std::vector<std::unique_ptr<LineBatch::TState>> spare;
    return spare;
}

} // namespace

LineBatch::LineBatch(const TPixelImage &image) : image_(image)
{
    std::vector<std::unique_ptr<TState>> &spare = Spare();
    if (spare.empty()) {
        state_ = std::make_unique<TState>();
    } else {
        state_ = std::move(spare.back());
        spare.pop_back();
    }
}

LineBatch::~LineBatch()
{
    constexpr std::size_t kKept = 2;
    std::vector<std::unique_ptr<TState>> &spare = Spare();
    if (spare.size() < kKept) {
        Forget();
        spare.push_back(std::move(state_));
    }
}

bool LineBatch::Empty() const { return state_->polylines.empty(); }

void LineBatch::Add(const TPixelPoint *points, std::size_t count, std::uint32_t pixel)
{
    if (count >= 2)
        std::copy(points, points + count, Append(count, pixel));
}

TPixelPoint *LineBatch::Append(std::size_t count, std::uint32_t pixel)
{
    TState &s = *state_;
    const std::size_t first = s.points.size();
    s.polylines.push_back({first, count, pixel});
    s.points.resize(first + count);
    return s.points.data() + first;
}

void LineBatch::Forget()
{
    state_->points.clear();
    state_->polylines.clear();
    for (TPart &part : state_->parts)
        part.runs.clear();
}

void LineBatch::Draw(const TPixelRect *rects, std::size_t count)
{
    TState &s = *state_;
    const int threads = s.points.size() >= kPointsForThreads ? pm::WorkerThreads() : 1;
    if (s.parts.size() < static_cast<std::size_t>(threads))
        s.parts.resize(static_cast<std::size_t>(threads));
    // Each thread takes the next few polylines until none are left and keeps where their runs
    // went.
    s.spans.resize(s.polylines.size());
    std::atomic<std::size_t> next {0};
    constexpr std::size_t kTaken = 16;
    pm::RunTogether(threads, [&](int t) {
        std::vector<TRun> &runs = s.parts[static_cast<std::size_t>(t)].runs;
        for (std::size_t from; (from = next.fetch_add(kTaken)) < s.polylines.size();)
            for (std::size_t i = from; i < std::min(from + kTaken, s.polylines.size()); ++i) {
                const TPolyline &line = s.polylines[i];
                TSpan &span = s.spans[i];
                span.Part = t;
                span.Begin = runs.size();
                lines::StrokePolyline(image_.Width, image_.Height, s.points.data() + line.First,
                    line.Count, line.Pixel, runs);
                span.End = runs.size();
                // Only bands of rows need to know it for each polyline.
                if (threads > 1)
                    Reach(runs, span);
                else
                    span.Reach = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
            }
    });
    // Only the pixels the runs reach need bits: those of the bands' polylines, or on one thread
    // those near the points (a run ends at most two pixels beyond its segment).
    TPixelRect reach {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    if (threads > 1) {
        for (const TSpan &span : s.spans)
            reach = {std::min(reach.Left, span.Reach.Left), std::min(reach.Top, span.Reach.Top),
                std::max(reach.Right, span.Reach.Right), std::max(reach.Bottom, span.Reach.Bottom)};
    } else {
        for (const TPixelPoint &p : s.points)
            reach = {std::min(reach.Left, p.X), std::min(reach.Top, p.Y),
                std::max(reach.Right, p.X), std::max(reach.Bottom, p.Y)};
        constexpr int kBeyond = 2;
        reach = {reach.Left > INT_MIN + kBeyond ? reach.Left - kBeyond : INT_MIN,
            reach.Top > INT_MIN + kBeyond ? reach.Top - kBeyond : INT_MIN,
            reach.Right < INT_MAX - kBeyond - 1 ? reach.Right + kBeyond + 1 : INT_MAX,
            reach.Bottom < INT_MAX - kBeyond - 1 ? reach.Bottom + kBeyond + 1 : INT_MAX};
    }
    // Each rectangle in bands of rows, one for each thread, every band with the runs that reach
    // it.
    pm::RunTogether(threads, [&](int t) {
        TPart &part = s.parts[static_cast<std::size_t>(t)];
        for (std::size_t i = 0; i < count; ++i) {
            const TPixelRect rect = Intersection(rects[i], reach);
            const int height = rect.Bottom - rect.Top;
            const TPixelRect band {rect.Left, rect.Top + height * t / threads, rect.Right,
                rect.Top + height * (t + 1) / threads};
            if (band.Left >= band.Right || band.Top >= band.Bottom)
                continue;
            Writer writer(image_, band, part.covered, part.full);
            for (std::size_t line = s.spans.size(); line-- > 0;) {
                const TSpan &span = s.spans[line];
                if (span.Reach.Bottom <= band.Top || span.Reach.Top >= band.Bottom)
                    continue;
                const TRun *runs = s.parts[static_cast<std::size_t>(span.Part)].runs.data();
                for (std::size_t run = span.End; run-- > span.Begin;)
                    writer.Draw(runs[run]);
            }
        }
    });
    Forget();
}

} // namespace pmqt
