// Pictures written to files: drawing calls on a presentation space over a white picture, saved
// as a PNG image or as SVG vector graphics. Plain C++; the Qt painter surface (library
// pmqt_paint) implements it, offscreen, without a display.
#pragma once

#include <functional>
#include <string>

#include "platform/pmtypes.h"
#include "platform/safefile.h"

namespace pm {

// The picture's presentation space and its rectangle: (0, 0) to (size.cx, size.cy).
using RenderFunction = std::function<void(HPS hps, const RECTL &rect)>;

// Runs draw over a white picture of size device pixels and writes it to path (UTF-8): PNG when
// the name ends in ".png", SVG when it ends in ".svg" (letter case as given). The picture is made
// in memory and written by WriteFileSafely, so an existing file is replaced only by a complete
// one. False when the name has neither ending, size is not positive, the picture could not be
// made, or the file could not be written; written (when given) then receives what became of the
// file (CannotWrite when the picture could not be made).
//
// A program without an application of its own gets one on the offscreen platform, and the
// toolkit's diagnostics are not printed then: they are not the program's output.
bool RenderImageFile(const std::string &path, SIZEL size, const RenderFunction &draw,
    TFileWriteResult *written = nullptr);

// The bytes RenderImageFile writes for a name with the ending of format, in bytes. False (bytes
// empty) when size is not positive or the picture could not be made.
enum class ImageFormat { Png, Svg };
bool RenderImage(ImageFormat format, SIZEL size, const RenderFunction &draw, std::string &bytes);

} // namespace pm
