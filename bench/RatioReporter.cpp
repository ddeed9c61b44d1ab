#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

RatioReporter::RatioReporter(RatioBudget budget)
    : m_budget(std::move(budget))
{
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.error_occurred)
            continue;
        if (run.run_type == Run::RT_Iteration)
            m_times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        else if (run.aggregate_name == "median")
            m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatios() const
{
    const double yardstick = median(m_budget.yardstick);
    if (yardstick <= 0)
        return;
    for (const std::string &name : m_budget.measured) {
        if (const double time = median(name); time > 0)
            std::printf("ratio %s / %s (medians): %.3f (budget %.1f)\n", name.c_str(), m_budget.yardstick.c_str(),
                        time / yardstick, m_budget.budget);
    }
}

double RatioReporter::median(const std::string &name) const
{
    if (const auto reported = m_medians.find(name); reported != m_medians.end())
        return reported->second;
    const auto found = m_times.find(name);
    if (found == m_times.end() || found->second.empty())
        return 0;
    std::vector<double> times = found->second;
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

int runWithRatios(int argc, char **argv, const RatioBudget &budget)
{
    std::vector<char *> args{argv[0], const_cast<char *>("--benchmark_repetitions=9"),
                             const_cast<char *>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter(budget);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
