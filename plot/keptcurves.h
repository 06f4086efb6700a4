#pragma once
// The curves of the kept functions, computed by the same ComputeCurves as the current one's.
#include "definition/kept.h"
#include "plot/curves.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The definition a kept function is sampled and evaluated with beside the current one: its mode,
// texts, family flag and t values, with the x and y ranges of view (the current definition),
// so that both share one x grid and one picture.
TFunctionDefinition SampledDefinition(const TKeptFunction &kept, const TFunctionDefinition &view);

// The computed curves of one kept function.
struct TKeptCurves {
    std::size_t Index;     // its place in the kept list
    TCurveList Curves;     // every member in the kept function's colour; none when the run failed
    std::uint8_t FailCode; // 0, or the failure code of ComputeCurves (its box has been shown)
};

// One ComputeCurves run per visible kept function, in list order, of SampledDefinition(kept, view)
// in its own mode with samples, without derivatives (DerivFlags is as before afterwards); the
// curves take the kept function's colour. A run that fails has shown its boxes and leaves the
// others going. An empty list gives nothing (and runs nothing).
std::vector<TKeptCurves> ComputeKeptCurves(TPlotEngine &engine, const TKeptFunctionList &kept,
    const TFunctionDefinition &view, std::int32_t samples);
