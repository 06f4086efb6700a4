#pragma once
// The export's message ids (resources/strings.h) and the sample counts it accepts.
#include "resources/strings.h"

#include <cstdint>

constexpr std::int32_t EXPORT_COUNT_MIN = 2;
constexpr std::int32_t EXPORT_COUNT_MAX = 32768;
