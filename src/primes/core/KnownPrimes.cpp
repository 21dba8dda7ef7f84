// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/KnownPrimes.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeStretch.h"

#include <algorithm>

void KnownPrimes::Extend(quint64 upTo)
{
    upTo = std::min(upTo, PrimeCount::MaxValue);
    if (upTo <= m_upTo)
        return;
    const std::vector<quint64> last = PrimeStretch::EndingAt(upTo, 1);
    // Nothing new between the old end and the new one: the count stays.
    if (last.back() != m_last)
        m_count = PrimeCount::Pi(upTo);
    m_upTo = upTo;
    m_last = last.back();
}

std::vector<quint64> KnownPrimes::Stretch(const PrimeTable& table, quint64 firstRank, quint64 lastRank) const
{
    lastRank = std::min(lastRank, m_count);
    if (firstRank == 0 || lastRank < firstRank)
        return {};
    const quint64 count = lastRank - firstRank + 1;
    if (lastRank <= table.size()) {
        std::vector<quint64> primes(count);
        table.Read(firstRank - 1, primes);
        return primes;
    }
    // The last primes (the list after a new limit) need no rank: they end at the range's end.
    if (lastRank == m_count)
        return PrimeStretch::EndingAt(m_upTo, count);
    return PrimeStretch::FromRank(firstRank, count, m_upTo);
}
