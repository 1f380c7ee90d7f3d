// Side-by-side ratios for benchmark programs that compare our code with its floor and
// its peers. A benchmark named "CASE/SIDE" is one side of a case; the side named
// "floor" (or, in a case without one, "peer": another implementation of the same work)
// is what the others are divided by. After the usual table, the program prints one line
// per case: each side's CPU time per iteration as a multiple of the floor's (with
// --benchmark_repetitions, the medians'), or its wall time for work that other threads do
// (the GL driver's). Sides that do different amounts of work per iteration give their
// time per unit of it in the counter "time_per_node", which is then compared instead.
//
// A program that uses it defines its main with QV_BENCHMARK_MAIN_WITH_RATIOS() or
// QV_BENCHMARK_MAIN_WITH_WALL_TIME_RATIOS().
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qvbench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(bool wallTime) : wallTime_(wallTime) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0))
                continue;
            const std::string name = run.run_name.function_name;
            const std::size_t slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const std::string group = name.substr(0, slash);
            if (cases_.find(group) == cases_.end())
                order_.push_back(group);
            auto& sides = cases_[group];
            const std::string side = name.substr(slash + 1);
            auto at = sides.begin();
            while (at != sides.end() && at->first != side)
                ++at;
            const auto perNode = run.counters.find("time_per_node");
            const double time = perNode != run.counters.end() ? perNode->second.value
                                : wallTime_                   ? run.GetAdjustedRealTime()
                                                              : run.GetAdjustedCPUTime();
            if (at == sides.end())
                sides.push_back({side, time});
            else if (median)
                at->second = time;  // the median stands for the repetitions
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%s time as a multiple of the floor or the peer (lower is better):\n",
                    wallTime_ ? "Wall" : "CPU");
        for (const std::string& group : order_) {
            const auto& sides = cases_[group];
            double floor = 0, peer = 0;
            for (const auto& [side, time] : sides) {
                if (side == "floor")
                    floor = time;
                else if (side == "peer")
                    peer = time;
            }
            if (floor <= 0)
                floor = peer;
            std::printf("  %-34s", group.c_str());
            if (floor <= 0) {
                std::printf(" (no floor)\n");
                continue;
            }
            for (const auto& [side, time] : sides)
                std::printf("  %s %.2fx", side.c_str(), time / floor);
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    bool wallTime_;
    std::vector<std::string> order_;
    std::map<std::string, std::vector<std::pair<std::string, double>>> cases_;
};

inline int RunWithRatios(int argc, char** argv, bool wallTime)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(wallTime);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace qvbench

#define QV_BENCHMARK_MAIN_WITH_RATIOS()                                                                                \
    int main(int argc, char** argv) { return qvbench::RunWithRatios(argc, argv, false); }
#define QV_BENCHMARK_MAIN_WITH_WALL_TIME_RATIOS()                                                                      \
    int main(int argc, char** argv) { return qvbench::RunWithRatios(argc, argv, true); }
