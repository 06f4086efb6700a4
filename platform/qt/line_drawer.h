// One-pixel solid polylines drawn straight into the pixels of a 32-bit picture.
//
// Each polyline gets the pixels of Qt's raster painter drawing it with a cosmetic pen of width
// one and square caps without antialiasing: the same fixed-point steps, the same half-pixel caps
// at both ends of an open polyline (none on a closed one), the same handling where one segment
// meets the next (a pixel two segments share drawn once, a gap at a change of direction filled)
// and the same cutting of coordinates beyond the device.
//
// Polylines are collected and drawn together: every pixel ends in the colour of the last
// polyline that covers it, exactly as if they had been drawn one after another, but each pixel
// is written once. Pictures of many curves that cross each other's pixels (a family, steep
// derivatives) are drawn that much faster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pmqt {

// A picture of 32-bit pixels, rows from the top: pixel (x, y) is Bits[y * Stride + x].
struct TPixelImage {
    std::uint32_t *Bits;
    std::ptrdiff_t Stride; // pixels from one row to the next
    int Width, Height;     // the device, whose edges also decide where lines are cut
};

// Device pixels Left <= x < Right, Top <= y < Bottom.
struct TPixelRect {
    int Left, Top, Right, Bottom;
};

// A point in device pixels (origin top left, y down).
struct TPixelPoint {
    int X, Y;
};

class LineBatch {
public:
    // The largest width and height of a picture the batch draws into.
    static constexpr int kMaxSize = 16383;

    // Lines into image, of at most kMaxSize by kMaxSize pixels.
    explicit LineBatch(const TPixelImage &image);
    ~LineBatch();
    LineBatch(const LineBatch &) = delete;
    LineBatch &operator=(const LineBatch &) = delete;

    // Adds the polyline through count points in order (nothing for fewer than two) in `pixel`.
    // Any coordinate is safe.
    void Add(const TPixelPoint *points, std::size_t count, std::uint32_t pixel);
    // The same for a polyline of count >= 2 points that the caller writes into the room returned,
    // before the batch is used again.
    TPixelPoint *Append(std::size_t count, std::uint32_t pixel);
    bool Empty() const;
    // Writes the pixels of every polyline added since the last Draw inside the rectangles, which
    // must not overlap and lie inside the image, and forgets the polylines. A large batch is drawn
    // by a few threads at once, each in a band of the rectangles' rows.
    void Draw(const TPixelRect *rects, std::size_t count);

    // The polylines and what drawing them needs (line_drawer.cpp).
    struct TState;

private:
    struct TPolyline {
        std::size_t First, Count;
        std::uint32_t Pixel;
    };
    void Forget();

    TPixelImage image_;
    std::unique_ptr<TState> state_; // the polylines, and what drawing them needs
};

} // namespace pmqt
