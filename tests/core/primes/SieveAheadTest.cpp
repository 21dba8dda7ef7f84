// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferencePrimes.h"

#include "primes/core/PrimeSieve.h"
#include "primes/core/SieveAhead.h"
#include "primes/core/SieveChunk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<quint32> SievingPrimesUpTo(quint64 root)
{
    std::vector<quint32> primes;
    for (const quint64 p : ReferencePrimes::UpTo(root))
        if (p >= SieveChunk::FirstSievingPrime)
            primes.push_back(static_cast<quint32>(p));
    return primes;
}

// The primes of every chunk, in order, as whole values.
std::vector<quint64> PrimesOf(SieveAhead& ahead)
{
    std::vector<quint64> primes;
    for (SieveAhead::Chunk chunk = ahead.Next([] { return true; }); chunk.size != 0;
         chunk = ahead.Next([] { return true; })) {
        if (!chunk.run)
            continue;
        PrimeRun::Walk walk(*chunk.run);
        primes.push_back(walk.value());
        for (std::size_t g = 0; g < chunk.run->halfGaps.size(); ++g) {
            walk.Step(g);
            primes.push_back(walk.value());
        }
        EXPECT_EQ(walk.wide(), chunk.run->wide.data() + chunk.run->wide.size());
    }
    return primes;
}

// The first gap between primes that a byte cannot hold (514, after 304 599 508 537): the run lists
// the prime after it whole, on one thread or on workers, in one chunk or across two.
TEST(SieveAhead, GapTooWideForAByteIsListedWhole)
{
    constexpr quint64 Before = 304'599'508'537;
    constexpr quint64 After = Before + 514;
    const quint64 from = Before - 3'000;
    const quint64 upTo = After + 3'000;
    std::vector<quint64> expected;
    for (quint64 n = from | 1; n <= upTo; n += 2)
        if (ReferencePrimes::IsPrime(n))
            expected.push_back(n);
    ASSERT_NE(std::find(expected.begin(), expected.end(), After), expected.end());
    const std::vector<quint32> sieving = SievingPrimesUpTo(IntegerSqrt(upTo));
    for (const unsigned workers : {0u, 2u}) {
        for (const std::size_t chunkBytes : {std::size_t{1024}, std::size_t{64}}) {
            SieveAhead ahead(sieving, from, upTo, chunkBytes, workers);
            EXPECT_EQ(PrimesOf(ahead), expected) << workers << " " << chunkBytes;
        }
    }
}

} // namespace

namespace {

// The numbers of [from, upTo] with no prime factor up to `bound`, by trial division.
std::vector<quint64> WithoutFactorsUpTo(quint64 bound, quint64 from, quint64 upTo)
{
    const std::vector<quint64> divisors = ReferencePrimes::UpTo(bound);
    std::vector<quint64> numbers;
    for (quint64 n = from;; ++n) {
        if (std::none_of(divisors.begin(), divisors.end(), [n](quint64 d) { return n % d == 0; }))
            numbers.push_back(n);
        if (n == upTo)
            return numbers;
    }
}

// Near 2^64 the sieve's products and bounds pass 64 bits: the last byte stands for numbers beyond
// 2^64 - 1 too, and the next multiple of a sieving prime may lie beyond it. Sieved with the primes
// up to 2^16, the range keeps exactly the numbers without such a factor, on one thread or on
// workers, in one chunk or in many.
TEST(SieveAhead, ExactUpTo2To64)
{
    constexpr quint64 Top = ~quint64{0};
    constexpr quint64 Bound = 1u << 16;
    const quint64 from = Top - 2'000;
    const std::vector<quint64> expected = WithoutFactorsUpTo(Bound, from, Top);
    // The largest prime below 2^64 is among them; the last byte's numbers past 2^64 - 1 never are.
    ASSERT_NE(std::find(expected.begin(), expected.end(), 18'446'744'073'709'551'557u), expected.end());
    for (const unsigned workers : {0u, 2u}) {
        for (const std::size_t chunkBytes : {std::size_t{1024}, std::size_t{64}}) {
            SieveAhead ahead(SievingPrimesUpTo(Bound), from, Top, chunkBytes, workers);
            EXPECT_EQ(PrimesOf(ahead), expected) << workers << " " << chunkBytes;
        }
    }
    EXPECT_EQ(SieveChunk::LastNumberOf(Top / SieveChunk::NumbersPerByte), Top);
    EXPECT_EQ(SieveChunk::LastNumberOf(Top / SieveChunk::NumbersPerByte - 1), Top - 16);
}

// The sieving primes above the kept ones are made again for each chunk from the primes up to
// their own square root: the range's primes come out exact, whatever the chunks.
TEST(SieveAhead, StreamedSievingPrimesGiveTheExactPrimes)
{
    constexpr quint64 Kept = 1u << 16;
    const quint64 from = (quint64{1} << 44) - 1'500;
    const quint64 upTo = (quint64{1} << 44) + 1'500;
    std::vector<quint64> expected;
    for (quint64 n = from | 1; n <= upTo; n += 2)
        if (ReferencePrimes::IsPrime(n))
            expected.push_back(n);
    const StreamedSievingPrimes streamed{Kept, SievingPrimesUpTo(IntegerSqrt(IntegerSqrt(upTo)))};
    for (const unsigned workers : {0u, 2u}) {
        for (const std::size_t chunkBytes : {std::size_t{1024}, std::size_t{64}}) {
            SieveAhead ahead(SievingPrimesUpTo(Kept), from, upTo, chunkBytes, workers, streamed);
            EXPECT_EQ(PrimesOf(ahead), expected) << workers << " " << chunkBytes;
        }
    }
}

} // namespace
