#pragma once
// How the settings notebook reads and shows the numbers of its entry fields. Plain C++, no
// controls: the pages pass the field texts (code page 850) in and get values or a verdict back.
#include <cstdint>
#include <string>

// An integer field: blanks before and after are ignored; then an optional "-", an optional "$"
// (the digits are then hexadecimal, 0-9 and A-F in either case) and at least one digit. An empty
// text reads as 0. Anything else, blanks only included, is not a number; so is a value outside
// the signed 32-bit range. Returns false and leaves value untouched when it is not a number.
// The same rule as the export count (ParseFieldInteger).
bool ReadIntegerField(const std::string &text, std::int32_t &value);

// A real field: leading blanks, an optional "+" or "-", digits with an optional "." and fraction
// digits, an optional exponent ("E" or "e", optional sign, digits), nothing after. The empty
// text, a decimal comma, a trailing blank and a numeral beyond the finite double range are not
// numbers. The reading does not depend on the process locale. Returns false and leaves value
// untouched when it is not a number. The same rule as the panels' fields (ParseFieldNumber).
bool ReadRealField(const std::string &text, double &value);

// A step width as its field shows it: fixed point with one decimal, halves rounded away from
// zero, right-aligned in a width of four ("1.0" -> " 1.0", 0.25 -> " 0.3", 12.5 -> "12.5"); wider
// values are not cut. The text is locale independent.
std::string FormatStepField(double value);
