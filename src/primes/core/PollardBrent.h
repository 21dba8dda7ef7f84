// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A divisor d of n with 1 < d < n, for an odd composite n < 2^64 that is not a prime power of a
// small prime (the caller has divided out the small primes): Pollard's rho method in Brent's
// form, with Montgomery products and one gcd per batch of steps. It tries the polynomials
// x^2 + c for c = 1, 2, ... until one splits n; the answer is always a proper divisor.
quint64 PollardBrentDivisor(quint64 n);
