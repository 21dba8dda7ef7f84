// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/LargePrimes.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

// Counts beyond the table's reach, with values from the counting literature (pi(10^k)).
struct PiRow {
    // Goes into the test's name through RowName, so it has to be unique in the table and made of
    // letters, figures or underscores.
    const char* name;
    const char* n;
    const char* pi;
};

class LargePrimesPi : public ::testing::TestWithParam<PiRow> {};

TEST_P(LargePrimesPi, CountsThroughTheStringInterface)
{
    // Number and count both travel as text, which lets the same call serve numbers past 64 bits.
    // For "10" the primes are 2, 3, 5 and 7, so the answer is "4".
    EXPECT_EQ(LargePrimes::Pi(QString::fromLatin1(GetParam().n)), QString::fromLatin1(GetParam().pi));
}

INSTANTIATE_TEST_SUITE_P(PowersOfTen,
                         LargePrimesPi,
                         ::testing::Values(PiRow{"TenToThe1", "10", "4"},
                                           PiRow{"TenToThe12", "1000000000000", "37607912018"},
                                           PiRow{"TenToThe14", "100000000000000", "3204941750802"}),
                         RowName());

// The bound itself is included: 101 gives 101, whereas 2^64 gives 2^64 - 59.
struct LargestRow {
    const char* name;
    const char* n;
    const char* largest;
};

class LargePrimesLargest : public ::testing::TestWithParam<LargestRow> {};

TEST_P(LargePrimesLargest, FindsTheLargestPrimeAtMost)
{
    EXPECT_EQ(LargePrimes::LargestPrimeAtMost(QString::fromLatin1(GetParam().n)),
              QString::fromLatin1(GetParam().largest));
}

// The last two rows lie past 64 bits: the answers are 10^20 - 11 and 10^31 - 27.
INSTANTIATE_TEST_SUITE_P(
    Below,
    LargePrimesLargest,
    ::testing::Values(
        LargestRow{"Two", "2", "2"},
        LargestRow{"PrimeItself", "101", "101"},
        LargestRow{"Below2To64", "18446744073709551616", "18446744073709551557"},
        LargestRow{"Below10To20", "100000000000000000000", "99999999999999999989"},
        LargestRow{"Below10To31", "10000000000000000000000000000000", "9999999999999999999999999999973"}),
    RowName());

TEST(LargePrimes, ReachIsTheLibrarys)
{
    // The reach is 10^31 and belongs to the range: that number is accepted and the next one is
    // not.
    EXPECT_EQ(LargePrimes::CountReach(), QStringLiteral("10000000000000000000000000000000"));
    EXPECT_TRUE(LargePrimes::WithinCountReach(QStringLiteral("10000000000000000000000000000000")));
    EXPECT_FALSE(LargePrimes::WithinCountReach(QStringLiteral("10000000000000000000000000000001")));
    // Past the reach Pi gives nothing, so callers must be ready for an empty optional and not
    // expect a number.
    EXPECT_EQ(LargePrimes::Pi(QStringLiteral("10000000000000000000000000000001")), std::nullopt);
}

TEST(LargePrimes, PrimalityAndSuccessor)
{
    EXPECT_TRUE(LargePrimes::IsPrime(QStringLiteral("18446744073709551629"))); // the first prime past 2^64
    EXPECT_FALSE(
        LargePrimes::IsPrime(QStringLiteral("18446744073709551617"))); // 2^64 + 1 = 274177 x 67280421310721
    // Next adds one and does not look for a prime: 10^20 is even. Twenty nines make the carry run
    // through every figure and lengthen the text by one.
    EXPECT_EQ(LargePrimes::Next(QStringLiteral("99999999999999999999")),
              QStringLiteral("100000000000000000000"));
}

} // namespace
