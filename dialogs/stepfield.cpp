#include "dialogs/stepfield.h"

#include <charconv>
#include <cmath>

std::string FormatStepField(double value)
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
