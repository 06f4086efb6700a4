// What the timing benchmarks share: the run of their repetitions and the medians they compare.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchutil {

// The console's report, keeping the median real time of each benchmark (the time of its only run
// when it runs once) by its name and arguments, as "BM_ComputeCurvesFamily/7".
class TMedians : public benchmark::ConsoleReporter {
public:
    TMedians() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) { }
    std::map<std::string, double> time;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (median || single) {
                const std::string &args = r.run_name.args;
                time[r.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                    r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Runs the registered benchmarks into medians: unless the command line says otherwise, five
// repetitions of each, interleaved in random order so that a slow phase of the machine does not
// fall on one side, medians only. False when the command line has an option it does not know.
inline bool RunRepeated(int argc, char **argv, TMedians &medians)
{
    std::vector<char *> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    const bool given = std::any_of(args.begin() + 1, args.end(),
        [](const char *a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; });
    if (!given)
        args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return false;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();
    return true;
}

} // namespace benchutil
