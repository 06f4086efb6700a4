// The plot core against its peers in the same run:
//  - ComputeCurves of a 9-member family with f', f'', f''' at 1920 samples, against the bare
//    evaluation loop of the same points (SETVAR, RENDERFUNCTION, LASTERROR);
//  - MapCurves + DrawDeviceCurves of that list into a 1920x1080 image through the painter
//    surface, against Qt drawing the same points itself as one polyline per curve (both on
//    the offscreen image of bench_image.h).
#include "bench/bench_image.h"
#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/pm.h"
#include "plot/curves.h"
#include "plot/settings.h"

#include <benchmark/benchmark.h>

namespace {

const char *const kFunction = "sin(x)*t + x*x/8";
constexpr int kSamples = 1920;
constexpr int kWidth = 1920, kHeight = 1080;

struct Setup {
    TFunctionDefinition standard {MODE_STANDARD};
    TFunctionDefinition param {MODE_PARAMETRIC};
    TPlotEngine engine;
    Setup()
    {
        SetDefaultPlotSettings();
        InstallDefinitions(&standard, &param);
        standard.FunctionText = kFunction;
        standard.HasFamilyParameter = FamilyParameterTest(kFunction);
        standard.TMin = -1;
        standard.TMax = 1;
        standard.TStep = 0.25;
        PlotEngine = &engine;
    }
};

Setup &S()
{
    static Setup s;
    return s;
}

// Argument: DerivFlags (7: all three derivatives; 0: the members only).
void BM_ComputeCurvesFamily(benchmark::State &state)
{
    Setup &s = S();
    DerivFlags = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        TCurveList c;
        if (!s.engine.ComputeCurves(s.standard, 1, kSamples, c))
            state.SkipWithError("ComputeCurves failed");
        benchmark::DoNotOptimize(c.get());
    }
}
BENCHMARK(BM_ComputeCurvesFamily)->Arg(7)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same evaluations, results summed instead of stored.
void BM_BareEvaluationLoop(benchmark::State &state)
{
    Setup &s = S();
    for (auto _ : state) {
        std::int32_t h = 0;
        INITFUNCTION(s.standard.FunctionText, h);
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
        const double dx = (s.standard.XMax - s.standard.XMin) / (kSamples - 1);
        double sum = 0;
        for (double t = s.standard.TMin; t <= s.standard.TMax; t += s.standard.TStep) {
            SETVAR('T', t);
            for (double x = s.standard.XMin; x <= s.standard.XMax; x += dx) {
                SETVAR('X', x);
                sum += RENDERFUNCTION(h);
                if (!IsPointError(LASTERROR()))
                    break;
            }
        }
        RESETPARSER();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareEvaluationLoop)->Unit(benchmark::kMicrosecond);

struct Curves {
    TCurveList list;
    TDrawParams params;
    Curves()
    {
        Setup &s = S();
        DerivFlags = 7;
        s.engine.ComputeCurves(s.standard, 1, kSamples, list);
        params = MakeDrawParams(
            PlotSettings, s.standard.XMin, s.standard.XMax, s.standard.YMin, s.standard.YMax);
    }
};

Curves &C()
{
    static Curves c;
    return c;
}

void BM_MapAndDrawIntoImage(benchmark::State &state)
{
    BenchImage image(kWidth, kHeight);
    Setup &s = S();
    Curves &c = C();
    const RECTL rect {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        HPS hps = image.BeginPaint();
        TDeviceCurveList d;
        s.engine.MapCurves(c.params, rect, d, c.list.get());
        s.engine.DrawDeviceCurves(d.get(), hps);
        image.EndPaint();
        benchmark::DoNotOptimize(image.Bits());
    }
}
BENCHMARK(BM_MapAndDrawIntoImage)->Unit(benchmark::kMicrosecond);

// Qt by itself: the same world points scaled onto the image and drawn as one polyline per curve,
// same pen colours, no gaps or clipping logic.
void BM_QtPolylinesDirect(benchmark::State &state)
{
    BenchImage image(kWidth, kHeight);
    Curves &c = C();
    for (auto _ : state) {
        image.DrawPolylinesDirect(c.list.get(), c.params);
        benchmark::DoNotOptimize(image.Bits());
    }
}
BENCHMARK(BM_QtPolylinesDirect)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
