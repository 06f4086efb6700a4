/*
 * Converts between the text of entry fields and numbers. ReadIntegerField parses by itself, with
 * HexDigit serving both bases, while ReadRealField hands its text to ParseFieldNumber.
 * FormatStepField goes the other way and produces padded text with one decimal.
 */
#include "dialogs/settingsread.h"

#include "shell/definition.h"

#include <charconv>
#include <cmath>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

bool ReadIntegerField(const std::string &text, std::int32_t &value)
{
    if (text.empty()) {
        value = 0;
        return true;
    }
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    bool negative = false;
    // The sign comes before the "$": "-$1F" gives 1 * 16 + 15 = 31 and so -31, while "$-1F" fails
    // at the "-".
    if (begin < end && text[begin] == '-') {
        negative = true;
        ++begin;
    }
    int base = 10;
    if (begin < end && text[begin] == '$') {
        base = 16;
        ++begin;
    }
    if (begin == end)
        return false;
    // Accumulated as a magnitude in 64 bits; the field is short, but the rule is checked anyway.
    std::int64_t magnitude = 0;
    // The negative side reaches one further, so 2147483648 is accepted only behind a "-".
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    for (std::size_t i = begin; i < end; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        magnitude = magnitude * base + d;
        // Testing after each digit keeps the magnitude below 2^31 * 16 + 16, so the 64-bit product
        // cannot overflow.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ReadRealField(const std::string &text, double &value)
{
    return ParseFieldNumber(text, value);
}

std::string FormatStepField(double value)
{
    double shown = value;
    // Rounding at the first decimal, halves away from zero (0.25 shows as 0.3, not 0.2); values
    // this large have no fraction digit left to round.
    if (std::isfinite(value) && std::fabs(value) < 1e15)
        shown = std::round(value * 10.0) / 10.0;
    // The largest double has 309 digits before the point; with sign, point and one decimal that
    // makes 312 characters.
    char buffer[400];
    const auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 1);
    std::string digits = ec == std::errc{} ? std::string(buffer, ptr) : std::string("0.0");
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), ' ');
    return digits;
}
