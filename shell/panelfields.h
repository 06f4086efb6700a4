#pragma once
// Texts of the input panel's fields: how much a field takes and how much of its text the
// reading takes. A stored value is shown by pm::FormatFieldValue (platform/numtext.h).
#include "definition/definition.h"
#include "platform/numtext.h"

#include <cstddef>

// Characters the user can type into a numeric field (as many as pm::FormatFieldValue's texts
// hold), and into a function field.
constexpr int NUMBER_FIELD_LIMIT = pm::FIELD_TEXT_MAX;
constexpr int FUNCTION_FIELD_LIMIT = 253;

// Characters of a numeric field's text that the reading looks at, and of a function field's.
constexpr std::size_t NUMBER_READ_LENGTH = 11;
constexpr std::size_t FUNCTION_READ_LENGTH = FUNCTION_TEXT_MAX;
