// Number texts with a point as the decimal separator whatever locale the process runs under: Qt
// and the user's environment may set a decimal-comma locale for the C library, and every number
// the program shows, writes or reads keeps the point.
#pragma once

#include <string>

namespace pm {

// printf-style formatting in the "C" locale; the process and thread locales are not read.
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));

// strtod in the "C" locale: the same syntax and result, a point as the only decimal separator.
// When end is given it receives the first character not read.
double ReadDouble(const char *text, const char **end = nullptr);

} // namespace pm
