/*
 * Builds the lines and titles of the result lists by joining fixed labels, formatted numbers and
 * table texts.
 */
#include "plot/listtexts.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"

std::string ListTitle(int count, std::uint32_t titleStringId)
{
    return std::to_string(count) + " " + pm::LoadString(titleStringId);
}

std::string ZeroLine(const TZeroFinding &f, bool familyParameter)
{
    std::string line = "Nr. " + std::to_string(f.N) + ": x = " + pm::FormatFixed(f.X, 2, 4);
    if (f.Exact) {
        if (familyParameter)
            line += "; t = " + pm::FormatFixed(f.T, 2, 4);
    } else {
        // The semicolon marks a sign change even without a parameter: at 1.5 it gives "Nr. 1: x =
        // 1.50;", an exact zero the same without it.
        line += ";";
        if (familyParameter)
            line += " t = " + pm::FormatFixed(f.T, 2, 4);
    }
    return line;
}

std::vector<std::string> ErrorLines(const TErrorFinding &f, std::uint8_t mode, bool familyParameter)
{
    std::string first = "Nr. " + std::to_string(f.N) + ": ";
    // On a parametric curve t alone gives the position, so familyParameter has no effect here.
    if (mode == MODE_PARAMETRIC) {
        first += "t = " + pm::FormatFixed(f.T, 2, 4);
    } else {
        first += "x = " + pm::FormatFixed(f.X, 2, 4);
        if (familyParameter)
            first += "; t = " + pm::FormatFixed(f.T, 2, 4);
    }
    return {first, "  " + ERRORTEXTAT(f.Err, f.Pos)};
}
