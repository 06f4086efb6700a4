#include "platform/recording_surface.h"

#include <cstdio>
#include <string>

#include "platform/cp850.h"
#include "platform/pmgpi.h"

namespace pm {

FONTMETRICS RecordingSurface::DefaultMetrics()
{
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
    for (char c : Cp850ToUtf8(text)) {
        if (c == '"' || c == '\\')
            quoted.push_back('\\');
        quoted.push_back(c);
    }
    calls_.push_back("CharStringAt " + std::to_string(at.x) + " " + std::to_string(at.y) + " \"" +
        quoted + "\"");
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

} // namespace pm
