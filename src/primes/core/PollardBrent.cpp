// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PollardBrent.h"

#include "primes/core/Montgomery64.h"

#include <algorithm>
#include <bit>

namespace {

// Binary gcd: a few shifts and subtractions, no division.
quint64 Gcd(quint64 a, quint64 b)
{
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    const int shift = std::countr_zero(a | b);
    a >>= std::countr_zero(a);
    do {
        b >>= std::countr_zero(b);
        if (a > b)
            std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << shift;
}

quint64 Distance(quint64 a, quint64 b)
{
    return a > b ? a - b : b - a;
}

// One try with x -> x^2 + c; returns n when this polynomial does not split n. The product of
// the distances is taken BatchSize steps at a time before each gcd; when a batch overshoots
// (the product becomes 0 modulo n), its steps are walked again one by one.
quint64 TryPolynomial(const Montgomery64& mont, quint64 c)
{
    constexpr quint64 BatchSize = 128;
    const quint64 n = mont.modulus();
    const quint64 step = mont.to(c);
    const auto next = [&](quint64 x) { return mont.add(mont.multiply(x, x), step); };

    quint64 y = mont.to(2);
    quint64 x = y;
    quint64 saved = y;
    quint64 product = mont.one();
    quint64 divisor = 1;
    for (quint64 length = 1; divisor == 1; length *= 2) {
        x = y;
        for (quint64 i = 0; i < length; ++i)
            y = next(y);
        for (quint64 done = 0; done < length && divisor == 1; done += BatchSize) {
            saved = y;
            const quint64 count = std::min(BatchSize, length - done);
            for (quint64 i = 0; i < count; ++i) {
                y = next(y);
                product = mont.multiply(product, Distance(x, y));
            }
            divisor = Gcd(product, n);
        }
    }
    if (divisor == n) {
        do {
            saved = next(saved);
            divisor = Gcd(Distance(x, saved), n);
        } while (divisor == 1);
    }
    return divisor;
}

} // namespace

quint64 PollardBrentDivisor(quint64 n)
{
    const Montgomery64 mont(n);
    for (quint64 c = 1;; ++c) {
        const quint64 divisor = TryPolynomial(mont, c);
        if (divisor != n)
            return divisor;
    }
}
