// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Arithmetic modulo an odd n < 2^64 in Montgomery form (x is held as x * 2^64 mod n), so that a
// product modulo n costs two 64-bit multiplications and no division. Values in the form are in
// [0, n); the reduction below stays exact for every odd n, also above 2^63.
class Montgomery64 {
  public:
    __extension__ typedef unsigned __int128 u128; // GCC and Clang; __extension__ for -Wpedantic

    explicit Montgomery64(quint64 n) : m_n(n), m_inverse(Inverse(n))
    {
        m_one = (0 - n) % n; // 2^64 mod n
        m_square = static_cast<quint64>(static_cast<u128>(m_one) * m_one % n);
    }

    quint64 modulus() const { return m_n; }
    quint64 one() const { return m_one; }

    quint64 to(quint64 x) const { return multiply(x % m_n, m_square); }
    quint64 from(quint64 x) const { return reduce(x); }

    quint64 multiply(quint64 a, quint64 b) const { return reduce(static_cast<u128>(a) * b); }

    quint64 add(quint64 a, quint64 b) const
    {
        const quint64 sum = a + b;
        return (sum < a || sum >= m_n) ? sum - m_n : sum;
    }
    quint64 subtract(quint64 a, quint64 b) const { return a >= b ? a - b : a - b + m_n; }

  private:
    // t / 2^64 mod n for t < n * 2^64: m = t * n^-1 mod 2^64 makes t - m n a multiple of 2^64
    // whose quotient lies in (-n, n).
    quint64 reduce(u128 t) const
    {
        const quint64 m = static_cast<quint64>(t) * m_inverse;
        const quint64 high = static_cast<quint64>(t >> 64);
        const quint64 mnHigh = static_cast<quint64>((static_cast<u128>(m) * m_n) >> 64);
        return high >= mnHigh ? high - mnHigh : high - mnHigh + m_n;
    }

    // n^-1 mod 2^64 by Newton's iteration (each step doubles the correct low bits).
    static quint64 Inverse(quint64 n)
    {
        quint64 x = n; // correct to 3 bits for odd n
        for (int i = 0; i < 5; ++i)
            x *= 2 - n * x;
        return x;
    }

    quint64 m_n;
    quint64 m_inverse;
    quint64 m_one;
    quint64 m_square; // 2^128 mod n, to enter the form
};
