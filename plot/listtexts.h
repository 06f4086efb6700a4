#pragma once
// Texts of the result lists: the lines the list dialogs insert and their titles. Their numbers
// are pm::FormatFixed's (platform/numtext.h).
#include "plot/analysis.h"

#include <cstdint>
#include <string>
#include <vector>

// count + " " + the text of the title string (IDS_ZEROS, IDS_EXTREMA, IDS_INFLECTION or
// IDS_ERROR of resources/strings.h), for example "2 Nullstellen".
std::string ListTitle(int count, std::uint32_t titleStringId);

// The line of one zero-scan finding:
//   exact zero:   "Nr. n: x = X" [+ "; t = T" with a family parameter]
//   sign change:  "Nr. n: x = X;" [+ " t = T" with a family parameter]
// Positions and parameters with two decimals in at least four characters.
std::string ZeroLine(const TZeroFinding &f, bool familyParameter);

// The two lines of one error finding: "Nr. n: " + ("x = X" [+ "; t = T"] in MODE_STANDARD, "t = T"
// in MODE_PARAMETRIC), then two blanks and the message of the code at the position of the sample's
// own fault (ERRORTEXTAT).
std::vector<std::string> ErrorLines(
    const TErrorFinding &f, std::uint8_t mode, bool familyParameter);
