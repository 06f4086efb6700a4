#include "platform/numtext.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace {

locale_t CLocale()
{
    // Created on first use and kept, as later calls share it.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t {});
    return c;
}

// The "C" locale for this thread while it lives; the thread's previous choice comes back after.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) { }
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale &) = delete;
    ScopedCLocale &operator=(const ScopedCLocale &) = delete;

private:
    locale_t previous_;
};

// ---- The export file's reals

constexpr int kDecimals = 5;
constexpr int kSignificant = 18;

std::string Exponential(double value)
{
    // 18 significant digits; the exponent widened to four digits.
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    *r.ptr = '\0';
    const char *e = std::strchr(buf, 'e');
    int exponent = std::atoi(e + 1);
    std::string out = value < 0 ? "-" : " ";
    out.append(buf, static_cast<std::size_t>(e - buf));
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
}

// Below 1E12 the fifth decimal comes before the 18th significant digit, and to_chars rounds the
// exact value correctly (whatever the locale); it differs from rounding half away from zero only
// on an exact half, which a double can hold only as an odd multiple of 1/64. False (text
// untouched) when the value is not below 1E12 or is such a half.
bool ShortFixed(double value, std::string &text)
{
    if (!(std::fabs(value) < 1e12))
        return false;
    const double sixtyFourths = value * 64;
    const bool half =
        sixtyFourths == std::trunc(sixtyFourths) && std::fmod(std::fabs(sixtyFourths), 2.0) == 1.0;
    if (half)
        return false;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, kDecimals);
    text.assign(buf, r.ptr);
    return true;
}

// The exact decimal expansion of a magnitude below 1E36 as one string of digits, the integer
// digits first; intDigits receives their number. Such a double has at most 36 integer digits and
// at most 1074 fractional ones, so this precision prints its exact value.
std::string ExactDigits(double magnitude, std::size_t &intDigits)
{
    static constexpr int kFraction = 1080;
    char buf[36 + 1 + kFraction + 8];
    const auto r =
        std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::fixed, kFraction);
    *r.ptr = '\0';
    const char *point = std::strchr(buf, '.');
    std::string digits(buf, static_cast<std::size_t>(point - buf)); // integer digits
    digits.append(point + 1);                                       // then the fraction
    intDigits = digits.size() - std::strlen(point + 1);
    return digits;
}

// The index into digits of the first digit not kept: the one after the fifth decimal, or the
// one after the 18th significant digit when that comes first.
std::size_t RoundingPosition(const std::string &digits, std::size_t intDigits)
{
    std::size_t keep = intDigits + kDecimals;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant != std::string::npos && firstSignificant + kSignificant < keep)
        keep = firstSignificant + kSignificant;
    return keep;
}

// Cuts digits to intDigits + 5 and rounds half away from zero at keep: the digits from keep on
// become "0", and a digit of 5 or more at keep carries into the kept ones (a carry out of the
// first digit puts a "1" in front).
void RoundHalfAway(std::string &digits, std::size_t intDigits, std::size_t keep)
{
    const bool roundUp = keep < digits.size() && digits[keep] >= '5';
    digits.resize(intDigits + kDecimals, '0');
    for (std::size_t i = keep; i < digits.size(); ++i)
        digits[i] = '0';
    if (!roundUp)
        return;
    std::size_t i = keep;
    while (i > 0) {
        --i;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The text of rounded digits whose last five are the decimals: an optional "-", the integer
// digits without leading zeros (at least "0"), ".", the decimals.
std::string FixedText(bool negative, const std::string &digits)
{
    std::string integer = digits.substr(0, digits.size() - kDecimals);
    const std::size_t lead = integer.find_first_not_of('0');
    integer = lead == std::string::npos ? "0" : integer.substr(lead);
    return (negative ? "-" : "") + integer + "." + digits.substr(digits.size() - kDecimals);
}

} // namespace

std::string pm::Format(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs this copy.
    va_copy(again, args);
    std::string text;
    {
        const ScopedCLocale c;
        char small[128];
        const int n = std::vsnprintf(small, sizeof small, format, args);
        // n excludes the NUL: 127 characters fit, 128 need the second pass; a negative n leaves
        // text empty.
        if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
            text.assign(small, static_cast<std::size_t>(n));
        } else if (n > 0) {
            text.resize(static_cast<std::size_t>(n));
            std::vsnprintf(text.data(), text.size() + 1, format, again);
        }
    }
    va_end(again);
    va_end(args);
    return text;
}

double pm::ReadDouble(const char *text, const char **end)
{
    char *stop = nullptr;
    const double value = strtod_l(text, &stop, CLocale());
    // Without a number in text, stop equals text and value is 0.
    if (end != nullptr)
        *end = stop;
    return value;
}

std::string pm::FormatFixed(double value, int decimals, int minWidth)
{
    if (decimals < 0)
        decimals = 0;
    std::string s = Format("%.*f", decimals, value);
    if (s.empty())
        return s;
    // The minus marks a negative value, also one that rounds to zero (-0.004 is "-0.00"); a
    // negative zero is not negative.
    if (s[0] == '-' && !(value < 0))
        s.erase(0, 1);
    if (static_cast<int>(s.size()) < minWidth)
        s.insert(0, static_cast<std::size_t>(minWidth) - s.size(), ' ');
    if (s.size() > FIXED_TEXT_MAX)
        s.resize(FIXED_TEXT_MAX);
    return s;
}

std::string pm::FormatFieldValue(double value, int width)
{
    std::string text;
    for (int decimals = 6; decimals >= 0; --decimals) {
        text = Format("%.*f", decimals, value);
        if (text.size() <= static_cast<std::size_t>(FIELD_TEXT_MAX))
            break;
    }
    if (text.size() > static_cast<std::size_t>(FIELD_TEXT_MAX)) {
        for (int digits = 6; digits >= 0; --digits) {
            text = Format("%.*e", digits, value);
            if (text.size() <= static_cast<std::size_t>(FIELD_TEXT_MAX))
                break;
        }
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string pm::RangeFieldText(double value)
{
    if (!std::isfinite(value))
        return std::string();
    for (int decimals = 6; decimals >= 0; --decimals) {
        const std::string text = Format("%.*f", decimals, value);
        if (text.size() <= static_cast<std::size_t>(FIELD_TEXT_MAX))
            return text;
    }
    return std::string();
}

std::string pm::FormatStepField(double value)
{
    double shown = value;
    // Rounding at the first decimal, halves away from zero (0.25 shows as 0.3, not 0.2); values
    // this large have no fraction digit left to round.
    if (std::isfinite(value) && std::fabs(value) < 1e15)
        shown = std::round(value * 10.0) / 10.0;
    char buffer[400];
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 1);
    std::string digits = ec == std::errc {} ? std::string(buffer, ptr) : std::string("0.0");
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), ' ');
    return digits;
}

std::string pm::FormatExportReal(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (std::fabs(value) >= 1e36)
        return Exponential(value);
    if (value == 0)
        return "0.00000"; // also a negative zero
    std::string text;
    if (ShortFixed(value, text))
        return text;
    std::size_t intDigits = 0;
    std::string digits = ExactDigits(std::fabs(value), intDigits);
    RoundHalfAway(digits, intDigits, RoundingPosition(digits, intDigits));
    return FixedText(value < 0, digits);
}
