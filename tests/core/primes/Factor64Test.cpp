// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/Factor64.h"
#include "primes/core/PollardBrent.h"
#include "primes/core/PrimalityTest64.h"

#include "support/RowName.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Checks primality and factoring over the whole range of quint64. IsPrime64 is tried on primes and
// on composites that fool weaker tests, PollardBrentDivisor must split a product of two large
// primes, and Factor64, made with a PrimeTable, must give the full list of factors in rising
// order. A table of chosen numbers comes first, then a sample file whose lines hold a number, a
// colon and its factors. The constants sit near the limits where 64-bit products come close to
// wrapping.
constexpr quint64 Max64 = std::numeric_limits<quint64>::max();
constexpr quint64 LargestPrime64 = 18'446'744'073'709'551'557u;
// Primes near 2^32 (below, below, above) and a prime whose cube is near 2^64.
constexpr quint64 P1 = 4'294'967'279u;
// This is 2^32 - 5, the largest prime below 2^32, so its square still fits in 64 bits. The square
// of P3, which is 2^32 + 15, would wrap.
constexpr quint64 P2 = 4'294'967'291u;
constexpr quint64 P3 = 4'294'967'311u;
// The cube root of 2^64 is about 2 642 245.9, so the cube of this prime still fits.
constexpr quint64 C = 2'642'239u;

struct PrimalityRow {
    const char* name;
    quint64 n;
    bool prime;
};

class Primality64 : public ::testing::TestWithParam<PrimalityRow> {};

TEST_P(Primality64, IsExact)
{
    EXPECT_EQ(IsPrime64(GetParam().n), GetParam().prime);
}

// 41 squared has no factor up to 37, so dividing by the small primes does not reveal it. A
// Carmichael number such as 561 = 3 x 11 x 17 passes Fermat's test for every base that shares no
// factor with it. A strong pseudoprime passes the Miller-Rabin test for the bases named, as 2047 =
// 23 x 89 does for base 2, so a test cut down to too few bases would call some of these rows
// prime.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    Primality64,
    ::testing::Values(PrimalityRow{"Zero", 0, false},
                      PrimalityRow{"One", 1, false},
                      PrimalityRow{"Two", 2, true},
                      PrimalityRow{"ThirtySeven", 37, true},
                      PrimalityRow{"FortyOneSquared", 41 * 41, false},
                      PrimalityRow{"LargestPrime", LargestPrime64, true},
                      PrimalityRow{"Largest", Max64, false},
                      PrimalityRow{"LargestPrimeMinusTwo", LargestPrime64 - 2, false},
                      PrimalityRow{"PrimeBelow2To32", P2, true},
                      PrimalityRow{"PrimeAbove2To32", P3, true},
                      PrimalityRow{"Mersenne61", (quint64{1} << 61) - 1, true},
                      PrimalityRow{"Carmichael561", 561, false},
                      PrimalityRow{"CarmichaelLarge", 7'156'857'700'403'137'441u, false},
                      // Strong pseudoprimes to base 2, to bases 2 and 3, ..., to bases 2 to 23.
                      PrimalityRow{"StrongPseudoprimeBase2", 2047, false},
                      PrimalityRow{"StrongPseudoprimeBases2To3", 1'373'653, false},
                      PrimalityRow{"StrongPseudoprimeBases2To5", 25'326'001, false},
                      PrimalityRow{"StrongPseudoprimeBases2To7", 3'215'031'751u, false},
                      // The least strong pseudoprime to the bases 2, 7 and 61 together.
                      PrimalityRow{"StrongPseudoprimeBases2And7And61", 4'759'123'141u, false},
                      PrimalityRow{"StrongPseudoprimeBases2To11", 2'152'302'898'747u, false},
                      PrimalityRow{"StrongPseudoprimeBases2To13", 3'474'749'660'383u, false},
                      PrimalityRow{"StrongPseudoprimeBases2To17", 341'550'071'728'321u, false},
                      PrimalityRow{"StrongPseudoprimeBases2To23", 3'825'123'056'546'413'051u, false},
                      PrimalityRow{"SquareOfLargePrime", P2* P2, false}),
    RowName());

struct Factor64Row {
    const char* name;
    quint64 n;
    std::vector<quint64> factors;
};

class Factor64Table : public ::testing::TestWithParam<Factor64Row> {};

TEST_P(Factor64Table, FactorsExactly)
{
    PrimeTable table;
    const Factor64 factor(table);
    std::vector<quint64> factors{99}; // cleared first
    factor.Factors(GetParam().n, factors);
    EXPECT_EQ(factors, GetParam().factors);
}

// 4093 and 4099 are neighbouring primes, so these rows stand on both sides of the end of trial
// division. 2^63 gives 63 factors, the longest list a 64-bit number can have. Zero and one give
// themselves, as with DecompPremCalc, and the squares and the cube check that a repeated large
// prime is listed as often as it occurs.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    Factor64Table,
    ::testing::Values(
        Factor64Row{"Zero", 0, {0}},
        Factor64Row{"One", 1, {1}},
        Factor64Row{"Two", 2, {2}},
        Factor64Row{"PowerOfTwo", quint64{1} << 63, std::vector<quint64>(63, 2)},
        Factor64Row{"SmallComposite", 360, {2, 2, 2, 3, 3, 5}},
        Factor64Row{"LastTrialPrimeSquared", 4093 * 4093, {4093, 4093}},
        Factor64Row{"FirstPrimeBeyondTrial", 4099, {4099}},
        Factor64Row{"TwoPrimesBeyondTrial", quint64{4099} * 4111, {4099, 4111}},
        Factor64Row{"LargestPrime", LargestPrime64, {LargestPrime64}},
        Factor64Row{"Largest", Max64, {3, 5, 17, 257, 641, 65537, 6'700'417}},
        Factor64Row{"TwoPrimesNear2To32", P1* P2, {P1, P2}},
        Factor64Row{"SquareNear2To32", P2* P2, {P2, P2}},
        Factor64Row{"CubeOfPrime", C* C* C, {C, C, C}},
        Factor64Row{
            "Carmichael", 7'156'857'700'403'137'441u, {11, 13, 17, 19, 29, 37, 41, 43, 61, 97, 109, 127}},
        Factor64Row{"StrongPseudoprime", 3'825'123'056'546'413'051u, {149'491, 747'451, 34'233'211}}),
    RowName());

TEST(PollardBrent, SplitsAProductOfTwoPrimesNear2To32)
{
    const quint64 n = P1 * P2; // above 2^63: the edge case of the Montgomery reduction
    const quint64 d = PollardBrentDivisor(n);
    // Either prime will do, since a caller gets the other by division; 1 or n itself would mean
    // that nothing was split.
    EXPECT_TRUE(d == P1 || d == P2) << d;
}

// GNU factor's answers on a few hundred numbers of every kind, written once and committed.
TEST(Factor64Sample, AgreesWithGnuFactor)
{
    QFile file(QStringLiteral(MARVO_FACTEURS_SAMPLE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    PrimeTable table;
    const Factor64 factor(table);
    // One vector serves for the whole file, which works because Factors replaces the old contents.
    std::vector<quint64> factors;
    int count = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype colon = line.indexOf(':');
        // A line without a colon gives -1 and one that begins with a colon has no number before
        // it. Both end the test here instead of being compared as some other number.
        ASSERT_GT(colon, 0) << line.toStdString();
        const quint64 n = line.left(colon).toULongLong();
        std::vector<quint64> expected;
        // For "12: 2 2 3" the part after the colon begins with a space, so the first word is
        // empty. It is skipped, or it would be read as a factor 0.
        for (const QByteArray& word : line.mid(colon + 1).split(' '))
            if (!word.isEmpty())
                expected.push_back(word.toULongLong());
        factor.Factors(n, factors);
        EXPECT_EQ(factors, expected) << n;
        ++count;
    }
    // A file that is empty or cut short would pass the loop with little or nothing compared; the
    // count makes that a failure.
    EXPECT_GE(count, 300);
}

} // namespace
