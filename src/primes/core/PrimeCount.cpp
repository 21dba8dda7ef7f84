// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeCount.h"

#include "ui_services/core/WorkerThreads.h"

#include <gmp.h>
#include <primecount.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>
#include <optional>

#include <unistd.h>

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

// What the library keeps besides its tables, and what its tables take for each unit of the cube
// root of the number counted: an upper bound of its measured peaks from 10^12 to 10^26.
constexpr quint64 LibraryBaseBytes = quint64{8} << 20;
constexpr quint64 BytesPerCubeRootUnit = 32;

// The cube root of `figures` rounded down, exactly; nothing when they are not a whole number.
std::optional<quint64> CubeRoot(const std::string& figures)
{
    mpz_t value;
    if (mpz_init_set_str(value, figures.c_str(), 10) != 0 || mpz_sgn(value) < 0) {
        mpz_clear(value);
        return std::nullopt;
    }
    mpz_root(value, value, 3);
    const bool fits = mpz_sizeinbase(value, 2) <= 40; // the library's reach, 10^31, has a root below 2^35
    const quint64 root = fits ? mpz_get_ui(value) : std::numeric_limits<quint64>::max();
    mpz_clear(value);
    return root;
}

// Below this a count takes a few milliseconds on one thread: starting the library's threads, and
// their spinning once done, would cost more than they save (twice as much at 10^9 on a busy
// machine).
constexpr double OneThreadBelow = 1e11;

// Counts below 10^12 (a cube root below 10^4) take the library a few hundred kilobytes: its base
// is kept only from there.
constexpr quint64 BaseFromCubeRoot = 10'000;
constexpr int SmallCountsPower = 11;

quint64 BytesToCount(quint64 cubeRoot)
{
    if (cubeRoot > (std::numeric_limits<quint64>::max() - LibraryBaseBytes) / BytesPerCubeRootUnit)
        return std::numeric_limits<quint64>::max();
    return (cubeRoot >= BaseFromCubeRoot ? LibraryBaseBytes : 0) + BytesPerCubeRootUnit * cubeRoot;
}

quint64 MachineMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<quint64>::max();
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

// The power of ten a room reaches: the cube of what it holds beyond the library's base, and at
// least the small counts that need no base when it holds those.
int ReachPower(quint64 room)
{
    const auto powerOf = [](quint64 bytes) {
        const double root = double(bytes / BytesPerCubeRootUnit);
        return root < 1 ? 0 : static_cast<int>(std::floor(3 * std::log10(root)));
    };
    const int small = std::min(powerOf(room), SmallCountsPower);
    return room <= LibraryBaseBytes ? small : std::max(small, powerOf(room - LibraryBaseBytes));
}

CountRoom RoomFor(std::optional<quint64> cubeRoot)
{
    CountRoom room;
    room.needed = cubeRoot ? BytesToCount(*cubeRoot) : std::numeric_limits<quint64>::max();
    const std::optional<quint64> left = WorkerThreads::AddressSpaceLeft();
    room.underLimit = left.has_value();
    room.room = left ? *left : MachineMemory();
    room.fits = room.needed <= room.room;
    room.reachPower = ReachPower(room.room);
    return room;
}

// The library allocates inside its parallel regions, where a refused allocation cannot reach the
// caller and ends the process: a count that would not fit the address space left is refused
// before it starts, as the program refuses any memory; without a limit, one that would not fit the
// machine's memory is refused too, rather than swapping for hours.
quint64 RefuseWithoutRoomFor(quint64 x)
{
    const CountRoom room = RoomFor(CubeRoot(std::to_string(x)));
    if (!room.fits)
        throw std::bad_alloc();
    return room.needed;
}

// As many threads as the cores, fewer when the address space left beside the library's tables
// (`tableBytes`) cannot hold them; one for a quick count.
void SizeThreads(bool quick, quint64 tableBytes)
{
    if (quick) {
        primecount::set_num_threads(1);
        return;
    }
    const unsigned cores = WorkerThreads::Cores();
    const unsigned threads = 1 + WorkerThreads::Affordable(cores - 1, BytesPerThread, tableBytes);
    primecount::set_num_threads(static_cast<int>(threads));
}

} // namespace

quint64 Pi(quint64 n)
{
    n = std::min(n, MaxValue);
    const std::lock_guard lock(CountMutex());
    SizeThreads(double(n) < OneThreadBelow, RefuseWithoutRoomFor(n));
    return static_cast<quint64>(primecount::pi(static_cast<std::int64_t>(n)));
}

std::optional<std::string> PiOfFigures(const std::string& figures)
{
    const std::lock_guard lock(CountMutex());
    try {
        const CountRoom room = RoomToCount(figures);
        if (!room.fits)
            return std::nullopt;
        SizeThreads(false, room.needed); // the larger counts only: the others go through Pi
        return primecount::pi(figures);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

CountRoom RoomToCount(const std::string& figures)
{
    return RoomFor(CubeRoot(figures));
}

quint64 NthPrime(quint64 rank)
{
    // libprimecount takes rank 0 as rank 1; the callers never pass it.
    rank = std::max<quint64>(rank, 1);
    const std::lock_guard lock(CountMutex());
    // The prime of a rank lies near rank x ln(rank).
    const double x = double(rank) * std::log(std::max(double(rank), 3.0));
    SizeThreads(x < OneThreadBelow, RefuseWithoutRoomFor(static_cast<quint64>(x)));
    return static_cast<quint64>(primecount::nth_prime(static_cast<std::int64_t>(rank)));
}

} // namespace PrimeCount
