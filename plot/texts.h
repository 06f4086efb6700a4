#pragma once
// The engine's error texts and the plot code's error box; the program's strings are read with
// pm::LoadString (platform/stringtable.h).
#include <cstdint>
#include <string>

// ERRORTEXT of an engine code.
std::string EngineErrorText(std::uint8_t code);

// An error box owned by PlotMessageOwner: style MB_OK | MB_ERROR | MB_MOVEABLE, the text as
// given, the caption from the string table.
void PlotErrorBox(const std::string &text, std::uint32_t captionId);
