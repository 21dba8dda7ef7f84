// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeSieve.h"

#include <QtGlobal>

#include <vector>

// A stretch of consecutive primes anywhere below PrimeCount::MaxValue, without a table: the rank
// of its start comes from prime counting, its primes from sieving only the numbers around it
// (about 28 numbers a prime near 10^12). This is how the list window shows any rank up to its
// count and the command-line tool lists and ranks primes. Memory refused on the way, the sieve's
// included, throws std::bad_alloc.
namespace PrimeStretch {

// The primes p with from <= p <= upTo, ascending.
std::vector<quint64> Between(quint64 from, quint64 upTo);

// At most `count` primes from the prime of rank `firstRank` on (1-based), none above upTo.
std::vector<quint64> FromRank(quint64 firstRank, quint64 count, quint64 upTo);

// The last `count` primes up to upTo, ascending (fewer when fewer exist).
std::vector<quint64> EndingAt(quint64 upTo, quint64 count);

// Appends the run's primes as whole values.
void AppendValues(const PrimeRun& run, std::vector<quint64>& out);

} // namespace PrimeStretch
