#pragma once
// The findings of plotan-cli's result lists (zeros, extrema, inflection, errors), computed as the
// list dialogs compute them: the whole family sampled without derivative curves, then scanned.
#include "plot/analysis.h"
#include "plot/curves.h"
#include "plot/refine.h"

#include <cstdint>
#include <vector>

struct TFunctionDefinition;

enum class TList { Zeros, Extrema, Inflection, Errors };

struct TListFindings {
    std::vector<TZeroFinding> Zeros;    // zeros, extrema, inflection
    std::vector<TRefinedPoint> Refined; // with refine: one per finding of Zeros
    std::vector<TErrorFinding> Errors;  // errors
};

// The findings of kind for def in mode (1, or 2 for the errors of a parametric curve). False when
// the computation failed: its boxes have been shown and found is left as it was.
bool ListFindings(TPlotEngine &engine, TList kind, bool refine, const TFunctionDefinition &def,
    std::uint8_t mode, std::int32_t samples, TListFindings &found);

// The same findings for a family in MODE_STANDARD, computed a member at a time, so that only one
// member is held at once. Declines (false, nothing shown, found unchanged, the expression engine's
// error state as it was) unless it can give exactly what ListFindings gives: for a function
// without the family parameter, for fewer than kMemberSamplesFrom samples (where a member costs
// little more than setting up its computation), and whenever a member's computation fails or the
// whole family would exceed the point budget.
bool ListFindingsByMember(TPlotEngine &engine, TList kind, bool refine,
    const TFunctionDefinition &def, std::uint8_t mode, std::int32_t samples, TListFindings &found);
constexpr std::int32_t kMemberSamplesFrom = 1024;
