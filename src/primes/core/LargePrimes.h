// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// Primes of numbers written in figures, beyond 64 bits: the counting library's string interface
// for the count, GMP for the primality of single numbers. Every number here is a run of ASCII
// figures without sign or leading zero.
namespace LargePrimes {

// The largest number the counting library counts to (10^31 on a 64-bit system), in figures.
QString CountReach();

// True when `figures` is at most CountReach().
bool WithinCountReach(const QString& figures);

// The count of primes p <= n (pi(n)) for n within the reach; nothing beyond it or when the
// library refuses.
std::optional<QString> Pi(const QString& n);

// Whether n is prime: certain below 2^64, beyond it a Baillie-PSW test and Miller-Rabin rounds
// (no composite is known to pass them).
bool IsPrime(const QString& n);

// n + 1.
QString Next(const QString& n);

// The largest prime p <= n (n >= 2).
QString LargestPrimeAtMost(const QString& n);

} // namespace LargePrimes
