// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferencePrimes.h"

#include "primes/core/NbresPremCalc.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

// Grows a PrimeTable through NbresPremCalc and compares the outcome with independent references: a
// plain sieve, trial division, known counts, or the same table grown in other steps. The table
// starts as 2, 3, 5, 7 and keeps its state between calls, so a row of limits is one history rather
// than separate cases. Stops are driven through CalcStop, whose flag, clock and progress counter
// the tests supply themselves. After a stop, ExpectSoundPrefix checks that what remains is an
// unbroken run of primes.
struct ExtensionRow {
    const char* name;
    std::vector<quint64> limits; // successive calls on the default table
    quint64 expectedLast;
    // Counts the four starting primes too, so a single appended prime gives 5.
    quint64 expectedSize;
};

class ExtensionTable : public ::testing::TestWithParam<ExtensionRow> {};

TEST_P(ExtensionTable, AppendsEveryPrimeUpToTheLastCandidate)
{
    const ExtensionRow& row = GetParam();
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    PremCalcResult result;
    // Each call overwrites `result`, so the checks on it concern the last limit alone, while the
    // table carries the effect of all of them.
    for (const quint64 limit : row.limits)
        result = NbresPremCalc(table, limit, CalcStop{stopFlag});
    EXPECT_EQ(result.end, PremCalcEnd::Completed);
    EXPECT_EQ(result.last, row.expectedLast);
    EXPECT_EQ(table.size(), row.expectedSize);
    // The expected last value is itself a prime, so the reference ends on the same value as the
    // table.
    const auto expected = ReferencePrimes::UpTo(row.expectedLast);
    EXPECT_EQ(table.toVector(), expected);
}

// Candidates are odd, so an even limit also takes in the odd number just above it. Limit 12 thus
// appends 11 and 13, and 65536 reaches the prime 65537, whereas limit 20 still ends at 19 because
// 21 is 3 times 7. Limit 0 asks for just the next prime: 11 from the default table, then 13.
INSTANTIATE_TEST_SUITE_P(
    Limits,
    ExtensionTable,
    ::testing::Values(ExtensionRow{"ZeroAppendsNextPrime", {0}, 11, 5},
                      ExtensionRow{"ZeroTwiceAppends13", {0, 0}, 13, 6},
                      ExtensionRow{"TwentyEndsAt19", {20}, 19, 8},
                      ExtensionRow{"TwelveAppendsUpTo13", {12}, 13, 6},
                      ExtensionRow{"LimitBelowLastExaminesNothing", {20, 15}, 19, 8},
                      ExtensionRow{"LimitEqualToLast", {7}, 7, 4},
                      ExtensionRow{"OddPrimeLimitIncluded", {65537}, 65537, 6543},
                      ExtensionRow{"EvenLimitBelowPrimeTakesIt", {65536}, 65537, 6543},
                      ExtensionRow{"AcrossSmallSieveBound", {65521, 70001}, 70001, 6936},
                      ExtensionRow{"Million", {1'000'000}, 999'983, 78'498},
                      ExtensionRow{"ManySegmentsInSteps",
                                   {100, 0, 5000, 0, 0, 123'457, 1'000'001, 3'000'017},
                                   3'000'017,
                                   216'817},
                      ExtensionRow{"TrialDivisionAfterSieve", {1'000'000, 0, 0}, 1'000'033, 78'500}),
    RowName());

TEST(NbresPremCalc, TenMillionHasTheKnownCount)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    NbresPremCalc(table, 10'000'000, CalcStop{stopFlag});
    EXPECT_EQ(table.size(), 664'579u);
    EXPECT_EQ(table.last(), 9'999'991u);
    // Windows scattered over the range match trial division, gaps included.
    std::mt19937_64 random(7);
    // The fixed seed gives the same twenty windows in every run, so a failure can be reproduced.
    for (int window = 0; window < 20; ++window) {
        // The index is at most size - 102, so the furthest read below, table[index + 100], stays
        // inside the table.
        const quint64 index = random() % (table.size() - 101);
        for (quint64 i = index; i < index + 100; ++i) {
            ASSERT_TRUE(ReferencePrimes::IsPrime(table[i])) << table[i];
            // Checking the numbers between two neighbours is what reveals a skipped prime; testing
            // the stored values alone would not.
            for (quint64 n = table[i] + 1; n < table[i + 1]; ++n)
                ASSERT_FALSE(ReferencePrimes::IsPrime(n)) << n;
        }
    }
}

// A long extension is sieved in chunks on several threads; short ones on the calling thread alone.
// Both give the same table, from any starting point.
TEST(NbresPremCalc, ChunkedExtensionMatchesShortSteps)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable inSteps;
    // Thirteen calls, from 2'999'999 to 38'999'999, and a last one below for the remaining
    // million.
    for (quint64 limit = 2'999'999; limit < 40'000'000; limit += 3'000'000)
        NbresPremCalc(inSteps, limit, CalcStop{stopFlag});
    NbresPremCalc(inSteps, 40'000'000, CalcStop{stopFlag});
    EXPECT_EQ(inSteps.size(), 2'433'654u);
    // With 7 the first call finds nothing to do, so the long extension starts from the default
    // table.
    for (const quint64 from : {quint64{7}, quint64{65'537}, quint64{12'345'701}}) {
        PrimeTable chunked;
        NbresPremCalc(chunked, from, CalcStop{stopFlag});
        const PremCalcResult result = NbresPremCalc(chunked, 40'000'000, CalcStop{stopFlag});
        EXPECT_EQ(result.end, PremCalcEnd::Completed) << from;
        EXPECT_EQ(chunked.toVector(), inSteps.toVector()) << from;
    }
}

TEST(NbresPremCalc, SieveMatchesTrialDivisionOneByOne)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable bySieve;
    NbresPremCalc(bySieve, 300'007, CalcStop{stopFlag});
    PrimeTable oneByOne;
    // Limit 0 adds one prime a call. 300'007 is prime, so the loop ends exactly on the value where
    // the sieved table ends.
    while (oneByOne.last() < 300'007)
        NbresPremCalc(oneByOne, 0, CalcStop{stopFlag});
    EXPECT_EQ(bySieve.toVector(), oneByOne.toVector());
}

// Stops: the flag and the deadline end the work, and the table keeps a sound prefix.
struct StopRow {
    const char* name;
    quint64 limit;
    bool flagRaised;
    bool timedPastDeadline;
};

class StopTable : public ::testing::TestWithParam<StopRow> {};

TEST_P(StopTable, StopsBeforeAnyChange)
{
    const StopRow& row = GetParam();
    std::atomic<bool> stopFlag{row.flagRaised};
    CalcStop stop{stopFlag};
    // The deadline and the clock are set for every row but count only when `timed` is true; in the
    // other rows the raised flag alone must stop the call.
    stop.timed = row.timedPastDeadline;
    stop.TicksFinCalc = 100;
    // One tick past the deadline of 100, from the first time the clock is asked.
    stop.now = [] { return qint64{101}; };
    PrimeTable table;
    const PremCalcResult result = NbresPremCalc(table, row.limit, stop);
    EXPECT_EQ(result.end, PremCalcEnd::Stopped);
    EXPECT_EQ(result.last, 7u);
    EXPECT_EQ(table.size(), 4u);
    // In the deadline rows the flag started lowered, so the calculation itself must have raised
    // it.
    EXPECT_TRUE(stopFlag.load());
}

INSTANTIATE_TEST_SUITE_P(Stops,
                         StopTable,
                         ::testing::Values(StopRow{"FlagRaisedNextPrime", 0, true, false},
                                           StopRow{"FlagRaisedSieve", 1'000'000, true, false},
                                           StopRow{"DeadlinePassedNextPrime", 0, false, true},
                                           StopRow{"DeadlinePassedSieve", 1'000'000, false, true}),
                         RowName());

// A stopped table equals the table an uninterrupted extension gives up to the same prime, and its
// start matches the plain sieve.
void ExpectSoundPrefix(const PrimeTable& table)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable whole;
    // The last value of the stopped table is a prime, so the uninterrupted table ends on it too
    // and both can be compared whole.
    NbresPremCalc(whole, table.last(), CalcStop{stopFlag});
    EXPECT_EQ(table.toVector(), whole.toVector());
    const auto reference = ReferencePrimes::UpTo(std::min<quint64>(table.last(), 2'000'000));
    const auto stopped = table.toVector();
    // The std::equal below takes no end for its second range, so a shorter `stopped` would be read
    // past its end.
    ASSERT_GE(stopped.size(), reference.size());
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), stopped.begin()));
}

TEST(NbresPremCalc, DeadlinePassingMidwayKeepsEveryPrimeFound)
{
    std::atomic<bool> stopFlag{false};
    CalcStop stop{stopFlag};
    stop.timed = true;
    stop.TicksFinCalc = 10;
    // The clock passes the deadline once the extension has looked beyond 5 million.
    std::atomic<quint64> reached{0};
    stop.reached = &reached;
    // The extension writes `reached` and this clock reads it back, so the deadline of 10 passes at
    // a point of the work, whatever the machine's speed.
    stop.now = [&reached] { return qint64{reached.load() > 5'000'000 ? 11 : 0}; };
    PrimeTable table;
    const PremCalcResult result = NbresPremCalc(table, 100'000'000, stop);
    EXPECT_EQ(result.end, PremCalcEnd::Stopped);
    EXPECT_TRUE(stopFlag.load());
    EXPECT_GT(table.last(), 5'000'000u);
    EXPECT_LT(table.last(), 100'000'000u);
    ExpectSoundPrefix(table);
}

TEST(NbresPremCalc, FlagFromAnotherThreadStopsAndKeepsPrefix)
{
    std::atomic<bool> stopFlag{false};
    std::atomic<quint64> reached{0};
    CalcStop stop{stopFlag};
    stop.reached = &reached;
    PrimeTable table;
    // Stopped near 5 million: a budget of a few chunks is plenty, and a stopper that comes late
    // ends the run on the budget instead of half the machine's memory.
    table.setMemoryBudget(16 * PrimeTable::ChunkBytes);
    std::thread stopper([&] {
        // Ends only once 5 million is reported. The budget allows that easily: there are 348 513
        // primes up to there, and one chunk holds 1 867 776.
        while (reached.load() < 5'000'000)
            std::this_thread::yield();
        stopFlag.store(true);
    });
    const PremCalcResult result = NbresPremCalc(table, Primes::NbreMax, stop);
    // The thread uses `reached` and `stopFlag` by reference, so it has to finish before they go
    // out of scope.
    stopper.join();
    EXPECT_EQ(result.end, PremCalcEnd::Stopped);
    // Leaves a margin of a million between the progress reported and the primes stored.
    EXPECT_GE(table.last(), 4'000'000u);
    ExpectSoundPrefix(table);
}

TEST(NbresPremCalc, MemoryBudgetEndsTheExtensionCleanly)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    table.setMemoryBudget(PrimeTable::ChunkBytes); // one chunk
    const PremCalcResult result = NbresPremCalc(table, 100'000'000, CalcStop{stopFlag});
    EXPECT_EQ(result.end, PremCalcEnd::MemoryFull);
    EXPECT_EQ(table.size(), PrimeTable::ChunkSize);
    EXPECT_EQ(table.last(), 30'170'029u); // the 1 867 776th prime
    EXPECT_EQ(table.bytesReserved(), table.memoryBudget());
    // A full budget is an end of its own kind: unlike a passed deadline, it leaves the shared flag
    // lowered.
    EXPECT_FALSE(stopFlag.load());
    // Growing further still stops at once, one prime at a time too.
    EXPECT_EQ(NbresPremCalc(table, 0, CalcStop{stopFlag}).end, PremCalcEnd::MemoryFull);
    EXPECT_EQ(table.size(), PrimeTable::ChunkSize);
}

TEST(NbresPremCalc, NbMaxText)
{
    EXPECT_EQ(NbMaxText(true), QStringLiteral("Nb Max = 999 999 999 999"));
    EXPECT_EQ(NbMaxText(false), QStringLiteral("Nb Max = 999999999999"));
}

} // namespace
