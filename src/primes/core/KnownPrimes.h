// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"

#include <QtGlobal>

#include <vector>

// The primes the program answers for: every prime up to upTo(), from the table, the primes file
// and the limit asked in the list window. They are counted (PrimeCount) and sieved when shown
// (PrimeStretch), never held: the count and any stretch of the range come at once whatever its size
// and the memory budget; the table keeps only what fits it.
class KnownPrimes {
  public:
    // The default table's range: 2, 3, 5, 7.
    KnownPrimes() = default;

    quint64 upTo() const { return m_upTo; }
    // How many primes there are up to upTo(): pi(upTo()).
    quint64 count() const { return m_count; }
    // The largest of them.
    quint64 last() const { return m_last; }

    // The range grows to `upTo` (capped at PrimeCount::MaxValue); it never shrinks.
    void Extend(quint64 upTo);
    // Back to 2, 3, 5, 7 (the table was replaced).
    void Reset() { *this = KnownPrimes(); }

    // The primes of ranks firstRank .. lastRank (1-based, within count()): from the table where it
    // holds them all, otherwise from counting and sieving.
    std::vector<quint64> Stretch(const PrimeTable& table, quint64 firstRank, quint64 lastRank) const;

  private:
    quint64 m_upTo = 7;
    quint64 m_count = 4;
    quint64 m_last = 7;
};
