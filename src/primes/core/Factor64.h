// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"

#include <QtGlobal>

#include <vector>

// The prime factors of any number below 2^64, exactly: trial division by the prime table's
// primes below TrialLimit, then, for a cofactor that is not yet known to be prime, a
// deterministic primality test (IsPrime64) and Pollard–Brent splitting (PollardBrentDivisor).
//
// The small primes are prepared once as (inverse modulo 2^64, quotient limit) pairs, so that a
// divisibility test is one multiplication and one comparison: p divides m exactly when
// m * p^-1 mod 2^64 <= (2^64 - 1) / p, and that product is then m / p.
class Factor64 {
  public:
    // Trial division settles every number below TrialLimit^2 (2^24) on its own; a larger
    // cofactor goes to the primality test, which costs less than thousands more divisions.
    static constexpr quint64 TrialLimit = 1u << 12;

    // Extends `table` up to TrialLimit when it is shorter (the table only grows) and reads its
    // primes; the table is not used afterwards.
    explicit Factor64(PrimeTable& table);

    // The prime factors of n, ascending and repeated, written into `factors` (its old content
    // dropped, its memory kept for the next number); [n] for 0 and 1.
    void Factors(quint64 n, std::vector<quint64>& factors) const;

  private:
    struct Divisor {
        quint64 prime;
        quint64 square;
        quint64 inverse;
        quint64 limit;
    };
    // Divides out the small primes from `rest`; true when what is left is 1 or a prime.
    bool TrialDivision(quint64& rest, std::vector<quint64>& factors) const;
    // Appends the prime factors of an odd cofactor without small prime factors, unsorted.
    static void Split(quint64 n, std::vector<quint64>& factors);

    std::vector<Divisor> m_divisors; // the odd primes below TrialLimit
};
