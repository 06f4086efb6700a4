#pragma once
// Strings of the program's string table and the engine's error texts, as the plot code uses them.
#include <cstdint>
#include <string>

// The string of the given id (code page 850), loaded through WinLoadString with a 256-byte
// buffer; empty when the table has none.
std::string PlotString(std::uint32_t id);

// ERRORTEXT of an engine code.
std::string EngineErrorText(std::uint8_t code);

// An error box owned by PlotMessageOwner: style MB_OK | MB_ERROR | MB_MOVEABLE, the text as
// given, the caption from the string table.
void PlotErrorBox(const std::string &text, std::uint32_t captionId);
