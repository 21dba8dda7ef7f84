// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeStretch.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeTableWriter.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Numbers to sieve for `count` primes near x: the mean gap log(x) with a fifth more, and a margin
// over the widest gap below 2^62 (about 1 500), so that one pass nearly always suffices.
quint64 SpanFor(quint64 count, quint64 x)
{
    // The floor of 3 keeps the logarithm above 1; x = 0 would give minus infinity.
    const double meanGap = std::log(double(std::max<quint64>(x, 3)));
    // For 100 primes near 10^12 the mean gap is about 27.63, so the span is 3315 + 2048 = 5363
    // numbers.
    return static_cast<quint64>(double(count) * meanGap * 1.2) + 2048;
}

} // namespace

namespace PrimeStretch {

// The run must hold at least one prime, since its first value is pushed before any gap is looked
// at; gap g then leads to the prime of rank g + 1 in the run.
void AppendValues(const PrimeRun& run, std::vector<quint64>& out)
{
    PrimeRun::Walk walk(run);
    out.push_back(walk.value());
    for (std::size_t g = 0; g < run.halfGaps.size(); ++g) {
        walk.Step(g);
        out.push_back(walk.value());
    }
}

// A stretch the sieve could not finish for memory is no stretch at all: it is refused as an
// allocation is, rather than taken for a stretch without primes.
void ThrowWhenMemoryFull(SieveEnd end)
{
    if (end == SieveEnd::MemoryFull)
        throw std::bad_alloc();
}

std::vector<quint64> Between(quint64 from, quint64 upTo)
{
    std::vector<quint64> primes;
    ThrowWhenMemoryFull(SieveRange(from, upTo, nullptr, [&](const PrimeRun& run) {
        AppendValues(run, primes);
        return true;
    }));
    return primes;
}

std::vector<quint64> FromRank(quint64 firstRank, quint64 count, quint64 upTo)
{
    upTo = std::min(upTo, PrimeCount::MaxValue);
    std::vector<quint64> primes;
    if (count == 0 || firstRank == 0)
        return primes;
    quint64 from = PrimeCount::NthPrime(firstRank);
    primes.reserve(static_cast<std::size_t>(std::min<quint64>(count, 1 << 20)));
    while (primes.size() < count && from <= upTo) {
        const quint64 span = SpanFor(count - primes.size(), from);
        const quint64 to = upTo - from > span ? from + span : upTo;
        ThrowWhenMemoryFull(SieveRange(from, to, nullptr, [&](const PrimeRun& run) {
            AppendValues(run, primes);
            return primes.size() < count;
        }));
        if (to == upTo)
            break;
        from = to + 1;
    }
    primes.resize(static_cast<std::size_t>(std::min<quint64>(primes.size(), count)));
    return primes;
}

// Sieves windows downwards from upTo and puts the tail of each in front until count primes are
// held. For upTo 100 and count 5 the span of 2075 reaches below 0, so one window from 0 finds 25
// primes and keeps 73 to 97.
std::vector<quint64> EndingAt(quint64 upTo, quint64 count)
{
    upTo = std::min(upTo, PrimeCount::MaxValue);
    std::vector<quint64> primes; // ascending, filled from its end backwards
    while (primes.size() < count && upTo >= 2) {
        const quint64 missing = count - primes.size();
        const quint64 span = SpanFor(missing, upTo);
        const quint64 from = upTo > span ? upTo - span : 0;
        std::vector<quint64> block = Between(from, upTo);
        const std::size_t taken = static_cast<std::size_t>(std::min<quint64>(block.size(), missing));
        primes.insert(primes.begin(), block.end() - static_cast<std::ptrdiff_t>(taken), block.end());
        if (from == 0)
            break;
        upTo = from - 1;
    }
    return primes;
}

} // namespace PrimeStretch
