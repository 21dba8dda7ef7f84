// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/CalcStop.h"
#include "primes/core/PrimeTable.h"
#include "primes/core/PrimeTableWriter.h"

#include <cstddef>
#include <functional>
#include <span>

// The segmented sieve of Eratosthenes behind NbresPremCalc and the primes file check.
//
// The numbers are sieved in segments of a fixed size that fits the processor's caches (one byte
// for 30 numbers: the 8 residues prime to 30), with the table's own primes as sieving primes, so
// no array grows with the limit. The table first reaches the square root of the limit; then the
// range is sieved in chunks on every core (SieveAhead) while the calling thread appends their
// primes in order, so the table is at every moment a sound prefix of the whole extension.

enum class SieveEnd { Completed, Stopped, MemoryFull, Rejected };

// Decides, run by run, how many of the primes found may enter the table (a prefix of the run);
// returning fewer than the whole run ends the extension with SieveEnd::Rejected.
using SieveAccept = std::function<std::size_t(const PrimeRun& run)>;

// Appends every prime p with table.last() < p <= upTo. `stop`, when given, is checked once per
// segment. upTo must not pass PrimeTable::MaxValue.
SieveEnd SieveExtend(PrimeTable& table, quint64 upTo, const CalcStop* stop, const SieveAccept& accept = {});

// Takes the primes of a range in ascending order, a run at a time; false ends the sieving.
using SieveTake = std::function<bool(const PrimeRun& run)>;

// Hands `take` every prime p with from <= p <= upTo, in order, with the same sieve but no table
// of the range: its memory is that of a few chunks whatever the range. Rejected when `take`
// returned false. `stop`, when given, is checked once per chunk (and its `reached` told). Any
// range below 2^64 is sieved exactly; the sieving primes past 2^20 are made again for each chunk,
// so that the memory stays a few tens of megabytes near 2^64 too.
SieveEnd SieveRange(quint64 from, quint64 upTo, const CalcStop* stop, const SieveTake& take);

// An upper bound of the count of primes up to x (Dusart), to size a table once.
quint64 PrimeCountAbove(quint64 x);

// Integer square root (largest r with r * r <= n).
quint64 IntegerSqrt(quint64 n);
