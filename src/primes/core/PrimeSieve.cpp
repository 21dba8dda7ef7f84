// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimeTableWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One byte holds the 30 numbers 30b .. 30b + 29; bit k stands for 30b + Residue[k], the numbers
// prime to 2, 3 and 5.
constexpr std::array<quint32, 9> Residue{1, 7, 11, 13, 17, 19, 23, 29, 31};

// Numbers up to this bound come from a small sieve done once; the segmented sieve starts above
// it, so that its pre-sieved pattern never meets a prime it would wrongly remove.
constexpr quint32 SmallBound = 1u << 16;

// Segment length in bytes (30 numbers a byte): fits the level-1 data cache.
constexpr std::size_t SegmentBytes = 32 * 1024;

// Multiples of 7, 11, 13 and 17 repeat every 7 * 11 * 13 * 17 bytes; the pattern is stored one
// segment longer so a segment is filled with a single copy.
constexpr std::size_t PatternPeriod = 7 * 11 * 13 * 17;
constexpr std::size_t FirstSievingIndex = 7; // the table's index of 19

constexpr int BitOf(quint32 residue)
{
    for (int k = 0; k < 8; ++k)
        if (Residue[k] == residue)
            return k;
    return -1;
}

// For a sieving prime p = 30a + r (class c, the bit of r) and a multiplier q = 30t + Residue[w]:
// the product's byte is a*q + r*t + (r*Residue[w]) / 30 and its bit is that of (r*Residue[w]) % 30.
struct WheelClass {
    std::array<quint8, 8> clear;  // AND mask clearing the product's bit, by w
    std::array<quint32, 8> carry; // (r*Residue[w+1]) / 30 - (r*Residue[w]) / 30
    std::array<quint32, 8> part;  // (r*Residue[w]) / 30
};

constexpr std::array<WheelClass, 8> MakeWheel()
{
    std::array<WheelClass, 8> wheel{};
    for (int c = 0; c < 8; ++c) {
        const quint32 r = Residue[c];
        for (int w = 0; w < 8; ++w) {
            wheel[c].clear[w] = static_cast<quint8>(~(1u << BitOf((r * Residue[w]) % 30)));
            wheel[c].carry[w] = (r * Residue[w + 1]) / 30 - (r * Residue[w]) / 30;
            wheel[c].part[w] = (r * Residue[w]) / 30;
        }
    }
    return wheel;
}

constexpr std::array<WheelClass, 8> Wheel = MakeWheel();
constexpr std::array<quint32, 8> Step{6, 4, 2, 4, 2, 4, 6, 2};

// Value of bit i of a 64-bit word taken from 8 consecutive bytes, relative to 30 * first byte.
constexpr std::array<quint32, 64> MakeBitValues()
{
    std::array<quint32, 64> values{};
    for (quint32 i = 0; i < 64; ++i)
        values[i] = 30 * (i / 8) + Residue[i % 8];
    return values;
}
constexpr std::array<quint32, 64> BitValue = MakeBitValues();

const std::vector<quint64>& SmallPrimes()
{
    static const std::vector<quint64> primes = [] {
        std::vector<bool> composite(SmallBound + 1, false);
        std::vector<quint64> out;
        for (quint32 i = 2; i <= SmallBound; ++i) {
            if (composite[i])
                continue;
            out.push_back(i);
            for (quint64 m = quint64{i} * i; m <= SmallBound; m += i)
                composite[m] = true;
        }
        return out;
    }();
    return primes;
}

const std::vector<quint8>& Pattern()
{
    static const std::vector<quint8> pattern = [] {
        std::vector<quint8> bytes(PatternPeriod + SegmentBytes, 0xFF);
        for (quint32 p : {7u, 11u, 13u, 17u}) {
            for (std::size_t b = 0; b < bytes.size(); ++b)
                for (int k = 0; k < 8; ++k)
                    if ((30 * (b % PatternPeriod) + Residue[k]) % p == 0)
                        bytes[b] &= static_cast<quint8>(~(1u << k));
        }
        return bytes;
    }();
    return pattern;
}

struct SievingPrime {
    quint32 prime;
    quint32 next; // byte of the next multiple, from the current segment's start
    quint8 cls;
    quint8 wheel;
};

// The first multiple p*q >= max(p*p, 30*firstByte) with q prime to 30, placed in the segment.
SievingPrime Place(quint64 p, quint64 firstByte)
{
    const quint64 from = std::max(p * p, 30 * firstByte);
    quint64 q = std::max(p, (from + p - 1) / p);
    while (BitOf(static_cast<quint32>(q % 30)) < 0)
        ++q;
    SievingPrime sp{};
    sp.prime = static_cast<quint32>(p);
    sp.next = static_cast<quint32>(p * q / 30 - firstByte);
    sp.cls = static_cast<quint8>(BitOf(static_cast<quint32>(p % 30)));
    sp.wheel = static_cast<quint8>(BitOf(static_cast<quint32>(q % 30)));
    return sp;
}

void CrossOff(quint8* segment, quint32 length, SievingPrime& sp)
{
    const WheelClass& wc = Wheel[sp.cls];
    const quint32 p = sp.prime;
    const quint32 a = p / 30;
    quint32 i = sp.next;
    quint32 w = sp.wheel;
    while (w != 0 && i < length) {
        segment[i] &= wc.clear[w];
        i += a * Step[w] + wc.carry[w];
        w = (w + 1) & 7;
    }
    if (w == 0) {
        // Whole turns of the wheel: eight multiples at fixed offsets, then p bytes further.
        const quint32 o1 = a * 6 + wc.part[1], o2 = a * 10 + wc.part[2], o3 = a * 12 + wc.part[3];
        const quint32 o4 = a * 16 + wc.part[4], o5 = a * 18 + wc.part[5], o6 = a * 22 + wc.part[6];
        const quint32 o7 = a * 28 + wc.part[7];
        const quint8 m0 = wc.clear[0], m1 = wc.clear[1], m2 = wc.clear[2], m3 = wc.clear[3];
        const quint8 m4 = wc.clear[4], m5 = wc.clear[5], m6 = wc.clear[6], m7 = wc.clear[7];
        if (length > o7) {
            const quint32 end = length - o7;
            for (; i < end; i += p) {
                quint8* s = segment + i;
                s[0] &= m0;
                s[o1] &= m1;
                s[o2] &= m2;
                s[o3] &= m3;
                s[o4] &= m4;
                s[o5] &= m5;
                s[o6] &= m6;
                s[o7] &= m7;
            }
        }
        while (i < length) {
            segment[i] &= wc.clear[w];
            i += a * Step[w] + wc.carry[w];
            w = (w + 1) & 7;
        }
    }
    sp.next = i - length;
    sp.wheel = static_cast<quint8>(w);
}

// Appends `block` after asking `accept`; returns how the extension goes on.
SieveEnd Deliver(PrimeTableWriter& writer, std::span<const quint64> block, const SieveAccept& accept)
{
    const std::size_t wanted = accept ? std::min(accept(block), block.size()) : block.size();
    if (writer.Append(block.first(wanted)) < wanted)
        return SieveEnd::MemoryFull;
    return wanted < block.size() ? SieveEnd::Rejected : SieveEnd::Completed;
}

} // namespace

quint64 PrimeCountAbove(quint64 x)
{
    if (x < 17)
        return 7;
    const double logX = std::log(double(x));
    return static_cast<quint64>(double(x) / logX * (1 + 1.2762 / logX)) + 1;
}

quint64 IntegerSqrt(quint64 n)
{
    auto r = static_cast<quint64>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && (r > n / r))
        --r;
    while ((r + 1) <= n / (r + 1))
        ++r;
    return r;
}

SieveEnd SieveExtend(PrimeTable& table, quint64 upTo, const CalcStop* stop, const SieveAccept& accept)
{
    upTo = std::min(upTo, PrimeTable::MaxValue);
    if (upTo <= table.last())
        return SieveEnd::Completed;
    if (stop != nullptr && stop->Requested())
        return SieveEnd::Stopped;
    PrimeTableWriter writer(table);
    writer.Reserve(PrimeCountAbove(upTo));

    if (table.last() < SmallBound) {
        const auto& small = SmallPrimes();
        const auto from = std::upper_bound(small.begin(), small.end(), table.last());
        const auto to = std::upper_bound(from, small.end(), upTo);
        const SieveEnd end = Deliver(writer, std::span<const quint64>(from, to), accept);
        if (end != SieveEnd::Completed || upTo <= SmallBound)
            return end;
    }

    const quint64 start = table.last() + 1;
    const quint64 lastByte = upTo / 30;
    const std::vector<quint8>& pattern = Pattern();
    std::vector<quint8> segment(
        static_cast<std::size_t>(std::min<quint64>(SegmentBytes, lastByte + 1 - start / 30) + 8));
    // Primes go to the table in small blocks that stay in the cache.
    constexpr std::size_t BlockSize = 4096;
    std::array<quint64, BlockSize + 64> block;
    std::vector<SievingPrime> sieving;
    quint64 nextIndex = FirstSievingIndex;

    for (quint64 firstByte = start / 30; firstByte <= lastByte;) {
        if (stop != nullptr && stop->Requested())
            return SieveEnd::Stopped;
        const auto length = static_cast<quint32>(std::min<quint64>(SegmentBytes, lastByte + 1 - firstByte));
        const quint64 highest = 30 * (firstByte + length) - 1;
        std::memcpy(segment.data(), pattern.data() + firstByte % PatternPeriod, length);
        std::memset(segment.data() + length, 0, 8);

        // The table already holds every prime up to the segment's square root: the segment starts
        // above 2^16, where a segment is far shorter than the numbers themselves.
        while (nextIndex < table.size()) {
            const quint64 p = table[nextIndex];
            if (p * p > highest)
                break;
            sieving.push_back(Place(p, firstByte));
            ++nextIndex;
        }
        for (SievingPrime& sp : sieving)
            CrossOff(segment.data(), length, sp);

        // Numbers below the start or above the limit share the edge bytes.
        for (int k = 0; k < 8; ++k) {
            if (30 * firstByte + Residue[k] < start)
                segment[0] &= static_cast<quint8>(~(1u << k));
            if (30 * lastByte + Residue[k] > upTo && firstByte + length - 1 == lastByte)
                segment[length - 1] &= static_cast<quint8>(~(1u << k));
        }

        const quint64 base = 30 * firstByte;
        std::size_t filled = 0;
        for (quint32 i = 0; i < length; i += 8) {
            quint64 word;
            std::memcpy(&word, segment.data() + i, 8);
            const quint64 wordBase = base + 30 * quint64{i};
            while (word != 0) {
                block[filled++] = wordBase + BitValue[static_cast<std::size_t>(__builtin_ctzll(word))];
                word &= word - 1;
            }
            if (filled >= BlockSize || i + 8 >= length) {
                const SieveEnd end = Deliver(writer, std::span<const quint64>(block.data(), filled), accept);
                if (end != SieveEnd::Completed)
                    return end;
                filled = 0;
            }
        }
        firstByte += length;
        if (stop != nullptr && stop->found != nullptr)
            stop->found->store(table.size(), std::memory_order_relaxed);
        if (stop != nullptr && stop->reached != nullptr)
            stop->reached->store(std::min(highest, upTo), std::memory_order_relaxed);
    }
    return SieveEnd::Completed;
}
