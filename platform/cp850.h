// Code page 850 <-> Unicode, with our own table of all 256 byte values.
// Used where text leaves or enters the program (console, files named by the user, Qt).
#pragma once

#include <string>
#include <string_view>

namespace pm {

// The Unicode code point of a CP850 byte. Bytes 0x00-0x1F and 0x7F map to the C0 controls of
// the same value (not the graphic symbols), so control characters survive a round trip.
char32_t Cp850ToUnicode(unsigned char byte);

// The CP850 byte of a code point, or -1 when the code page has no such character.
int UnicodeToCp850(char32_t codePoint);

std::string Cp850ToUtf8(std::string_view cp850);

// Characters without a CP850 byte, and malformed UTF-8 sequences, become replacement ('?').
std::string Utf8ToCp850(std::string_view utf8, char replacement = '?');

} // namespace pm
