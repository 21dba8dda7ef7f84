// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferencePrimes.h"

#include "primes/core/KnownPrimes.h"
#include "primes/core/PrimalityTest64.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeStretch.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// pi is the number of primes up to and including n, so it rises by one exactly when n is prime.
struct CountRow {
    const char* name;
    quint64 n;
    quint64 pi;
};

class CountTable : public ::testing::TestWithParam<CountRow> {};

TEST_P(CountTable, CountsThePrimesUpToN)
{
    EXPECT_EQ(PrimeCount::Pi(GetParam().n), GetParam().pi);
}

// The rows sit on both sides of a step. 4294967291 and 2^32 have the same count because no prime
// lies between them, and 4294967311 adds one. Likewise 999999999988 counts one less than
// 999999999999, since the prime 999999999989 is left out.
INSTANTIATE_TEST_SUITE_P(
    Values,
    CountTable,
    ::testing::Values(CountRow{"Zero", 0, 0},
                      CountRow{"One", 1, 0},
                      CountRow{"Two", 2, 1},
                      CountRow{"Three", 3, 2},
                      CountRow{"Hundred", 100, 25},
                      CountRow{"LastPrimeBelow2Pow32", 4'294'967'291, 203'280'221},
                      CountRow{"TwoPow32", 4'294'967'296, 203'280'221},
                      CountRow{"FirstPrimeAbove2Pow32", 4'294'967'311, 203'280'222},
                      CountRow{"TenPow10", 10'000'000'000, 455'052'511},
                      CountRow{"LargestLimitOfTheWindow", 999'999'999'999, 37'607'912'018},
                      CountRow{"JustBelowLastPrimeBelow10Pow12", 999'999'999'988, 37'607'912'017},
                      CountRow{"TenPow12", 1'000'000'000'000, 37'607'912'018}),
    RowName());

// The number is kept as text because 10^30 does not fit a quint64; needed is in bytes.
struct RoomRow {
    const char* name;
    const char* figures;
    quint64 needed;
};

class RoomTable : public ::testing::TestWithParam<RoomRow> {};

// The library's tables, from the number's exact cube root: 32 bytes for each unit of it, and 8 MB
// from 10^12 on (below, a count takes a few hundred kilobytes).
TEST_P(RoomTable, BoundsTheLibrarysTablesFromTheExactCubeRoot)
{
    EXPECT_EQ(PrimeCount::RoomToCount(GetParam().figures).needed, GetParam().needed);
}

// 8 x 2^20 = 8388608 bytes, the fixed part added from 10^12 on. The operand is quint64 so that the
// sums built on it below are computed in 64 bits.
constexpr quint64 Base = quint64{8} << 20;

// The cube root is rounded down. 999999999999 has root 9999 and needs 32 x 9999 = 319968 bytes;
// one more gives root 10000 and brings in the fixed part: 8388608 + 320000 = 8708608 bytes. For
// 10^31 the root is 21544346900, and 32 times that is far past 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Values,
    RoomTable,
    ::testing::Values(RoomRow{"Zero", "0", 0},
                      RoomRow{"JustBelowTenPow12", "999999999999", 32 * 9'999},
                      RoomRow{"TenPow12", "1000000000000", Base + 32 * 10'000},
                      RoomRow{"TenPow18", "1000000000000000000", Base + 32 * 1'000'000},
                      RoomRow{"TenPow30", "1000000000000000000000000000000", Base + 32 * 10'000'000'000},
                      // A double rounds 10^30 - 1 up to 10^30 and its root to 10^10: the figures
                      // are read exactly.
                      RoomRow{
                          "JustBelowTenPow30", "999999999999999999999999999999", Base + 32 * 9'999'999'999},
                      RoomRow{"TenPow31", "10000000000000000000000000000000", Base + 32 * 21'544'346'900}),
    RowName());

TEST(RoomToCount, RefusesWhatIsNotAWholeNumber)
{
    // A letter after valid figures must not be ignored, and a sign is refused too; both are
    // reported through fits being false.
    EXPECT_FALSE(PrimeCount::RoomToCount("12a").fits);
    EXPECT_FALSE(PrimeCount::RoomToCount("-8").fits);
}

TEST(RoomToCount, FitsWhenTheRoomHoldsWhatItNeeds)
{
    // 10^31 needs 643 GB; the room is the address space left or the machine's memory.
    const PrimeCount::CountRoom room = PrimeCount::RoomToCount("10000000000000000000000000000000");
    // Whether this number fits depends on the machine running the test, so the check is on the
    // relation between the three fields and not on a fixed answer.
    EXPECT_EQ(room.fits, room.needed <= room.room);
    // About 8.7 MB are needed here, small enough to expect a yes wherever the tests run.
    EXPECT_TRUE(PrimeCount::RoomToCount("1000000000000").fits);
}

// Ranks start at 1: the prime of rank 1 is 2.
struct RankRow {
    const char* name;
    quint64 rank;
    quint64 prime;
};

class RankTable : public ::testing::TestWithParam<RankRow> {};

TEST_P(RankTable, GivesThePrimeOfTheRank)
{
    EXPECT_EQ(PrimeCount::NthPrime(GetParam().rank), GetParam().prime);
}

// NthPrime is the inverse of Pi on primes, and several rows mirror the count table: 4294967311
// counts 203280222 primes up to it, and rank 203280222 gives it back.
INSTANTIATE_TEST_SUITE_P(Values,
                         RankTable,
                         ::testing::Values(RankRow{"First", 1, 2},
                                           RankRow{"Second", 2, 3},
                                           RankRow{"TwentyFifth", 25, 97},
                                           RankRow{"LastBelow2Pow32", 203'280'221, 4'294'967'291},
                                           RankRow{"FirstAbove2Pow32", 203'280'222, 4'294'967'311},
                                           RankRow{"ThirtyBillionth", 30'000'000'000, 790'645'490'053},
                                           RankRow{"LastBelow10Pow12", 37'607'912'018, 999'999'999'989}),
                         RowName());

// Every prime of [from, upTo] by trial division, for short stretches anywhere.
std::vector<quint64> Reference(quint64 from, quint64 upTo)
{
    // Slow but independent of the sieve under test, which is what makes it usable as a reference;
    // ranges given to it should stay short.
    std::vector<quint64> primes;
    // Both ends are included, and from > upTo gives an empty list. upTo must stay below the
    // largest quint64, for which n <= upTo would hold for ever.
    for (quint64 n = from; n <= upTo; ++n)
        if (ReferencePrimes::IsPrime(n))
            primes.push_back(n);
    return primes;
}

// Both bounds belong to the range, and from may be larger than upTo, in which case the list is
// empty.
struct BetweenRow {
    const char* name;
    quint64 from;
    quint64 upTo;
};

class BetweenTable : public ::testing::TestWithParam<BetweenRow> {};

TEST_P(BetweenTable, ListsThePrimesOfTheRange)
{
    const BetweenRow& row = GetParam();
    EXPECT_EQ(PrimeStretch::Between(row.from, row.upTo), Reference(row.from, row.upTo));
}

// Many rows put a bound right on a prime, where an off-by-one would show: {3, 3} must give 3, and
// 1000000007 to 1000000009 must give both ends. Others straddle 2^16, 2^32 and 10^12, and the
// smallest ones check that 0 and 1 are never listed and that 2, the one even prime, is.
INSTANTIATE_TEST_SUITE_P(
    Ranges,
    BetweenTable,
    ::testing::Values(BetweenRow{"ZeroToZero", 0, 0},
                      BetweenRow{"ZeroToOne", 0, 1},
                      BetweenRow{"ZeroToTwo", 0, 2},
                      BetweenRow{"TwoToThree", 2, 3},
                      BetweenRow{"ThreeToThree", 3, 3},
                      BetweenRow{"ReversedIsEmpty", 100, 50},
                      BetweenRow{"SmallPrimes", 0, 1000},
                      BetweenRow{"AcrossTheSmallSieveBound", 65'000, 66'000},
                      BetweenRow{"StartingRightAboveTheSmallBound", 65'537, 65'600},
                      BetweenRow{"Around2Pow32", 4'294'966'296, 4'294'968'296},
                      BetweenRow{"InsideOneWheelByte", 1'000'000'007, 1'000'000'009},
                      BetweenRow{"EndOfTheWindowsRange", 999'999'998'000, 999'999'999'999},
                      BetweenRow{"Across10Pow12", 999'999'999'000, 1'000'000'001'000},
                      BetweenRow{"AroundTheFirstGapWiderThanAByte", 304'599'507'537, 304'599'510'051}),
    RowName());

// Long ranges cross the sieve's segments (about a million numbers) and its chunks (several
// workers): every prime there, in order, none missing (the count agrees with prime counting).
struct LongRangeRow {
    const char* name;
    // Must be at least 1: the test counts up to from - 1, which would wrap round to the largest
    // quint64 for 0.
    quint64 from;
    quint64 upTo;
};

class LongRangeTable : public ::testing::TestWithParam<LongRangeRow> {};

TEST_P(LongRangeTable, HoldsExactlyThePrimesOfTheRangeInOrder)
{
    const LongRangeRow& row = GetParam();
    const std::vector<quint64> primes = PrimeStretch::Between(row.from, row.upTo);
    // front() and back() are called further down and need at least one element.
    ASSERT_FALSE(primes.empty());
    // The primes of [from, upTo] are those up to upTo less those before from. With the checks that
    // follow this proves the list complete: the right number of values, all distinct, all prime
    // and all within the range can only be every prime there.
    EXPECT_EQ(primes.size(), PrimeCount::Pi(row.upTo) - PrimeCount::Pi(row.from - 1));
    EXPECT_TRUE(std::is_sorted(primes.begin(), primes.end()));
    // On a sorted list equal values are neighbours, so finding no equal pair rules out duplicates,
    // such as a prime listed by two chunks that share a boundary.
    EXPECT_EQ(std::adjacent_find(primes.begin(), primes.end()), primes.end());
    EXPECT_TRUE(std::all_of(primes.begin(), primes.end(), IsPrime64));
    EXPECT_GE(primes.front(), row.from);
    EXPECT_LE(primes.back(), row.upTo);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges,
    LongRangeTable,
    ::testing::Values(LongRangeRow{"ThreeSegmentsBelow10Pow9", 999'000'000, 1'003'000'000},
                      LongRangeRow{"ChunksOnWorkersNear10Pow12", 999'980'000'000, 999'999'999'999}),
    RowName());

TEST(PrimeStretch, MatchesAPlainSieveFromTwoAcrossChunks)
{
    // Compares value by value with the plain sieve, starting at 0, so it also covers the small
    // primes that the long ranges above do not reach.
    EXPECT_EQ(PrimeStretch::Between(0, 20'000'000), ReferencePrimes::UpTo(20'000'000));
}

// Asks for count primes from the prime of rank firstRank on, none of them above upTo; expected is
// shorter than count when the limit comes first.
struct RankStretchRow {
    const char* name;
    quint64 firstRank;
    quint64 count;
    quint64 upTo;
    std::vector<quint64> expected;
};

class RankStretchTable : public ::testing::TestWithParam<RankStretchRow> {};

TEST_P(RankStretchTable, StartsAtThePrimeOfTheRank)
{
    const RankStretchRow& row = GetParam();
    EXPECT_EQ(PrimeStretch::FromRank(row.firstRank, row.count, row.upTo), row.expected);
}

// "CutAtTheLimit" asks for ten primes up to 12 and gets the five there are. The last row starts at
// rank 37607912016 and asks for five, but the last prime below 10^12 has rank 37607912018, so
// three come back. Rank 0 names no prime and a count of 0 asks for none: both give an empty list.
INSTANTIATE_TEST_SUITE_P(
    Stretches,
    RankStretchTable,
    ::testing::Values(RankStretchRow{"FromTheFirst", 1, 5, 1'000, {2, 3, 5, 7, 11}},
                      RankStretchRow{"CutAtTheLimit", 1, 10, 12, {2, 3, 5, 7, 11}},
                      RankStretchRow{"NoneAskedIsEmpty", 5, 0, 1'000, {}},
                      RankStretchRow{"RankZeroIsEmpty", 0, 5, 1'000, {}},
                      RankStretchRow{"Across2Pow32",
                                     203'280'220,
                                     4,
                                     1'000'000'000'000,
                                     {4'294'967'279, 4'294'967'291, 4'294'967'311, 4'294'967'357}},
                      RankStretchRow{"AtRankThirtyBillion",
                                     30'000'000'000,
                                     3,
                                     999'999'999'999,
                                     {790'645'490'053, 790'645'490'059, 790'645'490'111}},
                      RankStretchRow{"LastOfTheWindowsRange",
                                     37'607'912'016,
                                     5,
                                     999'999'999'999,
                                     {999'999'999'959, 999'999'999'961, 999'999'999'989}}),
    RowName());

TEST(PrimeStretch, TwoThousandFromARankAreTheNextTwoThousandPrimes)
{
    const std::vector<quint64> stretch = PrimeStretch::FromRank(30'000'000'000, 2000, 999'999'999'999);
    // Checked first because front() and back() need a list that is not empty.
    ASSERT_EQ(stretch.size(), 2000u);
    // Between lists every prime from the first to the last, so equality means that the stretch
    // skips none.
    EXPECT_EQ(stretch, PrimeStretch::Between(stretch.front(), stretch.back()));
    // Ties the stretch to its rank: the primes up to its first one must number exactly the rank
    // asked for.
    EXPECT_EQ(PrimeCount::Pi(stretch.front()), 30'000'000'000u);
}

// The stretch is anchored at its end: at most count primes, the last being the largest one not
// above upTo, still listed in increasing order.
struct EndingRow {
    const char* name;
    quint64 upTo;
    quint64 count;
    std::vector<quint64> expected;
};

class EndingTable : public ::testing::TestWithParam<EndingRow> {};

TEST_P(EndingTable, EndsAtTheLastPrimeUpToTheLimit)
{
    const EndingRow& row = GetParam();
    EXPECT_EQ(PrimeStretch::EndingAt(row.upTo, row.count), row.expected);
}

// A limit below 2 leaves nothing to list, and a limit that is itself prime is included: 97 with
// count 2 gives 89 and 97. When fewer primes exist than asked for, all of them are given, so
// callers cannot rely on the size being count.
INSTANTIATE_TEST_SUITE_P(
    Stretches,
    EndingTable,
    ::testing::Values(EndingRow{"LimitZero", 0, 3, {}},
                      EndingRow{"LimitOne", 1, 3, {}},
                      EndingRow{"LimitTwo", 2, 3, {2}},
                      EndingRow{"LimitThree", 3, 3, {2, 3}},
                      EndingRow{"FewerThanAsked", 12, 2000, {2, 3, 5, 7, 11}},
                      EndingRow{"LimitIsPrime", 97, 2, {89, 97}},
                      EndingRow{"Below2Pow32", 4'294'967'296, 2, {4'294'967'279, 4'294'967'291}},
                      EndingRow{"LargestLimitOfTheWindow",
                                999'999'999'999,
                                3,
                                {999'999'999'959, 999'999'999'961, 999'999'999'989}}),
    RowName());

TEST(PrimeStretch, LastTwoThousandUpTo10Pow12AreThoseOfTheCount)
{
    const std::vector<quint64> stretch = PrimeStretch::EndingAt(999'999'999'999, 2000);
    ASSERT_EQ(stretch.size(), 2000u);
    EXPECT_EQ(stretch.back(), 999'999'999'989u);
    // 2000 primes ending at rank 37607912018 begin 1999 ranks earlier, at 37607910019.
    EXPECT_EQ(PrimeCount::Pi(stretch.front()), 37'607'912'018u - 1999);
    EXPECT_EQ(stretch, PrimeStretch::Between(stretch.front(), stretch.back()));
}

} // namespace

namespace {

// upTo, count and last describe the range after all the extensions, in the order given; an empty
// list leaves the range the object is built with.
struct KnownRow {
    const char* name;
    std::vector<quint64> extensions; // successive Extend calls from the default range
    quint64 upTo;
    quint64 count;
    // The largest prime in the range, which may be below upTo: after 100 it is 97.
    quint64 last;
};

class KnownTable : public ::testing::TestWithParam<KnownRow> {};

TEST_P(KnownTable, CountsWhatTheRangeHolds)
{
    const KnownRow& row = GetParam();
    KnownPrimes known;
    // The calls run on one object, so that each starts from the state the one before it left.
    for (const quint64 upTo : row.extensions)
        known.Extend(upTo);
    EXPECT_EQ(known.upTo(), row.upTo);
    EXPECT_EQ(known.count(), row.count);
    EXPECT_EQ(known.last(), row.last);
}

// A new object already covers 2, 3, 5 and 7. Extending to 101 and then to 50 keeps 101 and its 26
// primes, as a smaller limit changes nothing. Going from 97 to 100 moves upTo although no prime is
// added. The last two rows reach the same end in one step and in three, so the count may not
// depend on the path.
INSTANTIATE_TEST_SUITE_P(Ranges,
                         KnownTable,
                         ::testing::Values(KnownRow{"DefaultTable", {}, 7, 4, 7},
                                           KnownRow{"NeverShrinks", {101, 50}, 101, 26, 101},
                                           KnownRow{"GapWithoutPrimeKeepsTheCount", {97, 100}, 100, 25, 97},
                                           KnownRow{"LargestLimitOfTheWindow",
                                                    {999'999'999'999},
                                                    999'999'999'999,
                                                    37'607'912'018,
                                                    999'999'999'989},
                                           KnownRow{"StepByStepUpTo10Pow12",
                                                    {1'000'000, 10'000'000'000, 999'999'999'999},
                                                    999'999'999'999,
                                                    37'607'912'018,
                                                    999'999'999'989}),
                         RowName());

// A stretch inside the table comes from it; past it, from counting and sieving: the same primes.
TEST(KnownPrimes, StretchesFromTheTableAndPastItAgree)
{
    PrimeTable table;
    // The table must really reach 1000000, or the ranks chosen below would not fall on the two
    // sides of its end.
    ASSERT_EQ(SieveExtend(table, 1'000'000, nullptr), SieveEnd::Completed);
    KnownPrimes known;
    // The known range goes twice as far as the table, so ranks from 78499 to 148933 are known but
    // have to be computed.
    known.Extend(2'000'000);
    ASSERT_EQ(known.count(), 148'933u);
    // The two arguments are a first and a last rank, both included, and not a rank and a count.
    EXPECT_EQ(known.Stretch(table, 1, 4), (std::vector<quint64>{2, 3, 5, 7}));
    const std::vector<quint64> across = known.Stretch(table, 78'000, 80'000); // the table ends at 78 498
    // Ranks 78000 to 80000 with both ends are 2001 primes: 499 from the table and 1502 past it.
    ASSERT_EQ(across.size(), 2001u);
    // Checks the join: a prime lost or repeated where the table stops would make the two lists
    // differ.
    EXPECT_EQ(across, PrimeStretch::Between(across.front(), across.back()));
    // Ranks start at 1 and table indexes at 0, so rank 78000 is at index 77999.
    EXPECT_EQ(across.front(), table[77'999]);
    // The last rank asked for is past the 148933 known primes, so the stretch is cut there: ranks
    // 148932 and 148933 remain.
    EXPECT_EQ(known.Stretch(table, 148'932, 200'000), (std::vector<quint64>{1'999'979, 1'999'993}));
    // A last rank below the first, or a first rank of 0, gives an empty stretch.
    EXPECT_TRUE(known.Stretch(table, 5, 4).empty());
    EXPECT_TRUE(known.Stretch(table, 0, 4).empty());
}

} // namespace
