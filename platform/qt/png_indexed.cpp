#include "platform/qt/png_indexed.h"

#include <QBuffer>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pmqt {
namespace {

constexpr std::uint32_t kNoColour = 0xFFFFFFFF; // no colour: colours have 24 bits
constexpr std::uint32_t kRgb = 0xFFFFFF;

// zlib's level: its default, 6. On full-screen plots levels 4 to 6 take the same time (reading
// and packing the rows and starting the threads cost more than the search), 6 makes the smallest
// files of them, and levels 1 to 3 make files up to twice as large.
constexpr int kLevel = 6;
// The rows are coded in strips of about this many pixels, each strip on its own, side by side on
// up to kMaxThreads threads: a full-screen picture makes 16 strips.
constexpr std::size_t kStripPixels = 128 * 1024;
constexpr unsigned kMaxThreads = 8;

// How many of the n pixels at p, from the first, have the colour rgb.
std::size_t ColourRun(const std::uint32_t *p, std::size_t n, std::uint32_t rgb)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(static_cast<int>(kRgb));
    const __m128i want = _mm_set1_epi32(static_cast<int>(rgb));
    for (; i + 4 <= n; i += 4) {
        const __m128i v =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i)), mask);
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(v, want));
        if (same != 0xFFFF)
            return i + static_cast<std::size_t>(__builtin_ctz(~same & 0xFFFF)) / 4;
    }
#endif
    while (i < n && (p[i] & kRgb) == rgb)
        ++i;
    return i;
}

// Colour to palette index, for at most 256 colours; open addressing in a table four times as
// large.
class TPalette {
public:
    TPalette() { std::memset(keys_, 0xFF, sizeof keys_); }

    int Size() const { return size_; }
    std::uint32_t Colour(int i) const { return colours_[i]; }

    // The index of rgb (0xRRGGBB), added when new; -1 when the palette is full.
    int Index(std::uint32_t rgb)
    {
        std::uint32_t h = Hash(rgb);
        while (keys_[h] != kNoColour) {
            if (keys_[h] == rgb)
                return indexes_[h];
            h = (h + 1) & (kSlots - 1);
        }
        if (size_ == 256)
            return -1;
        keys_[h] = rgb;
        indexes_[h] = static_cast<std::uint8_t>(size_);
        colours_[size_] = rgb;
        return size_++;
    }

    // The index of a colour known to be in the palette.
    std::uint8_t Known(std::uint32_t rgb) const
    {
        std::uint32_t h = Hash(rgb);
        while (keys_[h] != rgb)
            h = (h + 1) & (kSlots - 1);
        return indexes_[h];
    }

private:
    static constexpr std::uint32_t kSlots = 1024;
    static std::uint32_t Hash(std::uint32_t rgb) { return (rgb * 0x9E3779B1u) >> 22; }

    std::uint32_t keys_[kSlots];
    std::uint8_t indexes_[kSlots];
    std::uint32_t colours_[256];
    int size_ = 0;
};

// Every colour of rows first to last - 1 added to palette, in the order of first appearance;
// false beyond 256.
bool CollectPalette(const QImage &image, int first, int last, TPalette &palette)
{
    const auto width = static_cast<std::size_t>(image.width());
    for (int y = first; y < last; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (std::size_t x = 0; x < width;) {
            const std::uint32_t c = row[x] & kRgb;
            if (palette.Index(c) < 0)
                return false;
            x += ColourRun(row + x, width - x, c);
        }
    }
    return true;
}

void PutU32(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Appends a chunk: length, type, data, CRC of type and data.
void AppendChunk(QByteArray &out, const char type[4], const unsigned char *data, std::size_t n)
{
    unsigned char head[8];
    PutU32(head, static_cast<std::uint32_t>(n));
    std::memcpy(head + 4, type, 4);
    out.append(reinterpret_cast<const char *>(head), 8);
    if (n)
        out.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(n));
    uLong crc = crc32(0, head + 4, 4);
    if (n)
        crc = crc32_z(crc, data, n);
    unsigned char tail[4];
    PutU32(tail, static_cast<std::uint32_t>(crc));
    out.append(reinterpret_cast<const char *>(tail), 4);
}

int BitDepth(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// The rows of a picture as PNG scanlines: the palette indexes packed at the bit depth, each row
// filtered with Up (a row like the one above, as most rows of a plot are, becomes zeros).
class TScanlines {
public:
    TScanlines(const QImage &image, const TPalette &palette, int depth)
        : image_(image), palette_(palette), depth_(depth),
          width_(static_cast<std::size_t>(image.width())),
          rowBytes_((width_ * static_cast<std::size_t>(depth) + 7) / 8)
    {
    }

    int Rows() const { return image_.height(); }
    std::size_t RowBytes() const { return rowBytes_; }
    std::size_t LineBytes() const { return rowBytes_ + 1; }

    // The packed indexes of row y into packed (RowBytes()); index has room for a row's indexes.
    void Pack(int y, unsigned char *packed, unsigned char *index) const
    {
        const auto *src = reinterpret_cast<const std::uint32_t *>(image_.constScanLine(y));
        unsigned char *dst = depth_ == 8 ? packed : index;
        for (std::size_t x = 0; x < width_;) {
            const std::uint32_t c = src[x] & kRgb;
            const std::size_t run = ColourRun(src + x, width_ - x, c);
            std::memset(dst + x, palette_.Known(c), run);
            x += run;
        }
        if (depth_ == 8)
            return;
        const int depth = depth_;
        const std::size_t width = width_, rowBytes = rowBytes_;
        const std::size_t perByte = static_cast<std::size_t>(8 / depth);
        for (std::size_t b = 0; b < rowBytes; ++b) {
            unsigned v = 0;
            for (std::size_t k = 0, x = b * perByte; k < perByte; ++k, ++x)
                v = (v << depth) | (x < width ? index[x] : 0u);
            packed[b] = static_cast<unsigned char>(v);
        }
    }

    // The scanline (LineBytes()) of the packed row cur below the packed row above.
    void Filter(const unsigned char *cur, const unsigned char *above, unsigned char *line) const
    {
        // The size in a local: the stores through line could change a member, as far as the
        // compiler knows, which would keep it from vectorising the loop.
        const std::size_t n = rowBytes_;
        line[0] = 2; // Up
        for (std::size_t b = 0; b < n; ++b)
            line[b + 1] = static_cast<unsigned char>(cur[b] - above[b]);
    }

private:
    const QImage &image_;
    const TPalette &palette_;
    int depth_;
    std::size_t width_;
    std::size_t rowBytes_;
};

// Rows first to last - 1 of the picture: their colours, then their scanlines as a piece of raw
// deflate data with the scanlines' Adler-32. A piece ends on a byte boundary (a sync flush)
// unless it ends the stream, so the pieces of all strips, one after the other, are one deflate
// stream.
struct TStrip {
    int first = 0, last = 0;
    TPalette colours;  // in the order of first appearance in the strip
    bool fits = false; // at most 256 colours
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    bool ok = false;
};

// Codes strips one after the other with a deflate state and row buffers of its own, made before
// the palette is known (for rows of up to width pixels).
class TStripCoder {
public:
    explicit TStripCoder(std::size_t width) : index_(width), rows_(2 * width), line_(width + 1)
    {
        ready_ = deflateInit2(&z_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~TStripCoder()
    {
        if (ready_)
            deflateEnd(&z_);
    }
    TStripCoder(const TStripCoder &) = delete;
    TStripCoder &operator=(const TStripCoder &) = delete;

    void Code(const TScanlines &lines, TStrip &strip)
    {
        strip.ok = ready_ && deflateReset(&z_) == Z_OK && Rows(lines, strip);
    }

private:
    bool Rows(const TScanlines &lines, TStrip &strip)
    {
        const std::size_t rowBytes = lines.RowBytes();
        unsigned char *cur = rows_.data(), *above = rows_.data() + rowBytes;
        if (strip.first > 0)
            lines.Pack(strip.first - 1, above, index_.data());
        else
            std::fill(above, above + rowBytes, 0);
        strip.adler = 1;
        strip.deflated.clear();
        std::size_t size = 0;
        for (int y = strip.first; y < strip.last; ++y) {
            lines.Pack(y, cur, index_.data());
            lines.Filter(cur, above, line_.data());
            std::swap(cur, above);
            strip.adler = adler32_z(strip.adler, line_.data(), lines.LineBytes());
            const int flush = y + 1 < strip.last ? Z_NO_FLUSH
                : strip.last == lines.Rows()     ? Z_FINISH
                                                 : Z_SYNC_FLUSH;
            if (!Deflate(line_.data(), lines.LineBytes(), flush, strip.deflated, size))
                return false;
        }
        strip.deflated.resize(size);
        return true;
    }

    // Passes n bytes at p to deflate; its output goes to out from size on, size then past it.
    bool Deflate(const unsigned char *p, std::size_t n, int flush, std::vector<unsigned char> &out,
        std::size_t &size)
    {
        z_.next_in = const_cast<unsigned char *>(p);
        z_.avail_in = static_cast<uInt>(n);
        for (;;) {
            if (size == out.size())
                out.resize(std::max<std::size_t>(16384, 2 * out.size()));
            z_.next_out = out.data() + size;
            z_.avail_out = static_cast<uInt>(out.size() - size);
            const int r = deflate(&z_, flush);
            size = out.size() - z_.avail_out;
            if (r == Z_STREAM_END)
                return true;
            if (r != Z_OK && r != Z_BUF_ERROR)
                return false;
            if (z_.avail_out > 0) // all taken, and all put out that the flush asks for
                return flush != Z_FINISH;
        }
    }

    std::vector<unsigned char> index_, rows_, line_;
    z_stream z_ {};
    bool ready_ = false;
};

// The palette and the zlib stream (RFC 1950) of a picture's scanlines, made strip by strip on up
// to kMaxThreads threads: first each strip's colours, merged in the order of the strips into the
// palette (which so lists the colours in the order of first appearance in the picture), then
// each strip's piece of the stream. The strips depend on the picture's size alone, so the bytes
// do not depend on how many threads there are or which thread codes which strip.
class TEncoder {
public:
    explicit TEncoder(const QImage &image) : image_(image)
    {
        const int height = image.height();
        const int rows = static_cast<int>(
            std::max<std::size_t>(1, kStripPixels / static_cast<std::size_t>(image.width())));
        strips_.resize(static_cast<std::size_t>((height + rows - 1) / rows));
        for (std::size_t i = 0; i < strips_.size(); ++i) {
            strips_[i].first = static_cast<int>(i) * rows;
            strips_[i].last = std::min(height, strips_[i].first + rows);
        }
    }

    // False beyond 256 colours or when a strip could not be coded.
    bool Run()
    {
        const unsigned threads = std::min({static_cast<unsigned>(strips_.size()),
            std::max(1u, std::thread::hardware_concurrency()), kMaxThreads});
        std::vector<std::thread> helpers;
        for (unsigned i = 1; i < threads; ++i) {
            try {
                helpers.emplace_back([this] { Work(); });
            } catch (const std::exception &) {
                break; // the strips go to the threads there are
            }
        }
        Work();
        for (std::thread &t : helpers)
            t.join();
        return stage_.load() == kCoding &&
            std::all_of(strips_.begin(), strips_.end(), [](const TStrip &s) { return s.ok; });
    }

    const TPalette &Palette() const { return palette_; }
    int Depth() const { return depth_; }

    // The zlib stream of all scanlines, after Run.
    void Stream(std::vector<unsigned char> &out) const
    {
        // Header: deflate with a 32 KB window, then the level class of 6 ("default") and the
        // check bits that make the two bytes a multiple of 31.
        out.assign({0x78, 0x9C});
        uLong adler = 1;
        for (const TStrip &s : strips_) {
            out.insert(out.end(), s.deflated.begin(), s.deflated.end());
            adler = adler32_combine(adler, s.adler,
                static_cast<z_off_t>(
                    lines_->LineBytes() * static_cast<std::size_t>(s.last - s.first)));
        }
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(adler >> shift));
    }

private:
    enum : int { kCollecting, kCoding, kTooManyColours };

    // What each thread does: takes strips as they come to collect their colours, waits for the
    // palette, then takes strips as they come to code them.
    void Work()
    {
        std::optional<TStripCoder> coder;
        try {
            coder.emplace(static_cast<std::size_t>(image_.width()));
        } catch (const std::exception &) {
            // the other threads code the strips
        }
        for (std::size_t i = nextCollect_++; i < strips_.size(); i = nextCollect_++) {
            TStrip &s = strips_[i];
            s.fits = CollectPalette(image_, s.first, s.last, s.colours);
            if (++collected_ == strips_.size())
                Merge();
        }
        stage_.wait(kCollecting);
        if (stage_.load() != kCoding || !coder)
            return;
        try {
            for (std::size_t i = nextCode_++; i < strips_.size(); i = nextCode_++)
                coder->Code(*lines_, strips_[i]);
        } catch (const std::exception &) {
            // a strip left uncoded is not ok
        }
    }

    // The palette of all strips, by the thread that collected the last one; then the coding
    // begins.
    void Merge()
    {
        bool fits = true;
        for (const TStrip &s : strips_) {
            fits = fits && s.fits;
            for (int k = 0; fits && k < s.colours.Size(); ++k)
                fits = palette_.Index(s.colours.Colour(k)) >= 0;
        }
        if (fits) {
            depth_ = BitDepth(palette_.Size());
            lines_.emplace(image_, palette_, depth_);
        }
        stage_.store(fits ? kCoding : kTooManyColours);
        stage_.notify_all();
    }

    const QImage &image_;
    std::vector<TStrip> strips_;
    TPalette palette_;
    int depth_ = 8;
    std::optional<TScanlines> lines_;
    std::atomic<std::size_t> nextCollect_ {0}, collected_ {0}, nextCode_ {0};
    std::atomic<int> stage_ {kCollecting};
};

} // namespace

bool EncodeIndexedPng(const QImage &image, QByteArray &bytes)
{
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return false;
    TEncoder encoder(image);
    if (!encoder.Run())
        return false;
    const TPalette &palette = encoder.Palette();

    QByteArray out;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(reinterpret_cast<const char *>(kSignature), 8);
    unsigned char ihdr[13];
    PutU32(ihdr, static_cast<std::uint32_t>(image.width()));
    PutU32(ihdr + 4, static_cast<std::uint32_t>(image.height()));
    ihdr[8] = static_cast<unsigned char>(encoder.Depth());
    ihdr[9] = 3;  // palette
    ihdr[10] = 0; // deflate
    ihdr[11] = 0; // adaptive filtering
    ihdr[12] = 0; // no interlace
    AppendChunk(out, "IHDR", ihdr, sizeof ihdr);
    unsigned char plte[256 * 3];
    for (int i = 0; i < palette.Size(); ++i) {
        const std::uint32_t c = palette.Colour(i);
        plte[3 * i] = static_cast<unsigned char>(c >> 16);
        plte[3 * i + 1] = static_cast<unsigned char>(c >> 8);
        plte[3 * i + 2] = static_cast<unsigned char>(c);
    }
    AppendChunk(out, "PLTE", plte, static_cast<std::size_t>(palette.Size()) * 3);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        unsigned char phys[9];
        PutU32(phys, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        PutU32(phys + 4, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        phys[8] = 1; // per metre
        AppendChunk(out, "pHYs", phys, sizeof phys);
    }
    std::vector<unsigned char> stream;
    encoder.Stream(stream);
    AppendChunk(out, "IDAT", stream.data(), stream.size());
    AppendChunk(out, "IEND", nullptr, 0);
    bytes = std::move(out);
    return true;
}

bool EncodePng(const QImage &image, QByteArray &bytes)
{
    if (EncodeIndexedPng(image, bytes))
        return true;
    bytes.clear();
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG");
}

} // namespace pmqt
