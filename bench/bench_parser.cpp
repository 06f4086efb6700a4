// The engine over 1920 evenly spaced x with t = 0.5, per sample point as a caller's loop uses it
// (SETVAR X, RENDERFUNCTION, LASTERROR) and over the whole row at once (RENDERBLOCK, BLOCKSIZE
// points per pass); against native code doing the same operations in the same order (the square
// as x*x, as the engine computes it), as a plain loop that the compiler sees whole and that
// writes the row's values to memory as RENDERBLOCK does, and against muparser on the same
// expressions.
// Each benchmark runs seven times, the repetitions of all in random interleaved order; the ratio
// table after the benchmark output uses the median repetition of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser.h"

#include <muParser.h>

namespace {

constexpr int Points = 1920;

struct Case {
    const char *id;
    const char *text;     // engine
    const char *muparser; // the same in muparser's spelling
    double from, to;
    bool openAtFrom; // (from, to] instead of [from, to]
    double (*native)(double x, double t);
};

constexpr Case Cases[] = {
    {"A", "2*X*X-SIN(T*X)", "2*X*X-sin(T*X)", -6, 6, false,
        [](double x, double t) { return 2 * x * x - std::sin(t * x); }},
    {"B", "2*X^2-SIN(T*X)", "2*X^2-sin(T*X)", 0, 6, true,
        [](double x, double t) { return 2 * (x * x) - std::sin(t * x); }},
    {"C", "SQRT(ABS(SIN(X)*COS(T*X)))+LN(1+X*X)/EXP(X/10)",
        "sqrt(abs(sin(X)*cos(T*X)))+ln(1+X*X)/exp(X/10)", -6, 6, false,
        [](double x, double t) {
            return std::sqrt(std::fabs(std::sin(x) * std::cos(t * x))) +
                std::log(1 + x * x) / std::exp(x / 10);
        }},
};

std::vector<double> Abscissae(const Case &c)
{
    std::vector<double> xs(Points);
    for (int i = 0; i < Points; ++i)
        xs[i] = c.openAtFrom ? c.from + (c.to - c.from) * (i + 1) / Points
                             : c.from + (c.to - c.from) * i / (Points - 1);
    return xs;
}

void SetRate(benchmark::State &state)
{
    state.SetItemsProcessed(state.iterations() * Points);
    state.counters["ns/eval"] = benchmark::Counter(static_cast<double>(state.iterations()) * Points,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}

// The engine freshly reset with c's text parsed into h and X and T defined; false, with the
// benchmark skipped, when the text does not parse.
bool PrepareEngine(benchmark::State &state, const Case &c, std::int32_t &h)
{
    RESETPARSER();
    if (INITFUNCTION(c.text, h) != 0) {
        state.SkipWithError("parse failed");
        return false;
    }
    DEFINEVAR('X', 0);
    DEFINEVAR('T', 0.5);
    return true;
}

void Engine(benchmark::State &state, const Case &c)
{
    std::int32_t h = 0;
    if (!PrepareEngine(state, c, h))
        return;
    const std::vector<double> xs = Abscissae(c);
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs) {
            SETVAR('X', x);
            double y = RENDERFUNCTION(h);
            if (IsPointError(LASTERROR()))
                sum += y;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetRate(state);
    RESETPARSER();
}

void Block(benchmark::State &state, const Case &c)
{
    std::int32_t h = 0;
    if (!PrepareEngine(state, c, h))
        return;
    const std::vector<double> xs = Abscissae(c);
    std::vector<double> ys(Points);
    std::vector<std::uint8_t> codes(Points), positions(Points);
    for (auto _ : state) {
        // The results, codes and positions in memory are the output, as a sampler stores them.
        benchmark::DoNotOptimize(
            RENDERBLOCK(h, 'X', xs.data(), Points, ys.data(), codes.data(), positions.data()));
        benchmark::ClobberMemory();
    }
    SetRate(state);
    RESETPARSER();
}

// Case I's expression in a plain loop over the row: known to the compiler (no call through a
// pointer), its values stored to memory, which one clobber after the loop keeps, as the block
// path's are.
template <std::size_t I> void Native(benchmark::State &state)
{
    const std::vector<double> xs = Abscissae(Cases[I]);
    std::vector<double> ys(Points);
    // Read through volatile so the compiler cannot fold t into the expressions.
    volatile double opaqueT = 0.5;
    const double t = opaqueT;
    for (auto _ : state) {
        for (int i = 0; i < Points; ++i)
            ys[i] = Cases[I].native(xs[i], t);
        benchmark::DoNotOptimize(ys.data());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

template <std::size_t... I>
constexpr std::array<void (*)(benchmark::State &), sizeof...(I)> NativeLoops(
    std::index_sequence<I...>)
{
    return {Native<I>...};
}
constexpr auto NativeOf = NativeLoops(std::make_index_sequence<std::size(Cases)>());

void Muparser(benchmark::State &state, const Case &c)
{
    double x = 0, t = 0.5;
    mu::Parser p;
    p.DefineVar("X", &x);
    p.DefineVar("T", &t);
    p.SetExpr(c.muparser);
    const std::vector<double> xs = Abscissae(c);
    try {
        p.Eval();
        for (auto _ : state) {
            double sum = 0;
            for (double v : xs) {
                x = v;
                sum += p.Eval();
            }
            benchmark::DoNotOptimize(sum);
        }
    } catch (const mu::Parser::exception_type &e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    SetRate(state);
}

// Collects ns/eval per benchmark name for the ratio table.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerEval;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            auto it = r.counters.find("ns/eval");
            if (!r.error_occurred && it != r.counters.end() && r.run_type == Run::RT_Aggregate &&
                r.aggregate_name == "median")
                nsPerEval[r.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    auto setup = [](benchmark::internal::Benchmark *b) {
        b->Repetitions(7)->ReportAggregatesOnly(true);
    };
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const Case &c = Cases[i];
        std::string id = c.id;
        setup(benchmark::RegisterBenchmark(("engine/" + id).c_str(), Engine, c));
        setup(benchmark::RegisterBenchmark(("block/" + id).c_str(), Block, c));
        setup(benchmark::RegisterBenchmark(("native/" + id).c_str(), NativeOf[i]));
        setup(benchmark::RegisterBenchmark(("muparser/" + id).c_str(), Muparser, c));
    }
    // The repetitions of all benchmarks run in random interleaved order unless the command line
    // says otherwise, so that a slow phase of the machine does not fall on one side of a ratio.
    std::vector<char *> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin() + 1, args.end(), [](const char *a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-4s %10s %10s %10s %12s %14s %13s %16s\n", "case", "engine ns", "block ns",
        "native ns", "muparser ns", "engine/native", "block/native", "engine/muparser");
    for (const Case &c : Cases) {
        std::string id = c.id;
        auto get = [&](const std::string &name) {
            auto it = reporter.nsPerEval.find(name + "/" + id);
            return it == reporter.nsPerEval.end() ? NAN : it->second * 1e9;
        };
        double e = get("engine"), b = get("block"), n = get("native"), m = get("muparser");
        std::printf("%-4s %10.2f %10.2f %10.2f %12.2f %14.2f %13.2f %16.2f\n", c.id, e, b, n, m,
            e / n, b / n, e / m);
    }
    std::printf("(ns per evaluation, median of seven repetitions; engine = SETVAR, RENDERFUNCTION, "
                "LASTERROR per point, block = RENDERBLOCK over the row, native = the expression "
                "in a plain loop storing the row; targets: block/native "
                "<= 1.10, engine/native <= 1.25, engine/muparser < 1)\n");
    return 0;
}
