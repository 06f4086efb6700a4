#pragma once
// What the settings notebook's fields take, as rules of their own: the notebook's pages read by
// them, and plotan-cli's --set applies the same. Plain C++, no controls; the texts are read by
// the definition library's ParseFieldInteger and ParseFieldNumber.
#include <cstdint>
#include <string>

// Text limits of the fields, in characters.
constexpr unsigned DECIMALS_FIELD_LIMIT = 1;
constexpr unsigned STEP_FIELD_LIMIT = 5;
constexpr unsigned COUNT_FIELD_LIMIT = 3;

// The values the fields can hold: one digit of decimals, three digits of a tick count.
constexpr int DECIMALS_MAX = 9;
constexpr int COUNT_MAX = 999;

enum class TSettingRead {
    Taken,      // the value is stored
    NotANumber, // the text is not a number of the field's kind; nothing is stored
    OutOfRange, // a number the field does not take; nothing is stored
};

// Decimals: a whole number from 0 to DECIMALS_MAX.
TSettingRead ReadDecimalsSetting(const std::string &text, std::uint8_t &decimals);
// A tick step: a real number greater than 0.
TSettingRead ReadStepSetting(const std::string &text, double &step);
// A tick count: a whole number from 1 to COUNT_MAX.
TSettingRead ReadCountSetting(const std::string &text, std::int16_t &count);
