/*
 * Samples the visible kept functions over the current view's ranges, one engine run each, so that
 * their curves fit the current one's x grid and picture.
 */
#include "plot/keptcurves.h"

#include "plot/settings.h"

TFunctionDefinition SampledDefinition(const TKeptFunction &kept, const TFunctionDefinition &view)
{
    TFunctionDefinition def = kept.Definition;
    def.XMin = view.XMin;
    def.XMax = view.XMax;
    def.YMin = view.YMin;
    def.YMax = view.YMax;
    return def;
}

std::vector<TKeptCurves> ComputeKeptCurves(TPlotEngine &engine, const TKeptFunctionList &kept,
    const TFunctionDefinition &view, std::int32_t samples)
{
    std::vector<TKeptCurves> out;
    const TScopedDerivFlags noDerivatives(0);
    for (std::size_t i = 0; i < kept.Count(); ++i) {
        if (!kept[i].Visible)
            continue;
        const TFunctionDefinition def = SampledDefinition(kept[i], view);
        TKeptCurves k {i, nullptr, 0};
        if (engine.ComputeCurves(def, def.Mode, samples, k.Curves, &k.FailCode))
            for (TCurve *c = k.Curves.get(); c; c = c->Next)
                c->Color = kept[i].Color;
        // A failed run is entered too, and hidden functions are skipped, so Index and not the
        // place in out identifies the function.
        out.push_back(std::move(k));
    }
    return out;
}
