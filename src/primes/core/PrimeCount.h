// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

// Prime counting without a table, by the combinatorial methods of libprimecount: the count of
// primes up to 10^12 and the prime of any rank below it in a fraction of a second and a few
// megabytes, where a table would take gigabytes. The list window and the command-line tool answer
// counts and ranks from here; the table stays for the decomposition and the primes file.
namespace PrimeCount {

// The largest number counted: the sieve's own bound.
inline constexpr quint64 MaxValue = quint64{1} << 62;

// The count of primes p <= n (pi(n)); n <= MaxValue.
quint64 Pi(quint64 n);

// The count of primes up to `figures`, a whole number of any size written in figures within the
// library's reach (beyond MaxValue too), in figures; nothing when the library's memory is refused
// or RoomToCount finds no room for it.
// Its threads are sized as for Pi.
std::optional<std::string> PiOfFigures(const std::string& figures);

// What a count of the primes up to a number needs of the memory, against what the process has:
// the address space left under its limit (ulimit -v), or the machine's memory when none is set.
struct CountRoom {
    bool fits = true;
    quint64 needed = 0;      // bytes, an upper bound of what the library takes
    quint64 room = 0;        // bytes the count may take
    bool underLimit = false; // room is the address space left under the process's limit
    int reachPower = 0;      // with that room, counts go to about 10^reachPower
};

// The room for counting up to `figures` (a whole number in figures, read exactly). The library
// keeps tables of about 32 bytes for each unit of the cube root of the number (measured peaks: 30 MB
// at 10^18, 600 MB at 10^22, 2 GB at 10^24, 13 GB at 10^26), beside 8 MB of its own.
CountRoom RoomToCount(const std::string& figures);

// The largest rank the library's n-th prime takes (its prime lies below 2^63).
inline constexpr quint64 MaxRank = 216289611853439384;

// The prime of rank `rank` (1 gives 2); 1 <= rank <= MaxRank.
quint64 NthPrime(quint64 rank);

} // namespace PrimeCount
