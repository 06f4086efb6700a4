#pragma once
// The plot code's error box and the window that owns it.
#include "platform/pmtypes.h"

#include <cstdint>
#include <string>

// Owner window of the error boxes; the main window sets it at start-up (default HWND_DESKTOP).
extern HWND PlotMessageOwner;

// An error box owned by PlotMessageOwner: style MB_OK | MB_ERROR | MB_MOVEABLE, the text as
// given, the caption from the string table.
void PlotErrorBox(const std::string &text, std::uint32_t captionId);
