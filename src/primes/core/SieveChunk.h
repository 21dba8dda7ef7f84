// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>
#include <span>

// The sieve's bytes: one byte holds the 30 numbers 30b .. 30b + 29, bit k standing for
// 30b + Residue[k], the numbers prime to 2, 3 and 5. A run of such bytes (a chunk) is sieved on its
// own from a list of sieving primes, so that several threads can sieve chunks side by side.
namespace SieveChunk {

inline constexpr quint64 NumbersPerByte = 30;
inline constexpr std::array<quint32, 9> Residue{1, 7, 11, 13, 17, 19, 23, 29, 31};
// The sieving primes start at 19: the multiples of 7, 11, 13 and 17 come from a copied pattern.
inline constexpr quint64 FirstSievingPrime = 19;

// Value of bit i of a 64-bit word taken from 8 consecutive bytes, relative to 30 * its first byte.
inline constexpr std::array<quint32, 64> BitValue = [] {
    std::array<quint32, 64> values{};
    for (quint32 i = 0; i < 64; ++i)
        values[i] = 30 * (i / 8) + Residue[i % 8];
    return values;
}();

// Multiples of 7, 11, 13 and 17 repeat every 7 * 11 * 13 * 17 bytes.
inline constexpr std::size_t PatternPeriod = 7 * 11 * 13 * 17;

// Fills `bytes`, standing for the numbers from 30 * firstByte on, with every bit set but those of
// the multiples of 7, 11, 13 and 17: a copy of the pattern's period, which the compiler builds.
void CopyPattern(std::span<quint8> bytes, quint64 firstByte);

// Sieves bytes[0 .. size) standing for the numbers from 30 * firstByte on, with `sievingPrimes`
// (ascending, from FirstSievingPrime, every prime up to the square root of the chunk's last
// number). 8 bytes past the end are set to zero, so the chunk may be read a word at a time; bytes
// must hold them. Numbers below 2^16 must not be in the chunk: the pattern would remove 7 to 17.
// Returns false, the chunk unfinished, once `quit` is raised (looked at once per segment).
bool Sieve(std::span<const quint32> sievingPrimes,
           quint64 firstByte,
           std::span<quint8> bytes,
           const std::atomic<bool>& quit);

// Crosses off, in the whole chunk, the multiples p*q (q >= p, prime to 30) of one sieving prime
// (p >= FirstSievingPrime, p < 2^32): for the large ones, placed anew for each chunk rather than
// kept from segment to segment.
void CrossOffOnce(quint64 p, quint64 firstByte, std::span<quint8> bytes);

// The largest number byte `byte` stands for, or 2^64 - 1 where it stands for numbers beyond.
quint64 LastNumberOf(quint64 byte);

// Clears the bits of the chunk's numbers below `from` and above `upTo`.
void ClearOutside(std::span<quint8> bytes, quint64 firstByte, quint64 from, quint64 upTo);

} // namespace SieveChunk
