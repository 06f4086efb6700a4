#pragma once
// Intersections of the current function with the visible kept functions: the zero scan of f - g
// on the samples both share, refined by bisection of f - g.
#include "definition/kept.h"
#include "plot/analysis.h"
#include "plot/curves.h"
#include "plot/refine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One intersection of a member of f with a member of a kept function g.
struct TIntersection {
    // The scan's finding on f - g: N runs on over all pairs from 1, X is the scan's position (the
    // sample for an exact hit, the midpoint of the two samples for a sign change), T f's t.
    TZeroFinding Finding;
    std::size_t Other;     // g's place in the kept list
    double OtherT;         // g's t
    bool OtherFamily;      // whether g has the family parameter
    TRefinedPoint Refined; // x by bisection of f - g inside the compared samples, y = f(x)
};

enum class TIntersectOutcome : std::uint8_t {
    Done,              // the scan ran (it may have found nothing)
    CurrentParametric, // the current function is a parametric curve: nothing to intersect
    NoPartner,         // no kept function is visible and of standard mode
    Failed,            // a curve computation failed, or the pairs hold too many samples;
                       // its box has been shown
};

struct TIntersections {
    TIntersectOutcome Outcome = TIntersectOutcome::Done;
    std::uint8_t FailCode = 0; // Failed: the code ComputeCurves handed out, or
                               // PLOT_ERR_TOO_MANY_POINTS
    std::vector<TIntersection> Found;
};

// The intersections of current (standard mode, a family allowed) with each visible kept function
// of standard mode (a family allowed; parametric ones take no part), in list order; for each,
// every member of f against every member of g, f's members outer. Both are computed by
// engine.ComputeCurves without derivatives, g as SampledDefinition(g, current), so both have the
// same samples; f - g is scanned as ScanZeros scans a curve (exact zeros, sign changes at the
// midpoint whose later |f - g| is within current's y range height, a failed or non-number sample
// on either side breaking the comparison). Each finding is refined: an exact hit keeps its
// sample, a sign change is bisected on f(x) - g(x) evaluated anew (RefineSignChange, plot/
// bisect.h), falling back to the scan's position, and to the later sample where f - g cannot be
// evaluated at the result; y is f there (NaN when it cannot be evaluated). The pairs together
// may hold at most PLOT_POINT_BUDGET samples of f - g; past that the scan fails with
// PLOT_ERR_TOO_MANY_POINTS and the box ComputeCurves shows for it ("Rechenfehler"). Runs the
// engine and leaves it reset.
TIntersections ScanIntersections(TPlotEngine &engine, const TFunctionDefinition &current,
    const TKeptFunctionList &kept, std::int32_t samples);

// The line of one intersection, in ZeroLine's number format (two decimals, at least four
// characters): "Nr. n: x = X" [+ "; t = T" when f has the family parameter] + "; mit gK"
// [+ " (t = U)" when g has it], gK the name of g (KeptFunctionName), U g's t. For example
// "Nr. 1: x = -1.00; mit g1" or "Nr. 4: x = 2.00; t = 1.00; mit g2 (t = -1.00)".
std::string IntersectionLine(const TIntersection &s, bool familyParameter);

// The text of the box for an outcome with nothing to list (CurrentParametric, NoPartner), from
// the string table; "" for the others.
std::string IntersectionOutcomeText(TIntersectOutcome outcome);
