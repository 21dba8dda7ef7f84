// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <bit>
#include <cstring>

// The figures of a primes file's field read eight at a time, the way the reader takes the usual
// fields: a byte-by-byte loop would leave the reader far below the speed of the memory. Inline:
// the reader's loop calls it for every field.
namespace PrimesFileFigures {

namespace Detail {

static_assert(std::endian::native == std::endian::little, "the figures are read as little-endian words");

// Eight bytes read at once, the first one lowest.
inline quint64 Load8(const char* p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

constexpr quint64 EachByte(quint8 b)
{
    return quint64{b} * 0x0101010101010101ULL;
}

// Bit 7 of every byte of `word` (each byte minus '0') that is not a figure. A borrow or a carry
// only ever spoils the bytes after the first such byte, which are not looked at.
inline quint64 NotFigures(quint64 word)
{
    return (word | (word + EachByte(0x76))) & EachByte(0x80);
}

// The number written by 8 figures (each byte minus '0', the first figure lowest).
inline quint64 EightFigures(quint64 word)
{
    word = word * 10 + (word >> 8);
    return ((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
            ((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
           32;
}

// The number written by the first `count` figures of `word` (1 <= count <= 8).
inline quint64 LeadingFigures(quint64 word, int count)
{
    return EightFigures(word << (64 - 8 * count));
}

inline constexpr std::array<quint64, 9> Powers{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

} // namespace Detail

// Reads the decimal figures at p, where 16 bytes may be read and the first is a figure; returns
// how many figures there are (16 for 16 or more), and their value when fewer than 16.
inline int Read(const char* p, quint64& value)
{
    using namespace Detail;
    const quint64 low = Load8(p) - EachByte('0');
    if (const quint64 stop = NotFigures(low); stop != 0) {
        const int count = __builtin_ctzll(stop) / 8;
        value = LeadingFigures(low, count);
        return count;
    }
    const quint64 high = Load8(p + 8) - EachByte('0');
    const quint64 stop = NotFigures(high);
    if (stop == 0)
        return 16;
    const int count = __builtin_ctzll(stop) / 8;
    value = EightFigures(low);
    if (count > 0)
        value = value * Powers[count] + LeadingFigures(high, count);
    return 8 + count;
}

// Reads a field taken to have exactly `Length` figures at p, where 16 bytes may be read: true, with
// the value, when the first is 1 to 9 and all `Length` are figures (what follows is not looked at).
// With the length known beforehand, the reading needs no search for the field's end.
template <int Length> inline bool ReadExactly(const char* p, quint64& value)
{
    using namespace Detail;
    static_assert(Length >= 1 && Length <= 15);
    const quint64 low = Load8(p) - EachByte('0');
    if (const auto first = static_cast<quint8>(low); first == 0 || first > 9) // from '1' to '9'
        return false;
    if constexpr (Length < 8) {
        if ((NotFigures(low) & ((quint64{1} << (8 * Length)) - 1)) != 0)
            return false;
        value = LeadingFigures(low, Length);
    } else if constexpr (Length == 8) {
        if (NotFigures(low) != 0)
            return false;
        value = EightFigures(low);
    } else {
        const quint64 high = Load8(p + 8) - EachByte('0');
        if ((NotFigures(low) | (NotFigures(high) & ((quint64{1} << (8 * (Length - 8))) - 1))) != 0)
            return false;
        value = EightFigures(low) * Powers[Length - 8] + LeadingFigures(high, Length - 8);
    }
    return true;
}

// The same for a length known only at run time (1 to 15): the reader's fields keep one length for
// millions of values, so the choice costs nothing once predicted.
inline bool ReadExactly(int length, const char* p, quint64& value)
{
    switch (length) {
    case 1:
        return ReadExactly<1>(p, value);
    case 2:
        return ReadExactly<2>(p, value);
    case 3:
        return ReadExactly<3>(p, value);
    case 4:
        return ReadExactly<4>(p, value);
    case 5:
        return ReadExactly<5>(p, value);
    case 6:
        return ReadExactly<6>(p, value);
    case 7:
        return ReadExactly<7>(p, value);
    case 8:
        return ReadExactly<8>(p, value);
    case 9:
        return ReadExactly<9>(p, value);
    case 10:
        return ReadExactly<10>(p, value);
    case 11:
        return ReadExactly<11>(p, value);
    case 12:
        return ReadExactly<12>(p, value);
    case 13:
        return ReadExactly<13>(p, value);
    case 14:
        return ReadExactly<14>(p, value);
    case 15:
        return ReadExactly<15>(p, value);
    default:
        return false;
    }
}

} // namespace PrimesFileFigures
