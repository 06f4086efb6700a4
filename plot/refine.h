#pragma once
// Refined results of the zero scan. The scan reports where the sampled values change sign (or
// hit zero); refining goes back to the function text and searches inside the two samples the scan
// compared: zeros by bisection, extreme points by golden-section search on the sampled triple
// around the larger (maximum) or smaller (minimum) sample, inflection points as zeros of f''.
#include "plot/analysis.h"

#include <cstdint>
#include <string>
#include <vector>

struct TFunctionDefinition;

// What the scanned list holds: the members (zeros), their f' (extreme points) or their f''
// (inflection points).
enum class TRefineTarget : std::uint8_t { Zeros, Extrema, Inflection };

enum class TExtremumKind : std::uint8_t { None, Minimum, Maximum };

struct TRefinedPoint {
    double X;
    double Y; // f(X), the function itself also for extreme and inflection points
    // Extreme points only: Maximum where f' falls through zero, Minimum where it rises; None
    // for a sample of f' that is exactly 0 with f as high on its right as there (a flat stretch).
    TExtremumKind Kind;
};

// The samples the scan compared for one finding: At alone for an exact zero, Before and At for
// a sign change; Dx is the curve's sample spacing as the scan took it.
struct TScanBracket {
    const TWorldPoint *Before = nullptr;
    const TWorldPoint *At = nullptr;
    double Dx = 0.0;
};

// The samples of each finding of found (ScanZeros over scanned, in its order), found by the
// scan's own position formulas; a finding whose samples are not in the list gets none.
std::vector<TScanBracket> ScanBrackets(
    const TCurve *scanned, const std::vector<TZeroFinding> &found);

// One refined point per finding, in the order of found, which is ScanZeros over scanned. The
// function is the FunctionText of def (a function of x, with the finding's T as the family
// parameter). A finding that was an exact zero keeps its position. Each search stops when its
// bracket no longer shrinks; where the function cannot be evaluated inside a bracket the search
// keeps the best valid point found so far. Runs the expression engine and leaves it reset; an
// empty result when the text does not parse (no box is shown).
std::vector<TRefinedPoint> RefineFindings(const TFunctionDefinition &def, TRefineTarget target,
    const TCurve *scanned, const std::vector<TZeroFinding> &found);

// "  x = X; y = Y" with printf's %.15g and a point as decimal separator; for an extreme point
// "; Minimum" or "; Maximum" follows.
std::string RefinedLine(const TRefinedPoint &p);
