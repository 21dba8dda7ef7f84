// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <vector>

// Independent references for the prime table's tests: a plain sieve and trial division.
namespace ReferencePrimes {

// Every prime up to `limit`, by a plain sieve of Eratosthenes over the whole range.
inline std::vector<quint64> UpTo(quint64 limit)
{
    std::vector<bool> composite(limit + 1, false);
    std::vector<quint64> primes;
    for (quint64 i = 2; i <= limit; ++i) {
        if (composite[i])
            continue;
        primes.push_back(i);
        for (quint64 m = i * i; m <= limit; m += i)
            composite[m] = true;
    }
    return primes;
}

inline bool IsPrime(quint64 n)
{
    if (n < 2)
        return false;
    for (quint64 d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

} // namespace ReferencePrimes
