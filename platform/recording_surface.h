// A surface for tests: keeps every call as one text line and answers with fixed font metrics.
//
// Lines, with decimal numbers:
//   "SetColor 4"  "SetLineType 8"  "Move 10 20"  "Line 30 40"
//   "CharStringAt 5 6 \"1.00\""   (text converted from CP850 to UTF-8)
//   "FillRect 0 0 100 100 -2"     (xLeft yBottom xRight yTop colour)
//   "FillArea 0 0 10 10 20 0 | 30 0 40 5 50 0"   (the points of each figure, x y in turn)
//   "QueryFontMetrics"
// Calls are recorded exactly as made, including rejected colours and line types.
//
// Kept images (platform/keptimage.h): an image a recording surface makes records the calls that
// draw it, with the same font metrics; any recording surface shows it, and its copy appends
// those calls as they were recorded. So a paint records what reaches the screen whether its
// picture was drawn anew or kept; imagesShown tells which.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace pm {

class RecordingSurface : public Surface {
public:
    // Metrics of a fixed 12-unit font: lEmHeight 12, lXHeight 7, lMaxAscender 11,
    // lMaxDescender 3, lInternalLeading 2, lExternalLeading 0, lAveCharWidth 7, lMaxCharInc 10,
    // lMaxBaselineExt 14. Text advances lAveCharWidth per character.
    static FONTMETRICS DefaultMetrics();

    RecordingSurface() : metrics_(DefaultMetrics()) { }
    explicit RecordingSurface(const FONTMETRICS &metrics) : metrics_(metrics) { }

    const std::vector<std::string> &calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    bool SetColor(LONG color) override;
    bool SetLineType(LONG lineType) override;
    void Move(POINTL to) override;
    void Line(POINTL to) override;
    LONG CharStringAt(POINTL at, std::string_view text) override;
    bool FillRect(const RECTL &rect, LONG color) override;
    void FillArea(const std::vector<std::vector<POINTL>> &figures) override;
    FONTMETRICS FontMetrics() override;

    std::unique_ptr<Image> MakeImage(SIZEL size) override;
    bool Shows(const Image &image) const override;
    bool DrawImage(const Image &image) override;
    // The drawings of the images copied onto this surface, in order: each drawing of a recording
    // image (from BeginDraw on) has a number of its own, higher than those of the process
    // before it.
    const std::vector<std::uint64_t> &imagesShown() const { return imagesShown_; }

private:
    FONTMETRICS metrics_;
    std::vector<std::string> calls_;
    std::vector<std::uint64_t> imagesShown_;
};

} // namespace pm
