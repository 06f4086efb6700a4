#pragma once
// Texts of the input panel's fields: how a stored value is shown and how much of a field's
// text the reading takes.
#include "definition/definition.h"

#include <cstddef>
#include <string>

// Characters the user can type into a numeric field, and into a function field.
constexpr int NUMBER_FIELD_LIMIT = 10;
constexpr int FUNCTION_FIELD_LIMIT = 253;

// Characters of a numeric field's text that the reading looks at, and of a function field's.
constexpr std::size_t NUMBER_READ_LENGTH = 11;
constexpr std::size_t FUNCTION_READ_LENGTH = FUNCTION_TEXT_MAX;

// The text of a numeric field for a stored value: fixed point with six decimals, a point as
// separator and a leading minus sign, right-aligned with blanks to width characters (0: no
// padding). -6 gives "-6.000000", -pi with width 10 " -3.141593".
// A value whose six-decimal form would not fit into the field's NUMBER_FIELD_LIMIT characters
// is shown with fewer decimals, or in exponent form when even its integer part does not fit,
// so that the field never holds a cut-off numeral that reads back as a different number.
std::string FormatFieldValue(double value, int width = 0);
