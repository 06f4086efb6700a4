// The plot core against its peers in the same run:
//  - ComputeCurves of a 9-member family with f', f'', f''' at 1920 samples, against the bare
//    evaluation loop of the same points (SETVAR, RENDERFUNCTION, LASTERROR);
//  - MapCurves + DrawDeviceCurves of that list into a 1920x1080 image through the painter
//    surface, against Qt drawing the same points itself as one polyline per curve.
#include "parser/parser.h"
#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/surface.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "shell/definition.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

const char *const kFunction = "sin(x)*t + x*x/8";
constexpr int kSamples = 1920;
constexpr int kWidth = 1920, kHeight = 1080;

struct Setup {
    TFunctionDefinition standard{1};
    TFunctionDefinition param{2};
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
        TCurve *c = nullptr;
        if (!s.engine.ComputeCurves(1, kSamples, c))
            state.SkipWithError("ComputeCurves failed");
        benchmark::DoNotOptimize(c);
        s.engine.FreeCurves(c);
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
    TCurve *list = nullptr;
    TDrawParams params;
    Curves()
    {
        Setup &s = S();
        DerivFlags = 7;
        s.engine.ComputeCurves(1, kSamples, list);
        params = MakeDrawParams(PlotSettings, s.standard.XMin, s.standard.XMax, s.standard.YMin,
                                s.standard.YMax);
    }
};

Curves &C()
{
    static Curves c;
    return c;
}

void BM_MapAndDrawIntoImage(benchmark::State &state)
{
    pmqt::EnsureGuiApplication();
    Setup &s = S();
    Curves &c = C();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const RECTL rect{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        QPainter painter(&image);
        pmqt::PainterSurface surface(painter, QSize(kWidth, kHeight));
        HPS hps = pm::OpenPS(surface);
        TDeviceCurve *d = nullptr;
        s.engine.MapCurves(c.params, rect, d, c.list);
        s.engine.DrawDeviceCurves(d, hps);
        s.engine.FreeDeviceCurves(d);
        pm::ClosePS(hps);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MapAndDrawIntoImage)->Unit(benchmark::kMicrosecond);

// Qt by itself: the same world points scaled onto the image and drawn as one polyline per curve,
// same pen colours, no gaps or clipping logic.
void BM_QtPolylinesDirect(benchmark::State &state)
{
    pmqt::EnsureGuiApplication();
    Curves &c = C();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const double sx = kWidth / (c.params.XMax - c.params.XMin);
    const double sy = kHeight / (c.params.YMax - c.params.YMin);
    const double ox = std::round(-c.params.XMin * sx), oy = std::round(-c.params.YMin * sy);
    QPolygonF poly;
    for (auto _ : state) {
        QPainter painter(&image);
        for (const TCurve *k = c.list; k; k = k->Next) {
            painter.setPen(pmqt::PaletteColor(k->Color));
            poly.clear();
            for (const TWorldPoint *p = k->First; p; p = p->Next)
                poly.append(QPointF(std::nearbyint(ox + p->X * sx),
                                    kHeight - 1 - std::nearbyint(oy + p->Y * sy)));
            painter.drawPolyline(poly);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtPolylinesDirect)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
