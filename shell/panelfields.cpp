/*
 * Turns a stored number into field text, dropping digits until it fits the limit and padding only
 * afterwards.
 */
#include "shell/panelfields.h"

#include "platform/numtext.h"

std::string FormatFieldValue(double value, int width)
{
    std::string text;
    for (int decimals = 6; decimals >= 0; --decimals) {
        text = pm::Format("%.*f", decimals, value);
        if (text.size() <= static_cast<std::size_t>(NUMBER_FIELD_LIMIT))
            break;
    }
    // Even without decimals it is too long: 1e10 has 11 digits, so four exponent decimals give
    // "1.0000e+10".
    if (text.size() > static_cast<std::size_t>(NUMBER_FIELD_LIMIT)) {
        for (int digits = 6; digits >= 0; --digits) {
            text = pm::Format("%.*e", digits, value);
            if (text.size() <= static_cast<std::size_t>(NUMBER_FIELD_LIMIT))
                break;
        }
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}
