#include "shell/panelfields.h"

#include <cstdio>

namespace {
std::string Printf(const char *format, int digits, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, digits, value);
    return buffer;
}
} // namespace

std::string FormatFieldValue(double value, int width)
{
    std::string text;
    for (int decimals = 6; decimals >= 0; --decimals) {
        text = Printf("%.*f", decimals, value);
        if (text.size() <= static_cast<std::size_t>(NUMBER_FIELD_LIMIT))
            break;
    }
    if (text.size() > static_cast<std::size_t>(NUMBER_FIELD_LIMIT)) {
        for (int digits = 6; digits >= 0; --digits) {
            text = Printf("%.*e", digits, value);
            if (text.size() <= static_cast<std::size_t>(NUMBER_FIELD_LIMIT))
                break;
        }
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}
