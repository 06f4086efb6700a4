#pragma once
// The number format of the export file.
#include <string>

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
