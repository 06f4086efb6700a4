#pragma once
// A function definition built in one expression, for the tests of plot documents and files.
#include "definition/definition.h"

#include <array>
#include <string>

namespace testutil {

// A definition of mode with its texts and its seven numbers in the panel's order of ranges:
// x min, x max, y min, y max, t min, t max, t step; the family flag as the panel sets it.
inline TFunctionDefinition Definition(TFunctionMode mode, const std::string &text,
    const std::string &yText, const std::array<double, 7> &numbers)
{
    TFunctionDefinition d(mode);
    d.FunctionText = text;
    d.YFunctionText = yText;
    d.XMin = numbers[0];
    d.XMax = numbers[1];
    d.YMin = numbers[2];
    d.YMax = numbers[3];
    d.TMin = numbers[4];
    d.TMax = numbers[5];
    d.TStep = numbers[6];
    d.HasFamilyParameter = FamilyParameterTest(text);
    return d;
}

} // namespace testutil
