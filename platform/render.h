// Pictures written to files: drawing calls on a presentation space over a white picture, saved
// as a PNG image or as SVG vector graphics. Plain C++; the Qt painter surface (library
// pmqt_paint) implements it, offscreen, without a display.
#pragma once

#include <functional>
#include <string>

#include "platform/pmtypes.h"

namespace pm {

// The picture's presentation space and its rectangle: (0, 0) to (size.cx, size.cy).
using RenderFunction = std::function<void(HPS hps, const RECTL &rect)>;

// Runs draw over a white picture of size device pixels and writes it to path (UTF-8): PNG when
// the name ends in ".png", SVG when it ends in ".svg" (letter case as given). False when the name
// has neither ending, size is not positive, or the file could not be written.
bool RenderImageFile(const std::string &path, SIZEL size, const RenderFunction &draw);

} // namespace pm
