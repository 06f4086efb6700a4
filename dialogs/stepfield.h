#pragma once
// How the settings notebook shows the step widths in its entry fields. Plain C++, no controls.
// Its fields read by the rules of the definition library: ParseFieldInteger for the integer
// fields, ParseFieldNumber for the real ones.
#include <string>

// A step width as its field shows it: fixed point with one decimal, halves rounded away from
// zero, right-aligned in a width of four ("1.0" -> " 1.0", 0.25 -> " 0.3", 12.5 -> "12.5"); wider
// values are not cut. The text is locale independent.
std::string FormatStepField(double value);
