/*
 * Reads settings field texts by parsing into a local, checking the range and assigning the
 * caller's variable last, so a refused text leaves the old setting untouched.
 */
#include "files/settingrules.h"

#include "definition/definition.h"

namespace {

// Both bounds are themselves accepted: with 1 and 999, a parsed 999 is taken and 1000 is
// OutOfRange.
TSettingRead ReadWhole(const std::string &text, int min, int max, std::int32_t &value)
{
    std::int32_t v = 0;
    if (!ParseFieldInteger(text, v))
        return TSettingRead::NotANumber;
    if (v < min || v > max)
        return TSettingRead::OutOfRange;
    value = v;
    return TSettingRead::Taken;
}

} // namespace

TSettingRead ReadDecimalsSetting(const std::string &text, std::uint8_t &decimals)
{
    std::int32_t v = 0;
    const TSettingRead read = ReadWhole(text, 0, DECIMALS_MAX, v);
    if (read == TSettingRead::Taken)
        decimals = static_cast<std::uint8_t>(v);
    return read;
}

TSettingRead ReadStepSetting(const std::string &text, double &step)
{
    double v = 0;
    if (!ParseFieldNumber(text, v))
        return TSettingRead::NotANumber;
    // Negated so that NaN, which fails every comparison, is refused too; v <= 0 would let it
    // through.
    if (!(v > 0))
        return TSettingRead::OutOfRange;
    step = v;
    return TSettingRead::Taken;
}

TSettingRead ReadCountSetting(const std::string &text, std::int16_t &count)
{
    std::int32_t v = 0;
    const TSettingRead read = ReadWhole(text, 1, COUNT_MAX, v);
    // Narrow only after the range check: 65537 cast to 16 bits would become a plausible 1.
    if (read == TSettingRead::Taken)
        count = static_cast<std::int16_t>(v);
    return read;
}
