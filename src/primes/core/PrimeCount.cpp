// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeCount.h"

#include "ui_services/core/WorkerThreads.h"

#include <primecount.hpp>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

namespace PrimeCount {

namespace {

// What one of the library's threads may use of its own for a count below MaxValue: its sieve and
// its tables, a few megabytes, with room to spare.
constexpr quint64 BytesPerThread = quint64{16} << 20;

// The library's threads are libgomp's, which ends the process when one cannot be made: their
// number is set before each count from what the address space holds now (the table may have
// grown since the last one). The number is the library's global: one count at a time sets and
// uses it.
std::mutex& CountMutex()
{
    static std::mutex mutex;
    return mutex;
}

void SizeThreads()
{
    const unsigned cores = WorkerThreads::Cores();
    const unsigned threads = 1 + WorkerThreads::Affordable(cores - 1, BytesPerThread);
    primecount::set_num_threads(static_cast<int>(threads));
}

} // namespace

quint64 Pi(quint64 n)
{
    n = std::min(n, MaxValue);
    const std::lock_guard lock(CountMutex());
    SizeThreads();
    return static_cast<quint64>(primecount::pi(static_cast<std::int64_t>(n)));
}

std::optional<std::string> PiOfFigures(const std::string& figures)
{
    const std::lock_guard lock(CountMutex());
    SizeThreads();
    try {
        return primecount::pi(figures);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

quint64 NthPrime(quint64 rank)
{
    // libprimecount takes rank 0 as rank 1; the callers never pass it.
    rank = std::max<quint64>(rank, 1);
    const std::lock_guard lock(CountMutex());
    SizeThreads();
    return static_cast<quint64>(primecount::nth_prime(static_cast<std::int64_t>(rank)));
}

} // namespace PrimeCount
