#pragma once
// The function definition options of the plotan-cli commands that compute curves:
//   --f TEXT (f(x), or x(t) with --param), --yt TEXT (y(t)), --param,
//   --xmin, --xmax, --ymin, --ymax, --tmin, --tmax, --tstep (the panel's number rule).
// Texts arrive as UTF-8 and are converted to code page 850.
#include "shell/definition.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct TCliDefinition {
    bool Param = false;
    std::optional<std::string> F, Yt; // UTF-8 as given
    std::optional<std::string> TMin, TMax, TStep, XMin, XMax, YMin, YMax;
};

// When args[i] is a definition option: stores it (and its value, advancing i past it) and
// returns true. A missing value also returns true, with error set.
bool TakeDefinitionOption(const std::vector<std::string> &args, std::size_t &i,
                          TCliDefinition &def, std::string &error);

// Fills both definitions with their defaults and the given options, installs them as
// StandardPanel and ParamPanel and makes the one of the chosen mode CurrentPanel. A numeric
// option the panel would reject shows the panel's message box (console: "Eingabefehler: ...")
// and the result is false.
bool InstallCliDefinition(const TCliDefinition &def, TFunctionDefinition &standard,
                          TFunctionDefinition &param);
