// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/Factor64.h"

#include "primes/core/CalcStop.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PollardBrent.h"
#include "primes/core/PrimalityTest64.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>

namespace {

// p^-1 modulo 2^64 for odd p (Newton's iteration doubles the correct low bits).
quint64 InverseModulo64(quint64 p)
{
    // An odd p is its own inverse modulo 8, so 3 low bits are right at the start; five doublings
    // give 96, past the 64 needed.
    quint64 x = p;
    for (int i = 0; i < 5; ++i)
        x *= 2 - p * x;
    return x;
}

} // namespace

Factor64::Factor64(PrimeTable& table)
{
    if (table.last() < TrialLimit) {
        // A flag that stays down, with the untimed default, keeps the extension from being stopped
        // early.
        std::atomic<bool> never{false};
        NbresPremCalc(table, TrialLimit, CalcStop{never});
    }
    // Index 1 skips the prime 2, which has no inverse modulo 2^64; Factors shifts the twos out
    // beforehand.
    for (PrimeTable::Walk walk(table, 1); !walk.AtEnd() && walk.value() < TrialLimit; walk.Next()) {
        const quint64 p = walk.value();
        m_divisors.push_back({p, p * p, InverseModulo64(p), std::numeric_limits<quint64>::max() / p});
    }
}

bool Factor64::TrialDivision(quint64& rest, std::vector<quint64>& factors) const
{
    for (const Divisor& d : m_divisors) {
        if (d.square > rest)
            return true; // no divisor up to the square root: 1 or a prime
        quint64 quotient = rest * d.inverse;
        if (quotient > d.limit)
            continue;
        // For 45 and the prime 3, the quotients 15 and 5 are accepted and rest ends at 5; the next
        // prime's square, 25, then ends the search.
        do {
            factors.push_back(d.prime);
            rest = quotient;
            quotient = rest * d.inverse;
        } while (quotient <= d.limit);
    }
    // A composite left now has two prime factors above TrialLimit.
    return rest < TrialLimit * TrialLimit;
}

void Factor64::Split(quint64 n, std::vector<quint64>& factors)
{
    if (IsPrime64(n)) {
        factors.push_back(n);
        return;
    }
    // The divisor must be neither 1 nor n, or the recursion would come back to the same number
    // without end.
    const quint64 divisor = PollardBrentDivisor(n);
    Split(divisor, factors);
    Split(n / divisor, factors);
}

void Factor64::Factors(quint64 n, std::vector<quint64>& factors) const
{
    factors.clear();
    if (n <= 1) {
        factors.push_back(n);
        return;
    }
    // n is at least 2 here; zero would count 64 twos and make the shift below undefined.
    const int twos = std::countr_zero(n);
    factors.insert(factors.end(), static_cast<std::size_t>(twos), 2);
    quint64 rest = n >> twos;
    if (rest == 1)
        return;
    if (!TrialDivision(rest, factors)) {
        const std::size_t beforeSplit = factors.size();
        Split(rest, factors);
        // Trial division has already appended its factors in ascending order, all below
        // TrialLimit, so only the split part needs sorting.
        std::sort(factors.begin() + static_cast<std::ptrdiff_t>(beforeSplit), factors.end());
        return;
    }
    if (rest > 1)
        factors.push_back(rest);
}
