#include "plot/listtexts.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"

std::string FormatFixed(double value, int decimals, int minWidth)
{
    if (decimals < 0)
        decimals = 0;
    std::string s = pm::Format("%.*f", decimals, value);
    if (s.empty())
        return s;
    // The minus marks a negative value, also one that rounds to zero (-0.004 is "-0.00"); a
    // negative zero is not negative.
    if (s[0] == '-' && !(value < 0))
        s.erase(0, 1);
    if (static_cast<int>(s.size()) < minWidth)
        s.insert(0, static_cast<std::size_t>(minWidth) - s.size(), ' ');
    if (s.size() > FIXED_TEXT_MAX)
        s.resize(FIXED_TEXT_MAX);
    return s;
}

std::string ListTitle(int count, std::uint32_t titleStringId)
{
    return std::to_string(count) + " " + pm::LoadString(titleStringId);
}

std::string ZeroLine(const TZeroFinding &f, bool familyParameter)
{
    std::string line = "Nr. " + std::to_string(f.N) + ": x = " + FormatFixed(f.X, 2, 4);
    if (f.Exact) {
        if (familyParameter)
            line += "; t = " + FormatFixed(f.T, 2, 4);
    } else {
        line += ";";
        if (familyParameter)
            line += " t = " + FormatFixed(f.T, 2, 4);
    }
    return line;
}

std::vector<std::string> ErrorLines(const TErrorFinding &f, std::uint8_t mode, bool familyParameter)
{
    std::string first = "Nr. " + std::to_string(f.N) + ": ";
    if (mode == MODE_PARAMETRIC) {
        first += "t = " + FormatFixed(f.T, 2, 4);
    } else {
        first += "x = " + FormatFixed(f.X, 2, 4);
        if (familyParameter)
            first += "; t = " + FormatFixed(f.T, 2, 4);
    }
    return {first, "  " + ERRORTEXTAT(f.Err, f.Pos)};
}
