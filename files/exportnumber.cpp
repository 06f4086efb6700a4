#include "files/exportnumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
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

std::string FormatExportReal(double value)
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
