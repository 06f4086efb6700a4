// The graph window's repaint against the plain map + draw of the same curves.
//
// A 9-member family (t*sin(x), t from -1 to 1 by 0.25) with f', f'' and f''' sampled at 1920
// columns is painted into a 1920 by 1080 client on the Qt painter surface. The repaint is what
// the graph window does on every WM_PAINT: the framework's white fill, the frame (background,
// axes, scales), mapping of the kept world curves, drawing, release of the device list. The
// reference maps and draws only. No resampling happens in either.
#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/surface.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "shell/definition.h"
#include "shell/graphwindow.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Scene {
    Scene() : standard(1), param(2), image(kWidth, kHeight, QImage::Format_RGB32)
    {
        InstallDefinitions(&standard, &param);
        standard.FunctionText = "t*sin(x)";
        standard.HasFamilyParameter = 1;
        standard.TMin = -1.0;
        standard.TMax = 1.0;
        standard.TStep = 0.25;
        PlotSettings = DefaultPlotSettings();
        DerivFlags = DERIV_F1 | DERIV_F2 | DERIV_F3;
        PlotEngine = &engine;
        if (!engine.ComputeCurves(1, kWidth, curves)) {
            std::fprintf(stderr, "bench_shell: the family could not be sampled\n");
            std::exit(1);
        }
        params = MakeDrawParams(PlotSettings, standard.XMin, standard.XMax, standard.YMin,
                                standard.YMax);
        image.fill(0xFFFFFFFF);
        painter = std::make_unique<QPainter>(&image);
        surface = std::make_unique<pmqt::PainterSurface>(*painter, QSize(kWidth, kHeight));
    }
    ~Scene()
    {
        surface.reset();
        painter.reset();
        engine.FreeCurves(curves);
        PlotEngine = nullptr;
    }

    TFunctionDefinition standard;
    TFunctionDefinition param;
    TPlotEngine engine;
    TCurve *curves = nullptr;
    TDrawParams params{};
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<pmqt::PainterSurface> surface;
    const RECTL client{0, 0, kWidth, kHeight};
};

Scene &TheScene()
{
    static Scene *scene = [] {
        pmqt::EnsureGuiApplication();
        return new Scene;
    }();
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

// Reference: map the world curves and draw the device list (what the plot benchmark measures).
void BM_MapDraw(benchmark::State &state)
{
    Scene &s = TheScene();
    for (auto _ : state) {
        pm::PresentationSpace ps(*s.surface);
        TDeviceCurve *device = nullptr;
        s.engine.MapCurves(s.params, s.client, device, s.curves);
        s.engine.DrawDeviceCurves(device, ps);
        s.engine.FreeDeviceCurves(device);
    }
    state.counters["points"] = static_cast<double>(CountPoints(s.curves));
}
BENCHMARK(BM_MapDraw)->Unit(benchmark::kMillisecond);

// The graph window's paint: white fill, frame, map, draw, release.
void BM_GraphWindowRepaint(benchmark::State &state)
{
    Scene &s = TheScene();
    for (auto _ : state) {
        pm::PresentationSpace ps(*s.surface);
        WinFillRect(ps, &s.client, CLR_WHITE);
        PaintGraph(s.params, s.curves, s.client, ps);
    }
    state.counters["points"] = static_cast<double>(CountPoints(s.curves));
}
BENCHMARK(BM_GraphWindowRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
