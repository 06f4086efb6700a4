// Number texts with a point as the decimal separator whatever locale the process runs under: Qt
// and the user's environment may set a decimal-comma locale for the C library, and every number
// the program shows, writes or reads keeps the point.
//
// Every text of a real number that the program shows or writes comes from one of the six
// formatters below. None of them reads the process or thread locale: Format runs printf in the
// "C" locale, the others build on Format or on std::to_chars, so each gives the same text under
// every locale. What each is for, the form of its text and how it rounds:
//
// | formatter        | used for         | form                       | rounding                 |
// |------------------|------------------|----------------------------|--------------------------|
// | Format           | general printf;  | what the format says       | the exact value, an      |
// |                  | the others build |                            | exact tie to even        |
// |                  | on it            |                            | ("%.0f" of 2.5 gives     |
// |                  |                  |                            | "2")                     |
// | FormatFixed      | scale numbers    | decimals digits after the  | as Format; a minus also  |
// |                  | and the result   | point, right-aligned to    | where it shows zero      |
// |                  | lists, the trace | minWidth, cut to           | ("-0.00"), none for -0   |
// |                  | box              | FIXED_TEXT_MAX characters  |                          |
// | FormatFieldValue | the input        | six decimals, fewer, else  | as Format at the digits  |
// |                  | panel's numeric  | an exponent, to fit into   | kept; -0 keeps its minus |
// |                  | fields           | FIELD_TEXT_MAX characters; |                          |
// |                  |                  | right-aligned to width     |                          |
// | RangeFieldText   | the graph view   | six decimals, fewer to fit | as Format at the         |
// |                  | into the panel's | into FIELD_TEXT_MAX, never | decimals kept            |
// |                  | fields           | an exponent; "" when none  |                          |
// |                  |                  | fits and for INF and NAN   |                          |
// | FormatStepField  | the settings     | one decimal, right-aligned | ten times the value to a |
// |                  | notebook's step  | to four characters, not    | whole number, half away  |
// |                  | fields           | cut                        | from zero (below 1E15),  |
// |                  |                  |                            | then to_chars            |
// | FormatExportReal | the export file  | five decimals, digits past | once, half away from     |
// |                  |                  | the 18th significant one   | zero, at the fifth       |
// |                  |                  | as "0"; from 1E36 on one   | decimal or the 18th      |
// |                  |                  | digit, 17 decimals, "E",   | significant digit,       |
// |                  |                  | sign and four digits;      | whichever comes first;   |
// |                  |                  | "NAN", "INF", "-INF"       | from 1E36 on to_chars'   |
// |                  |                  |                            | (an exact tie to even)   |
#pragma once

#include <cstddef>
#include <string>

namespace pm {

// printf-style formatting in the "C" locale; the process and thread locales are not read.
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));

// strtod in the "C" locale: the same syntax and result, a point as the only decimal separator.
// When end is given it receives the first character not read.
double ReadDouble(const char *text, const char **end = nullptr);

// value in fixed-point notation with decimals digits after the point, a point as separator, a
// leading minus for negative values (also those that show as zero: -0.004 gives "-0.00"; -0 is
// not negative), right-aligned with blanks to at least minWidth characters. Cut to FIXED_TEXT_MAX
// characters.
constexpr std::size_t FIXED_TEXT_MAX = 255;
std::string FormatFixed(double value, int decimals, int minWidth = 0);

// The characters of a numeric field's text of the input panel: FormatFieldValue and
// RangeFieldText fit into them.
constexpr int FIELD_TEXT_MAX = 10;

// The text of a numeric field for a stored value: fixed point with six decimals, a point as
// separator and a leading minus sign, right-aligned with blanks to width characters (0: no
// padding). -6 gives "-6.000000", -pi with width 10 " -3.141593".
// A value whose six-decimal form would not fit into FIELD_TEXT_MAX characters is shown with fewer
// decimals, or in exponent form when even its integer part does not fit, so that the field never
// holds a cut-off numeral that reads back as a different number.
std::string FormatFieldValue(double value, int width = 0);

// The text of a range value in a numeric field: fixed point with six decimals, fewer where the
// field's ten characters need it ("1007.50000", "-1000007.5", "1234567890"), never an exponent;
// empty when not even the whole number fits or the value is not finite.
std::string RangeFieldText(double value);

// A step width as the settings notebook's field shows it: fixed point with one decimal, halves
// rounded away from zero, right-aligned in a width of four ("1.0" -> " 1.0", 0.25 -> " 0.3",
// 12.5 -> "12.5"); wider values are not cut.
std::string FormatStepField(double value);

// A real as the export file writes it:
// - |value| < 1E36: fixed point with exactly five digits after a "." (at least one integer
//   digit, no "+", no blanks, no grouping), rounded once, half away from zero, at the fifth
//   decimal or at the 18th significant digit, whichever comes first; digits past the 18th
//   significant one are written as "0". A negative value keeps its "-" also when it rounds to
//   zero ("-0.00000"); a negative zero is not negative and gives "0.00000".
// - |value| >= 1E36: " " or "-", one digit, ".", seventeen digits, "E", the exponent's sign and
//   four exponent digits, for example " 1.00000000000000000E+0036".
// - "NAN", "INF", "-INF".
std::string FormatExportReal(double value);

} // namespace pm
