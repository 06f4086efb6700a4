/*
 * Turns drawing calls into text lines appended to calls_, so a test can compare what was drawn
 * without looking at pixels. The same recorder serves images: MakeImage returns one holding a
 * surface of its own, drawing on the surface from BeginDraw fills that list, and DrawImage appends
 * the list to the target's and notes the drawing's number. Calls are recorded before colours and
 * line types are checked, so a check affects just the returned value.
 */
#include "platform/recording_surface.h"

#include <cstdio>
#include <string>

#include "platform/cp850.h"
#include "platform/pmgpi.h"

namespace pm {

FONTMETRICS RecordingSurface::DefaultMetrics()
{
    // Value-initialised, so the fields not set below read as zero.
    FONTMETRICS fm {};
    std::snprintf(fm.szFamilyname, sizeof fm.szFamilyname, "Recording");
    std::snprintf(fm.szFacename, sizeof fm.szFacename, "Recording");
    fm.usCodePage = 850;
    fm.lEmHeight = 12;
    fm.lXHeight = 7;
    fm.lMaxAscender = 11;
    fm.lMaxDescender = 3;
    fm.lLowerCaseAscent = 9;
    fm.lLowerCaseDescent = 3;
    fm.lInternalLeading = 2;
    fm.lExternalLeading = 0;
    fm.lAveCharWidth = 7;
    fm.lMaxCharInc = 10;
    fm.lEmInc = 12;
    // Ascender plus descender: 11 + 3 = 14. Change them together.
    fm.lMaxBaselineExt = 14;
    return fm;
}

bool RecordingSurface::SetColor(LONG color)
{
    calls_.push_back("SetColor " + std::to_string(color));
    return IsColorIndex(color);
}

bool RecordingSurface::SetLineType(LONG lineType)
{
    calls_.push_back("SetLineType " + std::to_string(lineType));
    return IsLineType(lineType);
}

void RecordingSurface::Move(POINTL to)
{
    calls_.push_back("Move " + std::to_string(to.x) + " " + std::to_string(to.y));
}

void RecordingSurface::Line(POINTL to)
{
    calls_.push_back("Line " + std::to_string(to.x) + " " + std::to_string(to.y));
}

LONG RecordingSurface::CharStringAt(POINTL at, std::string_view text)
{
    std::string quoted;
    // Escaping keeps the closing quote unambiguous: the text a"b is recorded as "a\"b". It can go
    // byte by byte after the conversion, since the bytes of a multi-byte UTF-8 character never
    // equal a quote or backslash.
    for (char c : Cp850ToUtf8(text)) {
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    calls_.push_back("CharStringAt " + std::to_string(at.x) + " " + std::to_string(at.y) + " \"" +
        quoted + "\"");
    // Counts the CP850 bytes, one per character, not the longer UTF-8 form: "1.00" advances 4 * 7
    // = 28 with the default metrics.
    return static_cast<LONG>(text.size()) * metrics_.lAveCharWidth;
}

bool RecordingSurface::FillRect(const RECTL &r, LONG color)
{
    calls_.push_back("FillRect " + std::to_string(r.xLeft) + " " + std::to_string(r.yBottom) + " " +
        std::to_string(r.xRight) + " " + std::to_string(r.yTop) + " " + std::to_string(color));
    return IsColorIndex(color);
}

void RecordingSurface::FillArea(const std::vector<std::vector<POINTL>> &figures)
{
    std::string line = "FillArea";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (i > 0)
            line += " |";
        for (const POINTL &p : figures[i])
            line += " " + std::to_string(p.x) + " " + std::to_string(p.y);
    }
    calls_.push_back(line);
}

FONTMETRICS RecordingSurface::FontMetrics()
{
    calls_.push_back("QueryFontMetrics");
    return metrics_;
}

namespace {

// Shared by all recording images. It is incremented before use, so the first drawing is 1 and 0
// means an image not drawn yet.
std::uint64_t lastDrawing = 0;

// The calls that drew the picture, on a recording surface of its own, and the number of that
// drawing.
class RecordingImage : public Image {
public:
    RecordingImage(SIZEL size, const FONTMETRICS &metrics) : size_(size), canvas_(metrics) { }
    SIZEL Size() const override { return size_; }
    Surface &BeginDraw() override
    {
        // Without this, a redrawn image would replay its earlier picture as well. The new number
        // tells a redraw from a kept picture even when the lines are identical.
        canvas_.Clear();
        drawing_ = ++lastDrawing;
        return canvas_;
    }
    void EndDraw() override { }
    const std::vector<std::string> &Calls() const { return canvas_.calls(); }
    std::uint64_t Drawing() const { return drawing_; }

private:
    SIZEL size_;
    RecordingSurface canvas_;
    std::uint64_t drawing_ = 0;
};

} // namespace

std::unique_ptr<Image> RecordingSurface::MakeImage(SIZEL size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    return std::make_unique<RecordingImage>(size, metrics_);
}

bool RecordingSurface::Shows(const Image &image) const
{
    return dynamic_cast<const RecordingImage *>(&image) != nullptr;
}

bool RecordingSurface::DrawImage(const Image &image)
{
    const auto *recorded = dynamic_cast<const RecordingImage *>(&image);
    if (!recorded)
        return false;
    // The lines are copied, so redrawing the image later leaves this record unchanged. Copying one
    // drawing twice lists its number twice, and Clear does not empty that list.
    calls_.insert(calls_.end(), recorded->Calls().begin(), recorded->Calls().end());
    imagesShown_.push_back(recorded->Drawing());
    return true;
}

} // namespace pm
