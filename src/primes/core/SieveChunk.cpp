// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/SieveChunk.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace SieveChunk {

namespace {

// Crossing off goes segment by segment: small enough for the level-1 data cache while the sieving
// primes are small; longer as they grow, so that each prime still crosses off several multiples a
// segment (a visit costs more than a multiple), within the level-2 cache.
constexpr std::size_t MinSegmentBytes = 32 * 1024;
constexpr std::size_t MaxSegmentBytes = 512 * 1024;

std::size_t SegmentBytesFor(quint64 largestSievingPrime)
{
    const quint64 bytes = largestSievingPrime / NumbersPerByte * 32;
    return static_cast<std::size_t>(std::clamp<quint64>(bytes, MinSegmentBytes, MaxSegmentBytes) / 64 * 64);
}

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

struct SievingPrime {
    quint32 prime;
    quint32 next; // byte of the next multiple, from the current segment's start
    quint8 cls;
    quint8 wheel;
};

constexpr std::array<quint8, 30> BitOfResidue = [] {
    std::array<quint8, 30> bits{};
    for (quint32 r = 0; r < 30; ++r)
        bits[r] = static_cast<quint8>(BitOf(r) & 7);
    return bits;
}();

// For each residue modulo 30, how far the next residue prime to 30 lies (0 for those).
constexpr std::array<quint8, 30> ToCoprime = [] {
    std::array<quint8, 30> steps{};
    for (quint32 r = 0; r < 30; ++r)
        while (BitOf((r + steps[r]) % 30) < 0)
            ++steps[r];
    return steps;
}();

// The first multiple p*q >= max(p*p, 30*firstByte) with q prime to 30, placed in the segment.
// Near 2^64 that multiple may lie beyond 64 bits: a place past 32 bits of bytes is one that no
// chunk reaches.
SievingPrime Place(quint64 p, quint64 firstByte)
{
    const quint64 from = std::max(p * p, NumbersPerByte * firstByte);
    quint64 q = std::max(p, from / p + quint64(from % p != 0));
    q += ToCoprime[q % 30];
    quint64 multiple = 0;
    const bool beyond = __builtin_mul_overflow(p, q, &multiple);
    const quint64 byte = multiple / NumbersPerByte - firstByte;
    SievingPrime sp{};
    sp.prime = static_cast<quint32>(p);
    sp.next = beyond ? std::numeric_limits<quint32>::max()
                     : static_cast<quint32>(std::min<quint64>(byte, std::numeric_limits<quint32>::max()));
    sp.cls = BitOfResidue[p % 30];
    sp.wheel = BitOfResidue[q % 30];
    return sp;
}

// One class at a time, so that the eight masks and the parts of the offsets are constants and the
// loop keeps everything else in registers.
template <int Class> void CrossOffClass(quint8* segment, quint32 length, SievingPrime& sp)
{
    constexpr WheelClass wc = Wheel[Class];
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
        if (length > o7) {
            const quint32 end = length - o7;
            for (; i < end; i += p) {
                quint8* s = segment + i;
                s[0] &= wc.clear[0];
                s[o1] &= wc.clear[1];
                s[o2] &= wc.clear[2];
                s[o3] &= wc.clear[3];
                s[o4] &= wc.clear[4];
                s[o5] &= wc.clear[5];
                s[o6] &= wc.clear[6];
                s[o7] &= wc.clear[7];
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

template <std::size_t... Class> constexpr auto CrossOffByClass(std::index_sequence<Class...>)
{
    return std::array{&CrossOffClass<int(Class)>...};
}

void CrossOff(quint8* segment, quint32 length, SievingPrime& sp)
{
    static constexpr auto ByClass = CrossOffByClass(std::make_index_sequence<8>{});
    ByClass[sp.cls](segment, length, sp);
}

// The pattern's period, built at compile time: each prime's own period of p bytes (30 is prime to
// p, so byte b's multiples of p depend on b mod p alone), then their AND over the whole period.
template <quint32 P> constexpr std::array<quint8, P> SmallPrimePeriod()
{
    std::array<quint8, P> bytes{};
    for (quint32 b = 0; b < P; ++b) {
        bytes[b] = 0xFF;
        for (int k = 0; k < 8; ++k)
            if ((30 * b + Residue[k]) % P == 0)
                bytes[b] &= static_cast<quint8>(~(1u << k));
    }
    return bytes;
}

constexpr std::array<quint8, PatternPeriod> MakePatternPeriod()
{
    constexpr auto of7 = SmallPrimePeriod<7>();
    constexpr auto of11 = SmallPrimePeriod<11>();
    constexpr auto of13 = SmallPrimePeriod<13>();
    constexpr auto of17 = SmallPrimePeriod<17>();
    std::array<quint8, PatternPeriod> bytes{};
    for (std::size_t b = 0; b < PatternPeriod; ++b)
        bytes[b] = of7[b % 7] & of11[b % 11] & of13[b % 13] & of17[b % 17];
    return bytes;
}

constexpr std::array<quint8, PatternPeriod> PatternOnePeriod = MakePatternPeriod();

} // namespace

void CopyPattern(std::span<quint8> bytes, quint64 firstByte)
{
    std::size_t at = static_cast<std::size_t>(firstByte % PatternPeriod);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t piece = std::min(bytes.size() - done, PatternPeriod - at);
        std::memcpy(bytes.data() + done, PatternOnePeriod.data() + at, piece);
        done += piece;
        at = 0;
    }
}

bool Sieve(std::span<const quint32> sievingPrimes,
           quint64 firstByte,
           std::span<quint8> bytes,
           const std::atomic<bool>& quit)
{
    const std::size_t size = bytes.size() - 8;
    std::vector<SievingPrime> sieving;
    std::size_t nextPrime = 0;
    const std::size_t segmentBytes = SegmentBytesFor(sievingPrimes.empty() ? 0 : sievingPrimes.back());
    for (std::size_t start = 0; start < size; start += segmentBytes) {
        if (quit.load(std::memory_order_relaxed))
            return false;
        const auto length = static_cast<quint32>(std::min(segmentBytes, size - start));
        const quint64 segmentByte = firstByte + start;
        const quint64 highest = LastNumberOf(segmentByte + length - 1);
        quint8* const segment = bytes.data() + start;
        CopyPattern({segment, length}, segmentByte);
        // Primes join as the segments reach their squares; placed once, they move from segment to
        // segment by themselves.
        while (nextPrime < sievingPrimes.size()) {
            const quint64 p = sievingPrimes[nextPrime];
            if (p * p > highest)
                break;
            sieving.push_back(Place(p, segmentByte));
            ++nextPrime;
        }
        for (SievingPrime& sp : sieving)
            CrossOff(segment, length, sp);
    }
    std::memset(bytes.data() + size, 0, 8);
    return true;
}

void CrossOffOnce(quint64 p, quint64 firstByte, std::span<quint8> bytes)
{
    SievingPrime sp = Place(p, firstByte);
    if (sp.next < bytes.size())
        CrossOff(bytes.data(), static_cast<quint32>(bytes.size()), sp);
}

quint64 LastNumberOf(quint64 byte)
{
    constexpr quint64 Max = std::numeric_limits<quint64>::max();
    return byte >= Max / NumbersPerByte ? Max : NumbersPerByte * byte + NumbersPerByte - 1;
}

// The last byte stands for numbers past 2^64 - 1 too (30b + 17 on): the bounds are compared with
// a byte's offsets, which never wrap.
void ClearOutside(std::span<quint8> bytes, quint64 firstByte, quint64 from, quint64 upTo)
{
    if (bytes.empty())
        return;
    const quint64 firstBase = NumbersPerByte * firstByte;
    const quint64 lastBase = NumbersPerByte * (firstByte + bytes.size() - 1);
    for (int k = 0; k < 8; ++k) {
        if (firstBase < from && Residue[k] < from - firstBase)
            bytes.front() &= static_cast<quint8>(~(1u << k));
        if (lastBase > upTo || Residue[k] > upTo - lastBase)
            bytes.back() &= static_cast<quint8>(~(1u << k));
    }
}

} // namespace SieveChunk
