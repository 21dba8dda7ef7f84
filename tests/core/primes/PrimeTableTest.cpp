// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeTableWriter.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Values appended after 2, 3, 5, 7: each the one before plus the next gap of `gaps`, in turn.
// The writer takes any ascending values, so gaps that no table of primes holds yet (above 510,
// or huge) can be tried here.
struct LayoutRow {
    const char* name;
    std::vector<quint64> gaps;
    std::size_t count;
};

std::vector<quint64> Values(const LayoutRow& row)
{
    std::vector<quint64> values{2, 3, 5, 7};
    for (std::size_t i = 0; i < row.count; ++i)
        values.push_back(values.back() + row.gaps[i % row.gaps.size()]);
    return values;
}

class LayoutTable : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LayoutTable, RankWalkAndPiecesGiveTheValuesBack)
{
    const std::vector<quint64> values = Values(GetParam());
    PrimeTable table;
    ASSERT_EQ(PrimeTableWriter(table).Append(std::span(values).subspan(4)), values.size() - 4);
    EXPECT_EQ(table.size(), values.size());
    EXPECT_EQ(table.last(), values.back());
    EXPECT_EQ(table.toVector(), values);
    // Rank access: everywhere in small tables, around every block and chunk start in large ones.
    for (quint64 i = 0; i < values.size(); ++i) {
        if (values.size() > 10'000 && i % PrimeTable::BlockPrimes > 2 &&
            i % PrimeTable::BlockPrimes < PrimeTable::BlockPrimes - 2 && i % PrimeTable::ChunkSize > 200)
            continue;
        ASSERT_EQ(table[i], values[i]) << i;
    }
    // Walks from ranks on either side of a block's start.
    for (const quint64 start :
         {quint64{0}, quint64{1}, quint64{56}, quint64{57}, quint64{58}, quint64{200}}) {
        if (start >= values.size())
            continue;
        std::vector<quint64> walked;
        for (PrimeTable::Walk walk(table, start); !walk.AtEnd(); walk.Next()) {
            ASSERT_EQ(walk.index(), start + walked.size());
            walked.push_back(walk.value());
        }
        ASSERT_EQ(walked, std::vector<quint64>(values.begin() + qsizetype(start), values.end())) << start;
    }
    // The chunked reading in pieces that fall anywhere in the blocks.
    std::vector<quint64> read;
    std::vector<quint64> piece(97);
    for (std::size_t got; (got = table.Read(read.size(), piece)) > 0;)
        read.insert(read.end(), piece.begin(), piece.begin() + qsizetype(got));
    EXPECT_EQ(read, values);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts,
    LayoutTable,
    ::testing::Values(LayoutRow{"DefaultTableOnly", {2}, 0},
                      LayoutRow{"ShortGapsOverManyBlocks", {4, 2, 4, 2, 4, 6, 2, 6}, 5000},
                      LayoutRow{"LargestGapAByteHolds", {510, 2}, 300},
                      LayoutRow{"GapsAboveAByteAtEverySlot", {2, 512, 2, 2}, 1000},
                      LayoutRow{"HugeJumps", {999'999'999'814, 2, 1'000'000'000'000}, 200},
                      LayoutRow{"AcrossAChunkEnd", {2, 4}, PrimeTable::ChunkSize + 300}),
    RowName());

// Runs of gaps, cut anywhere, give the same table as the values themselves.
TEST_P(LayoutTable, RunsGiveTheSameTableAsTheValues)
{
    const std::vector<quint64> values = Values(GetParam());
    PrimeTable byValues;
    PrimeTableWriter(byValues).Append(std::span(values).subspan(4));
    for (const std::size_t cut : {std::size_t{1}, std::size_t{53}, std::size_t{1000}}) {
        PrimeTable byRuns;
        for (std::size_t from = 4; from < values.size(); from += cut) {
            const PrimeRunOf run(
                std::span<const quint64>(values).subspan(from, std::min(cut, values.size() - from)));
            ASSERT_EQ(PrimeTableWriter(byRuns).Append(run.run()), run.run().size()) << cut << " " << from;
        }
        EXPECT_EQ(byRuns.toVector(), byValues.toVector()) << cut;
        EXPECT_EQ(byRuns.last(), byValues.last()) << cut;
        EXPECT_EQ(byRuns[values.size() - 1], values.back()) << cut;
    }
    // A prefix of a run, cut before, at and after wide gaps.
    if (values.size() < 8)
        return;
    const PrimeRunOf whole(std::span<const quint64>(values).subspan(4));
    for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}, values.size() - 5}) {
        PrimeTable prefix;
        ASSERT_EQ(PrimeTableWriter(prefix).Append(whole.run().Prefix(count)), count);
        EXPECT_EQ(prefix.toVector(),
                  std::vector<quint64>(values.begin(), values.begin() + qsizetype(4 + count)));
    }
}

TEST(PrimeTable, RunStopsWholeAtTheBudget)
{
    const std::vector<quint64> values = Values({"", {2, 4, 600, 6}, PrimeTable::ChunkSize + 100});
    PrimeTable table;
    table.setMemoryBudget(PrimeTable::ChunkBytes); // one chunk
    const PrimeRunOf run(std::span<const quint64>(values).subspan(4));
    const std::size_t taken = PrimeTableWriter(table).Append(run.run());
    EXPECT_LT(taken, run.run().size());
    EXPECT_EQ(table.size(), 4 + taken);
    EXPECT_EQ(table.toVector(), std::vector<quint64>(values.begin(), values.begin() + qsizetype(4 + taken)));
    EXPECT_EQ(table.last(), values[3 + taken]);
}

// Growing one prime at a time and in blocks gives the same table.
TEST(PrimeTable, OneAtATimeEqualsInBlocks)
{
    const std::vector<quint64> values = Values({"", {2, 4, 600, 6}, 500});
    PrimeTable whole;
    PrimeTableWriter(whole).Append(std::span(values).subspan(4));
    PrimeTable single;
    for (std::size_t i = 4; i < values.size(); ++i)
        ASSERT_EQ(PrimeTableWriter(single).Append(std::span(values).subspan(i, 1)), 1u);
    EXPECT_EQ(single.toVector(), whole.toVector());
    EXPECT_EQ(single.last(), whole.last());
}

TEST(PrimeTable, ResetKeepsTheBudgetAndFreesTheRest)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    table.setMemoryBudget(quint64{64} << 20);
    NbresPremCalc(table, 10'000'000, CalcStop{stopFlag});
    table.reset();
    EXPECT_EQ(table.toVector(), (std::vector<quint64>{2, 3, 5, 7}));
    EXPECT_EQ(table.memoryBudget(), quint64{64} << 20);
    EXPECT_LE(table.bytesReserved(), 1024u);
}

// The table holds about one byte a prime, so that the same budget reaches far more primes.
TEST(PrimeTable, AboutOneByteAPrime)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    NbresPremCalc(table, 10'000'000, CalcStop{stopFlag});
    ASSERT_EQ(table.size(), 664'579u);
    EXPECT_LE(double(table.bytesReserved()) / double(table.size()), 1.25);
}

} // namespace
