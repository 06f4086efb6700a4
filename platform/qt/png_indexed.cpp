#include "platform/qt/png_indexed.h"

#include <QBuffer>

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pmqt {
namespace {

constexpr std::uint32_t kNoColour = 0xFFFFFFFF; // no colour: colours have 24 bits
constexpr std::uint32_t kRgb = 0xFFFFFF;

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

// How many of the n bytes at p, from the first, are v.
std::size_t ByteRun(const unsigned char *p, std::size_t n, unsigned char v)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi8(static_cast<char>(v));
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(b, want));
        if (same != 0xFFFF)
            return i + static_cast<std::size_t>(__builtin_ctz(~same & 0xFFFF));
    }
#endif
    while (i < n && p[i] == v)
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

// Every colour of the picture, in the order of first appearance; false beyond 256.
bool CollectPalette(const QImage &image, TPalette &palette)
{
    const auto width = static_cast<std::size_t>(image.width());
    for (int y = 0; y < image.height(); ++y) {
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

// A zlib stream (RFC 1950) of one deflate block with the fixed codes (RFC 1951), made of literals
// and repeats of the byte before (distance 1) as the run-length strategy of zlib makes it, with
// the checksum kept per run. Filtered picture rows are mostly long runs of one byte, so this
// costs little more than reading them once.
class TRunDeflater {
public:
    explicit TRunDeflater(std::vector<unsigned char> &out) : out_(out)
    {
        out_.push_back(0x78); // deflate, 32 KB window
        out_.push_back(0x01); // no dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
        Put(1, 1);            // the last block
        Put(1, 2);            // fixed codes
    }

    void Add(const unsigned char *p, std::size_t n)
    {
        std::size_t i = 0;
        while (i < n) {
            if (prev_ >= 0 && p[i] == prev_) {
                const std::size_t run = ByteRun(p + i, n - i, p[i]);
                Repeat(static_cast<unsigned char>(prev_), run);
                i += run;
            } else {
                Literal(p[i]);
                prev_ = p[i];
                ++i;
            }
        }
    }

    void Finish()
    {
        PutCode(256);
        if (bits_ > 0)
            out_.push_back(static_cast<unsigned char>(acc_));
        acc_ = 0;
        bits_ = 0;
        const std::uint32_t adler = static_cast<std::uint32_t>(s2_ % kBase << 16 | s1_ % kBase);
        for (int shift = 24; shift >= 0; shift -= 8)
            out_.push_back(static_cast<unsigned char>(adler >> shift));
    }

private:
    static constexpr std::uint64_t kBase = 65521;

    // n bits of v, first bit first (the order of everything but the codes).
    void Put(std::uint32_t v, int n)
    {
        acc_ |= static_cast<std::uint64_t>(v) << bits_;
        bits_ += n;
        while (bits_ >= 8) {
            out_.push_back(static_cast<unsigned char>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }

    // The fixed code of a literal or length symbol, sent from its most significant bit.
    void PutCode(int symbol)
    {
        static const TFixedCodes codes;
        Put(codes.reversed[symbol], codes.length[symbol]);
    }

    struct TFixedCodes {
        std::uint16_t reversed[288];
        std::uint8_t length[288];
        TFixedCodes()
        {
            for (int symbol = 0; symbol < 288; ++symbol) {
                std::uint32_t code;
                int n;
                if (symbol < 144) {
                    code = 0x30u + static_cast<std::uint32_t>(symbol);
                    n = 8;
                } else if (symbol < 256) {
                    code = 0x190u + static_cast<std::uint32_t>(symbol - 144);
                    n = 9;
                } else if (symbol < 280) {
                    code = static_cast<std::uint32_t>(symbol - 256);
                    n = 7;
                } else {
                    code = 0xC0u + static_cast<std::uint32_t>(symbol - 280);
                    n = 8;
                }
                std::uint32_t r = 0;
                for (int k = 0; k < n; ++k)
                    r |= ((code >> k) & 1u) << (n - 1 - k);
                reversed[symbol] = static_cast<std::uint16_t>(r);
                length[symbol] = static_cast<std::uint8_t>(n);
            }
        }
    };

    void Literal(unsigned char b)
    {
        PutCode(b);
        s1_ += b;
        s2_ += s1_;
        if (++pending_ == 4096) { // well below where the sums could overflow
            s1_ %= kBase;
            s2_ %= kBase;
            pending_ = 0;
        }
    }

    // n copies of b, the byte just before.
    void Repeat(unsigned char b, std::size_t n)
    {
        // Adler-32 over n bytes b at once: s1 grows by n * b, s2 by n * s1 + b * n(n + 1) / 2.
        s1_ %= kBase;
        s2_ %= kBase;
        pending_ = 0;
        const std::uint64_t len = n;
        s2_ = (s2_ + len % kBase * s1_ +
                  static_cast<std::uint64_t>(b) * (len * (len + 1) / 2 % kBase)) %
            kBase;
        s1_ = (s1_ + len % kBase * b) % kBase;
        while (n >= 3) {
            const std::size_t m = std::min<std::size_t>(n, 258);
            Length(static_cast<int>(m));
            Put(0, 5); // distance code 0: one byte back
            n -= m;
        }
        for (; n > 0; --n)
            PutCode(b); // the checksum has them already
    }

    void Length(int len)
    {
        static constexpr int kBaseLength[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kExtra[29] = {
            0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int i = 28;
        while (kBaseLength[i] > len)
            --i;
        PutCode(257 + i);
        if (kExtra[i])
            Put(static_cast<std::uint32_t>(len - kBaseLength[i]), kExtra[i]);
    }

    std::vector<unsigned char> &out_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
    int prev_ = -1; // the byte before, none at the start
    std::uint64_t s1_ = 1, s2_ = 0;
    int pending_ = 0;
};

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

// The packed palette indexes of one picture row.
void PackRow(const std::uint32_t *src, std::size_t width, const TPalette &palette, int depth,
    unsigned char *index, unsigned char *packed, std::size_t rowBytes)
{
    unsigned char *dst = depth == 8 ? packed : index;
    for (std::size_t x = 0; x < width;) {
        const std::uint32_t c = src[x] & kRgb;
        const std::size_t run = ColourRun(src + x, width - x, c);
        std::memset(dst + x, palette.Known(c), run);
        x += run;
    }
    if (depth == 8)
        return;
    const std::size_t perByte = static_cast<std::size_t>(8 / depth);
    for (std::size_t b = 0; b < rowBytes; ++b) {
        unsigned v = 0;
        for (std::size_t k = 0, x = b * perByte; k < perByte; ++k, ++x)
            v = (v << depth) | (x < width ? index[x] : 0u);
        packed[b] = static_cast<unsigned char>(v);
    }
}

} // namespace

bool EncodeIndexedPng(const QImage &image, QByteArray &bytes)
{
    if (image.format() != QImage::Format_RGB32 || image.isNull())
        return false;
    TPalette palette;
    if (!CollectPalette(image, palette))
        return false;

    const auto width = static_cast<std::size_t>(image.width());
    const int height = image.height();
    const int depth = BitDepth(palette.Size());
    const std::size_t rowBytes = (width * static_cast<std::size_t>(depth) + 7) / 8;

    QByteArray out;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(reinterpret_cast<const char *>(kSignature), 8);
    unsigned char ihdr[13];
    PutU32(ihdr, static_cast<std::uint32_t>(width));
    PutU32(ihdr + 4, static_cast<std::uint32_t>(height));
    ihdr[8] = static_cast<unsigned char>(depth);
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

    // Every row filtered with Up: a row like the one above (most rows of a plot) becomes zeros.
    std::vector<unsigned char> stream;
    stream.reserve(64 * 1024);
    TRunDeflater deflater(stream);
    std::vector<unsigned char> index(width);
    std::vector<unsigned char> rows(2 * rowBytes, 0); // this row and the one above, packed
    std::vector<unsigned char> line(rowBytes + 1);
    unsigned char *cur = rows.data(), *above = rows.data() + rowBytes;
    line[0] = 2; // Up
    for (int y = 0; y < height; ++y) {
        PackRow(reinterpret_cast<const std::uint32_t *>(image.constScanLine(y)), width, palette,
            depth, index.data(), cur, rowBytes);
        for (std::size_t b = 0; b < rowBytes; ++b)
            line[b + 1] = static_cast<unsigned char>(cur[b] - above[b]);
        std::swap(cur, above);
        deflater.Add(line.data(), line.size());
    }
    deflater.Finish();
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
