// The graph window's repaint against the plain map + draw of the same curves.
//
// The family of the plot benchmark, sin(x)*t + x*x/8 with t from -1 to 1 by 0.25 (9 members),
// with the first three derivatives, sampled at 1920 columns, is painted into a 1920 by 1080
// client on the Qt painter surface, with a painter per iteration as a paint event has. The
// repaint is what the graph window does on every WM_PAINT: the framework's white fill, the frame
// (background, axes, scales), mapping of the kept world curves, drawing, release of the device
// list. The full-screen drawing maps the curves for the desktop, then draws frame and curves
// on the screen's presentation space (here the same image). The reference is the plot
// benchmark's map + draw. None of them samples anew.
#include "bench/bench_image.h"
#include "definition/definition.h"
#include "platform/pm.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "shell/fullscreen.h"
#include "shell/graphwindow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Scene {
    Scene() : standard(MODE_STANDARD), param(MODE_PARAMETRIC), image(kWidth, kHeight)
    {
        InstallDefinitions(&standard, &param);
        standard.FunctionText = "sin(x)*t + x*x/8";
        standard.HasFamilyParameter = FamilyParameterTest(standard.FunctionText);
        standard.TMin = -1.0;
        standard.TMax = 1.0;
        standard.TStep = 0.25;
        PlotSettings = DefaultPlotSettings();
        DerivFlags = DERIV_ALL;
        PlotEngine = &engine;
        if (!engine.ComputeCurves(standard, MODE_STANDARD, kWidth, curves)) {
            std::fprintf(stderr, "bench_shell: the family could not be sampled\n");
            std::exit(1);
        }
        params = MakeDrawParams(
            PlotSettings, standard.XMin, standard.XMax, standard.YMin, standard.YMax);
    }

    TFunctionDefinition standard;
    TFunctionDefinition param;
    TPlotEngine engine;
    TCurveList curves;
    TDrawParams params {};
    BenchImage image;
    const RECTL client {0, 0, kWidth, kHeight};
};

Scene &TheScene()
{
    static Scene *scene = new Scene;
    return *scene;
}

long CountPoints(const TCurve *curves)
{
    long n = 0;
    for (const TCurve *c = curves; c; c = c->Next)
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            ++n;
    return n;
}

// Reference: map the world curves and draw the device list, as the plot benchmark does.
void BM_MapDraw(benchmark::State &state)
{
    Scene &s = TheScene();
    for (auto _ : state) {
        HPS hps = s.image.BeginPaint();
        TDeviceCurveList device;
        s.engine.MapCurves(s.params, s.client, device, s.curves.get());
        s.engine.DrawDeviceCurves(device.get(), hps);
        s.image.EndPaint();
        benchmark::DoNotOptimize(s.image.Bits());
    }
    state.counters["points"] = static_cast<double>(CountPoints(s.curves.get()));
}
BENCHMARK(BM_MapDraw)->Unit(benchmark::kMicrosecond);

// The graph window's paint: white fill, frame, map, draw, release.
void BM_GraphWindowRepaint(benchmark::State &state)
{
    Scene &s = TheScene();
    for (auto _ : state) {
        HPS hps = s.image.BeginPaint();
        WinFillRect(hps, &s.client, CLR_WHITE);
        PaintGraph(s.params, s.curves.get(), s.client, hps);
        s.image.EndPaint();
        benchmark::DoNotOptimize(s.image.Bits());
    }
    state.counters["points"] = static_cast<double>(CountPoints(s.curves.get()));
}
BENCHMARK(BM_GraphWindowRepaint)->Unit(benchmark::kMicrosecond);

// The full-screen output's drawing: map for the desktop, frame and curves, release.
void BM_FullScreenDrawing(benchmark::State &state)
{
    Scene &s = TheScene();
    for (auto _ : state) {
        TDeviceCurveList device;
        s.engine.MapCurves(s.params, s.client, device, s.curves.get());
        HPS hps = s.image.BeginPaint();
        DrawFullScreen(s.params, device.get(), s.client, hps);
        s.image.EndPaint();
        benchmark::DoNotOptimize(s.image.Bits());
    }
    state.counters["points"] = static_cast<double>(CountPoints(s.curves.get()));
}
BENCHMARK(BM_FullScreenDrawing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
