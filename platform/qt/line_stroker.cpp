// The runs of a polyline by the stepping rules of Qt's raster painter for a cosmetic pen, after
// Qt's qcosmeticstroker.cpp (Qt 6.4, The Qt Company Ltd.), which Qt offers under the LGPL 3 or the
// GPL 2 or 3; this file follows it under the GPL 3 (packaging/copyright).
#include "platform/qt/line_stroker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace pmqt::lines {
namespace {

// Directions of a segment's pixel run, as bits: the reversal of dir along its axis is
// dir ^ mask.
enum : int {
    kNoDirection = 0,
    kTopToBottom = 1,
    kBottomToTop = 2,
    kLeftToRight = 4,
    kRightToLeft = 8,
    kVerticalMask = kTopToBottom | kBottomToTop,
    kHorizontalMask = kLeftToRight | kRightToLeft,
};

enum : int { kCapBegin = 1, kCapEnd = 2 };

constexpr int kNoPixel = INT_MIN;

struct TPixel {
    int x, y;
};

int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

// Coordinates in 26.6 fixed point, truncated towards zero as the painter converts them.
int ToFixed(double v) { return static_cast<int>(v * 64.); }

Fixed16 Slope(int num, int den) { return Fixed16 {num} * 65536 / den; }

// One polyline's pass, which turns its segments into runs of pixels, and the state that links a
// segment to the one before it.
class Stroker {
public:
    Stroker(int width, int height, std::uint32_t pixel, std::vector<TRun> &runs)
        : runs_(runs), pixel_(pixel), width_(width), height_(height)
    {
    }

    void Polyline(const TPixelPoint *points, std::size_t count);

private:
    // Inside the band beyond which segments are cut: one pixel around the device on the top
    // and left, two on the bottom and right.
    bool Inside(const TPixelPoint &p) const
    {
        return p.X >= -1 && p.X <= width_ + 1 && p.Y >= -1 && p.Y <= height_ + 1;
    }
    // Cuts the segment to that band; true when nothing of it is left.
    bool ClipLine(double &x1, double &y1, double &x2, double &y2);
    void ClippedSegment(const TPixelPoint &a, const TPixelPoint &b, int caps);
    // The segment between 26.6 points inside the band.
    void FixedSegment(int x1, int y1, int x2, int y2, int caps);
    // The run of a segment whose major axis is y (AlongY) or x, in the coordinates of that axis
    // (major, minor).
    template <bool AlongY> void AxisSegment(int m1, int n1, int m2, int n2, int caps);
    // The last pixel and direction of the closing segment a-b of a closed polyline, which its
    // first segment continues.
    void LastPointOf(const TPixelPoint &a, const TPixelPoint &b);

    std::vector<TRun> &runs_;
    std::uint32_t pixel_;
    int width_, height_;
    TPixel lastPixel_ {kNoPixel, kNoPixel};
    int lastDir_ = kNoDirection;
    bool lastAxisAligned_ = false;
};

void Stroker::Polyline(const TPixelPoint *points, std::size_t count)
{
    if (count < 2)
        return;
    const TPixelPoint &first = points[0], &end = points[count - 1];
    const bool closed = first.X == end.X && first.Y == end.Y;
    lastPixel_ = {kNoPixel, kNoPixel};
    if (closed)
        LastPointOf(count > 2 ? points[count - 2] : end, first);
    int caps = closed ? 0 : kCapBegin;
    bool inside = Inside(first);
    for (std::size_t i = 1; i < count; ++i) {
        if (!closed && i == count - 1)
            caps |= kCapEnd;
        const TPixelPoint &a = points[i - 1], &b = points[i];
        const bool next = Inside(b);
        if (inside && next)
            FixedSegment(a.X * 64, a.Y * 64, b.X * 64, b.Y * 64, caps);
        else
            ClippedSegment(a, b, caps);
        inside = next;
        caps = 0;
    }
}

bool Stroker::ClipLine(double &x1, double &y1, double &x2, double &y2)
{
    const double xmin = -1, xmax = width_ + 1, ymin = -1, ymax = height_ + 1;
    if (x1 < xmin) {
        if (x2 <= xmin)
            goto clipped;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            goto clipped;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        lastPixel_.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        lastPixel_.x = kNoPixel;
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            goto clipped;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            goto clipped;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        lastPixel_.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        lastPixel_.x = kNoPixel;
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return false;
clipped:
    lastPixel_.x = kNoPixel;
    return true;
}

void Stroker::ClippedSegment(const TPixelPoint &a, const TPixelPoint &b, int caps)
{
    double x1 = a.X, y1 = a.Y, x2 = b.X, y2 = b.Y;
    if (!ClipLine(x1, y1, x2, y2))
        FixedSegment(ToFixed(x1), ToFixed(y1), ToFixed(x2), ToFixed(y2), caps);
}

void Stroker::FixedSegment(int x1, int y1, int x2, int y2, int caps)
{
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        AxisSegment<true>(y1, x1, y2, x2, caps);
    else if (x1 != x2)
        AxisSegment<false>(x1, y1, x2, y2, caps);
}

template <bool AlongY> void Stroker::AxisSegment(int m1, int n1, int m2, int n2, int caps)
{
    // Pixels as (major, minor) pairs, and the state's last pixel seen that way.
    auto pixel = [](int major, int minor) {
        return AlongY ? TPixel {minor, major} : TPixel {major, minor};
    };
    const int lastMajor = AlongY ? lastPixel_.y : lastPixel_.x;
    int dir = AlongY ? kTopToBottom : kLeftToRight;
    bool swapped = false;
    if (m1 > m2) {
        swapped = true;
        std::swap(m1, m2);
        std::swap(n1, n2);
        caps = SwapCaps(caps);
        dir = AlongY ? kBottomToTop : kRightToLeft;
    }
    const Fixed16 inc = Slope(n2 - n1, m2 - m1);
    Fixed16 n = Fixed16 {n1} * 1024;
    // Turning back along the same axis: the start gets a cap.
    if ((lastDir_ ^ (AlongY ? kVerticalMask : kHorizontalMask)) == dir)
        caps |= swapped ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
        m1 -= 32;
        n -= inc >> 1;
    }
    if (caps & kCapEnd)
        m2 += 32;
    int m = (m1 + 32) >> 6, ms = (m2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    // A cap that rounded away from the closing segment's last pixel rounds back.
    if ((caps & kCapBegin) && lastMajor == m + 1)
        ++m;
    TPixel last = lastPixel_;
    if (m != ms) {
        n += ((m * 64) + round - m1) * inc >> 6;
        TPixel first = pixel(m, static_cast<int>(n >> 16));
        last = pixel(ms - 1, static_cast<int>((n + (ms - m - 1) * inc) >> 16));
        if (swapped)
            std::swap(first, last);
        const bool axisAligned = std::abs(inc) < (1 << 14);
        if (lastPixel_.x > kNoPixel) {
            const int dx = std::abs(lastPixel_.x - first.x), dy = std::abs(lastPixel_.y - first.y);
            if (dx == 0 && dy == 0) {
                // The pixel the segment before ended on is not drawn again.
                if (swapped) {
                    --ms;
                } else {
                    ++m;
                    n += inc;
                }
            } else if (lastDir_ != dir &&
                ((axisAligned && lastAxisAligned_ && dx != 0 && dy != 0) || dx > 1 || dy > 1)) {
                // A gap at a change of direction gets the missing pixel.
                if (swapped) {
                    ++ms;
                } else {
                    --m;
                    n -= inc;
                }
            } else if (lastDir_ == dir && dx <= 1 && dy > 1) {
                // In x and y alike for both axes, as the painter has it.
                n += inc >> 1;
                const int minor = static_cast<int>((swapped ? n : n + (ms - m - 1) * inc) >> 16);
                (AlongY ? last.x : last.y) = minor;
            }
        }
        lastDir_ = dir;
        lastAxisAligned_ = axisAligned;
        // At least one pixel, also where dropping the shared one left none.
        runs_.push_back({m, std::max(1, ms - m), static_cast<std::int32_t>(n),
            static_cast<std::int32_t>(inc), pixel_, AlongY});
    }
    lastPixel_ = last;
}

void Stroker::LastPointOf(const TPixelPoint &a, const TPixelPoint &b)
{
    lastPixel_ = {kNoPixel, kNoPixel};
    double rx1 = a.X, ry1 = a.Y, rx2 = b.X, ry2 = b.Y;
    if (ClipLine(rx1, ry1, rx2, ry2))
        return;
    int x1 = ToFixed(rx1), y1 = ToFixed(ry1), x2 = ToFixed(rx2), y2 = ToFixed(ry2);
    const bool alongY = std::abs(x2 - x1) < std::abs(y2 - y1);
    if (!alongY && x1 == x2)
        return;
    int m1 = alongY ? y1 : x1, n1 = alongY ? x1 : y1, m2 = alongY ? y2 : x2, n2 = alongY ? x2 : y2;
    const bool swapped = m1 > m2;
    if (swapped) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    const Fixed16 inc = Slope(n2 - n1, m2 - m1);
    Fixed16 n = Fixed16 {n1} * 1024;
    const int m = (m1 + 32) >> 6, ms = (m2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    if (m == ms)
        return;
    n += ((m * 64) + round - m1) * inc >> 6;
    const int major = swapped ? m : ms - 1;
    const int minor = static_cast<int>((swapped ? n : n + (ms - m - 1) * inc) >> 16);
    lastPixel_ = alongY ? TPixel {minor, major} : TPixel {major, minor};
    lastDir_ =
        alongY ? (swapped ? kBottomToTop : kTopToBottom) : (swapped ? kRightToLeft : kLeftToRight);
    lastAxisAligned_ = std::abs(inc) < (1 << 14);
}

} // namespace

void StrokePolyline(int width, int height, const TPixelPoint *points, std::size_t count,
    std::uint32_t pixel, std::vector<TRun> &runs)
{
    Stroker(width, height, pixel, runs).Polyline(points, count);
}

} // namespace pmqt::lines
