// CP850 conversion. The upper half is the code page's own; the lower half is ASCII, with the
// control bytes taken as the C0 controls.
#include "platform/cp850.h"

#include <array>

namespace pm {
namespace {

// Code points of bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kUpper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0, // F8
};

// Inverse of kUpper for U+00A0..U+00FF, the Latin-1 block most of the upper half lies in;
// 0 where the block's character is not in the code page.
constexpr std::array<unsigned char, 96> MakeLatin1Inverse()
{
    // Zero can mark a gap because stored bytes are 0x80 or higher. Byte 0x81 is U+00FC, so
    // inverse[0x5C] becomes 0x81.
    std::array<unsigned char, 96> inverse {};
    for (int i = 0; i < 128; ++i) {
        char16_t c = kUpper[i];
        if (c >= 0xA0 && c <= 0xFF)
            inverse[c - 0xA0] = static_cast<unsigned char>(0x80 + i);
    }
    return inverse;
}
constexpr auto kLatin1Inverse = MakeLatin1Inverse();

// Writes one to three bytes, enough for kUpper, whose 16-bit entries end at U+FFFF. U+00FC becomes
// C3 BC and U+2591 becomes E2 96 91.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

char32_t Cp850ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char32_t {byte} : char32_t {kUpper[byte - 0x80]};
}

int UnicodeToCp850(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    // The table settles this block alone; a gap returns -1 without the scan below.
    if (c >= 0xA0 && c <= 0xFF) {
        unsigned char b = kLatin1Inverse[c - 0xA0];
        return b ? b : -1;
    }
    // Reached only for U+0080..U+009F and above U+00FF, mainly line-drawing characters. U+2591 is
    // found at index 48, giving byte 0xB0.
    for (int i = 0; i < 128; ++i) {
        if (kUpper[i] == c)
            return 0x80 + i;
    }
    return -1;
}

std::string Cp850ToUtf8(std::string_view cp850)
{
    std::string out;
    // Only an estimate: ASCII stays one byte while upper-half bytes need two or three, so the
    // string may still grow.
    out.reserve(cp850.size() + cp850.size() / 4);
    for (char ch : cp850)
        AppendUtf8(out, Cp850ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

std::string Utf8ToCp850(std::string_view utf8, char replacement)
{
    std::string out;
    // Enough for the whole result, since each pass consumes at least one input byte and appends
    // exactly one.
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    // The bounds test comes first, so a sequence cut off at the end of the text counts as
    // malformed instead of being read past the end.
    auto cont = [&](size_t k) {
        return k < n && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80;
    };
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c = 0;
        size_t len = 0;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0 && b >= 0xC2 && cont(i + 1)) {
            // Lead bytes C0 and C1 were refused because they could only encode values below 0x80
            // in overlong form. C3 BC gives (3 << 6) | 0x3C = 0xFC.
            c = ((b & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            len = 2;
        } else if ((b & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
            c = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            // Values below 0x800 are overlong, as in E0 80 80. Surrogates pass this test but have
            // no CP850 byte, so all three bytes become one replacement.
            len = c >= 0x800 ? 3 : 0;
        } else if ((b & 0xF8) == 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            c = ((b & 0x07) << 18) | ((utf8[i + 1] & 0x3F) << 12) | ((utf8[i + 2] & 0x3F) << 6) |
                (utf8[i + 3] & 0x3F);
            // Refuses overlong forms and values past the Unicode limit: F4 90 80 80 would decode
            // to 0x110000.
            len = (c >= 0x10000 && c <= 0x10FFFF) ? 4 : 0;
        }
        if (len == 0) { // malformed: replace one byte and resynchronise
            // Stepping a single byte keeps a valid character right after the damage readable. A
            // cut-off E2 96 therefore yields two replacements.
            out.push_back(replacement);
            ++i;
            continue;
        }
        // A well-formed character without a CP850 byte is skipped whole, so the three bytes of
        // U+20AC yield one replacement.
        int mapped = UnicodeToCp850(c);
        out.push_back(mapped >= 0 ? static_cast<char>(mapped) : replacement);
        i += len;
    }
    return out;
}

} // namespace pm
