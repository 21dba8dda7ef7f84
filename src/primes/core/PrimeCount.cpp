// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeCount.h"

#include "ui_services/core/WorkerThreads.h"

#include <primecount.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>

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

// The library allocates inside its parallel regions, where a refused allocation cannot reach the
// caller and ends the process: a count that would not fit the address space left is refused
// before it starts, as the program refuses any memory. What the library takes grows about as the
// fourth root of the number (a few megabytes at 10^13, tens at 10^17), with room to spare.
void RefuseWithoutRoomFor(double x)
{
    const std::optional<quint64> left = WorkerThreads::AddressSpaceLeft();
    const double needed = double(8 << 20) + 3072.0 * std::pow(std::max(x, 1.0), 0.25);
    if (left && double(*left) < needed)
        throw std::bad_alloc();
}

// Below this a count takes a few milliseconds on one thread: starting the library's threads, and
// their spinning once done, would cost more than they save (twice as much at 10^9 on a busy
// machine).
constexpr double OneThreadBelow = 1e11;

void SizeThreads(double x)
{
    if (x < OneThreadBelow) {
        primecount::set_num_threads(1);
        return;
    }
    const unsigned cores = WorkerThreads::Cores();
    const unsigned threads = 1 + WorkerThreads::Affordable(cores - 1, BytesPerThread);
    primecount::set_num_threads(static_cast<int>(threads));
}

} // namespace

quint64 Pi(quint64 n)
{
    n = std::min(n, MaxValue);
    const std::lock_guard lock(CountMutex());
    RefuseWithoutRoomFor(double(n));
    SizeThreads(double(n));
    return static_cast<quint64>(primecount::pi(static_cast<std::int64_t>(n)));
}

std::optional<std::string> PiOfFigures(const std::string& figures)
{
    const std::lock_guard lock(CountMutex());
    try {
        const double x = std::stod(figures);
        RefuseWithoutRoomFor(x);
        SizeThreads(x);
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
    // The prime of a rank lies near rank x ln(rank).
    const double x = double(rank) * std::log(std::max(double(rank), 3.0));
    RefuseWithoutRoomFor(x);
    SizeThreads(x);
    return static_cast<quint64>(primecount::nth_prime(static_cast<std::int64_t>(rank)));
}

} // namespace PrimeCount
