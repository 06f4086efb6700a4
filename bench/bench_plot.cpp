// The plot core against its peers in the same run, with a closing table of the ratios:
//  - ComputeCurves of a 9-member family with f', f'', f''' at 1920 samples, against the bare
//    block evaluation loop of the same points (RENDERBLOCK over each member's abscissae; the
//    scalar loop, SETVAR, RENDERFUNCTION and LASTERROR per point, is measured beside it, and so
//    is writing the same points from ready arrays, the least any sampling must add);
//  - MapCurves + DrawDeviceCurves of that list into a 1920x1080 image through the painter
//    surface, against Qt drawing the same points itself as one polyline per curve (both on
//    the offscreen image of bench_image.h).
#include "bench/bench_image.h"
#include "bench/medians.h"
#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/pm.h"
#include "plot/curves.h"
#include "plot/samplekernels.h"
#include "plot/settings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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
        if (!s.engine.ComputeCurves(s.standard, MODE_STANDARD, kSamples, c))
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

// The same points in blocks: each member's abscissae formed by the same repeated addition, a
// block at a time, and evaluated by RENDERBLOCK into one reused row instead of into curves. The
// peer of the sampling.
void BM_BareBlockLoop(benchmark::State &state)
{
    Setup &s = S();
    double xs[BLOCKSIZE], ys[BLOCKSIZE];
    std::uint8_t codes[BLOCKSIZE], positions[BLOCKSIZE];
    for (auto _ : state) {
        std::int32_t h = 0;
        INITFUNCTION(s.standard.FunctionText, h);
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
        const double dx = (s.standard.XMax - s.standard.XMin) / (kSamples - 1);
        for (double t = s.standard.TMin; t <= s.standard.TMax; t += s.standard.TStep) {
            SETVAR('T', t);
            for (double x = s.standard.XMin; x <= s.standard.XMax;) {
                std::size_t n = 0;
                for (; n < BLOCKSIZE && x <= s.standard.XMax; x += dx)
                    xs[n++] = x;
                RENDERBLOCK(h, 'X', xs, n, ys, codes, positions);
                benchmark::DoNotOptimize(ys);
                benchmark::ClobberMemory();
            }
        }
        RESETPARSER();
    }
}
BENCHMARK(BM_BareBlockLoop)->Unit(benchmark::kMicrosecond);

struct Curves {
    TCurveList list;
    TDrawParams params;
    Curves()
    {
        Setup &s = S();
        DerivFlags = DERIV_ALL;
        s.engine.ComputeCurves(s.standard, MODE_STANDARD, kSamples, list);
        params = MakeDrawParams(
            PlotSettings, s.standard.XMin, s.standard.XMax, s.standard.YMin, s.standard.YMax);
    }
};

Curves &C()
{
    static Curves c;
    return c;
}

// Only the output of BM_ComputeCurvesFamily/7: curves of the same lengths filled from ready
// arrays as the sampling fills its curves (samplekernels::FillCurve), then released; nothing is
// evaluated or differentiated. Beside the bare loop it shows the least the sampling can cost.
void BM_PointWritesOnly(benchmark::State &state)
{
    std::vector<std::size_t> lengths;
    for (const TCurve *c = C().list.get(); c; c = c->Next) {
        std::size_t n = 0;
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            ++n;
        lengths.push_back(n);
    }
    const std::size_t longest = *std::max_element(lengths.begin(), lengths.end());
    std::vector<double> x(longest, 0.5), y(longest, 0.25);
    std::vector<std::uint8_t> err(longest, 0), pos(longest, 0);
    const double t = 0.5;
    for (auto _ : state) {
        TCurve *head = nullptr;
        TCurve **tail = &head;
        for (std::size_t n : lengths) {
            TCurve *c = new TCurve {nullptr, 0, nullptr};
            samplekernels::FillCurve(c, n, x.data(), y.data(), err.data(), pos.data(), &t, false);
            *tail = c;
            tail = &c->Next;
        }
        benchmark::DoNotOptimize(head);
        FreeCurves(head);
    }
}
BENCHMARK(BM_PointWritesOnly)->Unit(benchmark::kMicrosecond);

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

// Each part against its peer, in the same time unit: part, benchmark, peer, target ratio.
struct Comparison {
    const char *part, *ours, *peer;
    double target;
};
const Comparison kComparisons[] = {
    {"sampling with f', f'', f'''", "BM_ComputeCurvesFamily/7", "BM_BareBlockLoop", 1.10},
    {"map + draw", "BM_MapAndDrawIntoImage", "BM_QtPolylinesDirect", 1.10},
};

} // namespace

int main(int argc, char **argv)
{
    benchutil::TMedians reporter;
    if (!benchutil::RunRepeated(argc, argv, reporter))
        return 1;

    std::printf("\n%-28s %10s %10s %7s %7s\n", "part", "ours", "peer", "ratio", "target");
    for (const Comparison &c : kComparisons) {
        const auto ours = reporter.time.find(c.ours), peer = reporter.time.find(c.peer);
        if (ours != reporter.time.end() && peer != reporter.time.end())
            std::printf("%-28s %10.1f %10.1f %7.3f %7.2f\n", c.part, ours->second, peer->second,
                ours->second / peer->second, c.target);
    }
    const auto bare = reporter.time.find("BM_BareBlockLoop"),
               writes = reporter.time.find("BM_PointWritesOnly");
    if (bare != reporter.time.end() && writes != reporter.time.end())
        std::printf("%-28s %10.1f %10.1f %7.3f %7s\n", "  least: bare loop + points",
            bare->second + writes->second, bare->second,
            (bare->second + writes->second) / bare->second, "-");
    std::printf("(median real time in microseconds; peers: %s, the bare block evaluation loop of "
                "the same points; %s, Qt drawing the same points as one polyline per curve)\n",
        kComparisons[0].peer, kComparisons[1].peer);
    return 0;
}
