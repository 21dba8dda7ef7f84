// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimalityTest64.h"

#include "primes/core/Montgomery64.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Jim Sinclair's bases: together they leave no strong pseudoprime below 2^64. Below
// 4 759 123 141 (Jaeschke) the bases 2, 7 and 61 suffice.
constexpr std::array<quint64, 7> Bases = {2, 325, 9375, 28178, 450775, 9780504, 1795265022};
constexpr std::array<quint64, 3> SmallBases = {2, 7, 61};
constexpr quint64 SmallBasesLimit = 4'759'123'141u;

// n - 1 = d * 2^s with d odd; a is a strong witness of compositeness unless a^d = 1 or
// a^(d 2^r) = -1 for some r < s.
bool StrongProbablePrime(const Montgomery64& mont, quint64 base, quint64 d, int s)
{
    const quint64 n = mont.modulus();
    const quint64 a = base % n;
    if (a == 0)
        return true; // the base is a multiple of n: it says nothing
    const quint64 one = mont.one();
    const quint64 minusOne = n - one;
    quint64 x = one;
    quint64 power = mont.to(a);
    for (quint64 e = d; e != 0; e >>= 1) {
        if (e & 1)
            x = mont.multiply(x, power);
        power = mont.multiply(power, power);
    }
    if (x == one || x == minusOne)
        return true;
    for (int r = 1; r < s; ++r) {
        x = mont.multiply(x, x);
        if (x == minusOne)
            return true;
        if (x == one)
            return false;
    }
    return false;
}

} // namespace

bool IsPrime64(quint64 n)
{
    if (n < 2)
        return false;
    for (quint64 p : {2u, 3u, 5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u, 37u}) {
        if (n % p == 0)
            return n == p;
    }
    if (n < 41 * 41)
        return true;
    const int s = std::countr_zero(n - 1);
    const quint64 d = (n - 1) >> s;
    const Montgomery64 mont(n);
    const auto passes = [&](quint64 base) { return StrongProbablePrime(mont, base, d, s); };
    if (n < SmallBasesLimit)
        return std::all_of(SmallBases.begin(), SmallBases.end(), passes);
    return std::all_of(Bases.begin(), Bases.end(), passes);
}
