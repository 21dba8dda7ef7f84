// SPDX-License-Identifier: GPL-3.0-or-later
// Prime counting and stretches without a table, in one run: the list window's answer to the
// largest limit (count and last 2000 primes), a stretch at rank 30 000 000 000, the command-line
// tool's count against primecount alone and its listing against `primesieve --print`, and the
// peak memory of this process and of the tools it ran.
//   marvo_bench_counting            (release preset; primecount and primesieve on the PATH)
#include "primes/core/KnownPrimes.h"
#include "primes/core/PrimeStretch.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr quint64 Top = 999'999'999'999;
// The listing: the last 10^9 numbers below 10^12, about 36 million primes.
constexpr quint64 ListFrom = Top - 1'000'000'000;

void BM_WindowAnswerToTheLargestLimit(benchmark::State& state)
{
    const PrimeTable table;
    for (auto _ : state) {
        KnownPrimes known;
        known.Extend(Top);
        const std::vector<quint64> shown = known.Stretch(table, known.count() - 1999, known.count());
        benchmark::DoNotOptimize(shown.data());
        state.counters["count"] = double(known.count());
        state.counters["last"] = double(shown.back());
    }
}
BENCHMARK(BM_WindowAnswerToTheLargestLimit)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StretchAtRank30e9(benchmark::State& state)
{
    const PrimeTable table;
    KnownPrimes known;
    known.Extend(Top);
    for (auto _ : state) {
        const std::vector<quint64> shown = known.Stretch(table, 30'000'000'000, 30'000'001'999);
        benchmark::DoNotOptimize(shown.data());
        state.counters["first"] = double(shown.front());
    }
}
BENCHMARK(BM_StretchAtRank30e9)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs a shell command, its output thrown away; false when it failed.
bool Run(const std::string& command)
{
    const int status = std::system((command + " > /dev/null").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunCommand(benchmark::State& state, const std::string& command)
{
    for (auto _ : state)
        if (!Run(command))
            state.SkipWithError(("failed: " + command).c_str());
}

const std::string Cli = MARVO_CLI;
const std::string Limit = std::to_string(Top);
const std::string ListArgs = std::to_string(ListFrom) + " " + std::to_string(Top);

void BM_CliCount(benchmark::State& state)
{
    RunCommand(state, Cli + " premiers " + Limit);
}
void BM_PrimecountCount(benchmark::State& state)
{
    RunCommand(state, "primecount " + Limit);
}
void BM_CliListing(benchmark::State& state)
{
    RunCommand(state, Cli + " premiers --liste " + ListArgs);
}
void BM_PrimesievePrint(benchmark::State& state)
{
    RunCommand(state, "primesieve " + ListArgs + " --print");
}
BENCHMARK(BM_CliCount)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PrimecountCount)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CliListing)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PrimesievePrint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("Peak memory: this process %.1f MB, the largest command run %.1f MB\n",
                double(self.ru_maxrss) / 1024.0,
                double(children.ru_maxrss) / 1024.0);
    return 0;
}
