// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeCount.h"

#include <primecount.hpp>

#include <algorithm>
#include <cstdint>

namespace PrimeCount {

quint64 Pi(quint64 n)
{
    n = std::min(n, MaxValue);
    return static_cast<quint64>(primecount::pi(static_cast<std::int64_t>(n)));
}

quint64 NthPrime(quint64 rank)
{
    // libprimecount takes rank 0 as rank 1; the callers never pass it.
    rank = std::max<quint64>(rank, 1);
    return static_cast<quint64>(primecount::nth_prime(static_cast<std::int64_t>(rank)));
}

} // namespace PrimeCount
