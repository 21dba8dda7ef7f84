// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the prime table's extension, the decomposition and the primes file, side by side with
// the primesieve library when it was found at configuration.
//   marvo_bench_primes --benchmark_filter=Extend     (then Primesieve, Decomp, File)
#include "primes/core/Decomposition.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#ifdef MARVO_WITH_PRIMESIEVE
#include <primesieve.hpp>
#endif

namespace {

std::atomic<bool> ArretUrg{false};

PrimeTable TableUpTo(quint64 limit)
{
    PrimeTable table;
    NbresPremCalc(table, limit, CalcStop{ArretUrg});
    return table;
}

void BM_Extend(benchmark::State& state)
{
    const auto limit = static_cast<quint64>(state.range(0));
    for (auto _ : state) {
        PrimeTable table;
        NbresPremCalc(table, limit, CalcStop{ArretUrg});
        benchmark::DoNotOptimize(table.last());
        state.PauseTiming();
        // The table's memory: bytes a prime, and the primes the default budget holds at that rate.
        state.counters["primes"] = double(table.size());
        state.counters["bytes_a_prime"] = double(table.bytesReserved()) / double(table.size());
        table = PrimeTable(); // freeing the table is not part of the work
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Extend)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Arg(1'000'000'000)
    ->Arg(10'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The whole range of the list window within the default budget: one run (a minute or more, about
// 4.6 GB); primesieve's vector of the same primes would need 33 GB, so there is no yardstick.
//   marvo_bench_primes --benchmark_filter=ExtendFar
BENCHMARK(BM_Extend)
    ->Name("BM_ExtendFar")
    ->Arg(100'000'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef MARVO_WITH_PRIMESIEVE
void BM_PrimesieveGenerate(benchmark::State& state)
{
    const auto limit = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        std::vector<std::uint64_t> primes;
        primesieve::generate_primes(limit, &primes);
        benchmark::DoNotOptimize(primes.back());
        state.PauseTiming();
        primes = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimesieveGenerate)
    ->Arg(10'000'000)
    ->Arg(100'000'000)
    ->Arg(1'000'000'000)
    ->Arg(10'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

// Hard numbers: the largest 12-digit prime, the square of the largest 6-digit prime, and the
// product of the two largest 6-digit primes.
constexpr std::array<quint64, 3> HardNumbers{
    999'999'999'989ULL, 999'983ULL * 999'983ULL, 999'979ULL * 999'983ULL};

void BM_DecompHardKnownPrimes(benchmark::State& state)
{
    PrimeTable table = TableUpTo(1'000'000);
    const quint64 n = HardNumbers[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompPremCalc(table, n, CalcStop{ArretUrg}));
    state.SetLabel(std::to_string(n));
}
BENCHMARK(BM_DecompHardKnownPrimes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DecompHardFromDefaultTable(benchmark::State& state)
{
    const quint64 n = HardNumbers[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        PrimeTable table;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DecompPremCalc(table, n, CalcStop{ArretUrg}));
    }
    state.SetLabel(std::to_string(n));
}
BENCHMARK(BM_DecompHardFromDefaultTable)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DecompRandom12Digits(benchmark::State& state)
{
    PrimeTable table = TableUpTo(1'000'000);
    std::mt19937_64 random(42);
    std::uniform_int_distribution<quint64> twelveDigits(100'000'000'000ULL, 999'999'999'999ULL);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecompPremCalc(table, twelveDigits(random), CalcStop{ArretUrg}));
}
BENCHMARK(BM_DecompRandom12Digits)->Unit(benchmark::kMicrosecond);

struct FileFixture {
    QTemporaryDir dir;
    QString path;
};

void BM_FileWrite(benchmark::State& state)
{
    const PrimeTable table = TableUpTo(static_cast<quint64>(state.range(0)));
    FileFixture fixture;
    fixture.path = fixture.dir.filePath(QStringLiteral("primes.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PrimesFileWrite(fixture.path, table, 10));
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
}
BENCHMARK(BM_FileWrite)->Arg(100'000'000)->Arg(1'000'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Yardstick for the writer: dd writing the same bytes, in pieces of a megabyte, in the same folder,
// and like the writer waiting for them to reach the disk (conv=fsync).
void BM_FileWriteDd(benchmark::State& state)
{
    FileFixture fixture;
    fixture.path = fixture.dir.filePath(QStringLiteral("primes.txt"));
    PrimesFileWrite(fixture.path, TableUpTo(static_cast<quint64>(state.range(0))), 10);
    const QString copy = fixture.dir.filePath(QStringLiteral("copy.txt"));
    for (auto _ : state) {
        QProcess dd;
        dd.start(QStringLiteral("dd"),
                 {QStringLiteral("if=") + fixture.path,
                  QStringLiteral("of=") + copy,
                  QStringLiteral("bs=1M"),
                  QStringLiteral("conv=fsync"),
                  QStringLiteral("status=none")});
        if (!dd.waitForFinished(-1) || dd.exitCode() != 0)
            state.SkipWithError("dd did not run");
    }
    state.SetBytesProcessed(state.iterations() * QFile(fixture.path).size());
}
BENCHMARK(BM_FileWriteDd)->Arg(100'000'000)->Arg(1'000'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

QString WrittenFile(FileFixture& fixture, quint64 limit)
{
    fixture.path = fixture.dir.filePath(QStringLiteral("primes.txt"));
    PrimesFileWrite(fixture.path, TableUpTo(limit), 10);
    return fixture.path;
}

void BM_FileRead(benchmark::State& state)
{
    FileFixture fixture;
    const QString path = WrittenFile(fixture, static_cast<quint64>(state.range(0)));
    for (auto _ : state) {
        PrimesFileReadResult result = PrimesFileRead(path);
        benchmark::DoNotOptimize(result.table.last());
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_FileRead)->Arg(100'000'000)->Arg(1'000'000'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Yardstick for the reader: lines read with std::getline, fields parsed with std::from_chars into
// a vector, no check at all.
void BM_FileReadPlainFromChars(benchmark::State& state)
{
    FileFixture fixture;
    const std::string path = WrittenFile(fixture, static_cast<quint64>(state.range(0))).toStdString();
    for (auto _ : state) {
        std::vector<std::uint64_t> values;
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::getline(in, line); // header
        while (std::getline(in, line)) {
            const char* p = line.data();
            const char* const end = p + line.size();
            while (p < end) {
                std::uint64_t value = 0;
                const auto parsed = std::from_chars(p, end, value);
                if (parsed.ec != std::errc())
                    break;
                values.push_back(value);
                p = parsed.ptr + 1;
            }
        }
        benchmark::DoNotOptimize(values.back());
        state.PauseTiming();
        values = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileReadPlainFromChars)
    ->Arg(100'000'000)
    ->Arg(1'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
