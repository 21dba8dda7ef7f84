// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferencePrimes.h"

#include "primes/core/PrimesFileParser.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The primes up to 997 on one line, then `rest`: long enough for the reader's fast loop to meet
// the unusual fields of `rest`, which the byte-by-byte reading (pieces of a few bytes) reads too.
struct FastFieldRow {
    const char* name;
    const char* rest;
    PrimesFileOutcome outcome;
    quint64 last;
};

std::string TextOf(const FastFieldRow& row)
{
    std::string text;
    for (const quint64 prime : ReferencePrimes::UpTo(997))
        text += std::to_string(prime) + '\t';
    return text + row.rest;
}

PrimesFileReadResult ReadInPieces(std::string_view text, std::size_t piece)
{
    PrimesFileParser parser(PrimeTable::DefaultMemoryBudget());
    for (std::size_t at = 0; at < text.size(); at += piece)
        if (!parser.Feed(text.substr(at, piece)))
            break;
    return parser.Finish();
}

class FastFieldTable : public ::testing::TestWithParam<FastFieldRow> {};

TEST_P(FastFieldTable, WholeAndPiecewiseReadingsAgree)
{
    const FastFieldRow& row = GetParam();
    const std::string text = TextOf(row);
    const PrimesFileReadResult whole = ReadInPieces(text, text.size());
    EXPECT_EQ(whole.outcome, row.outcome);
    EXPECT_EQ(whole.table.last(), row.last);
    EXPECT_EQ(whole.table.toVector(), ReferencePrimes::UpTo(row.last));
    for (const std::size_t piece : {1, 3, 7, 23, 64}) {
        const PrimesFileReadResult pieces = ReadInPieces(text, piece);
        EXPECT_EQ(pieces.outcome, whole.outcome) << piece;
        EXPECT_EQ(pieces.table.toVector(), whole.table.toVector()) << piece;
        EXPECT_EQ(pieces.countInFile, whole.countInFile) << piece;
        EXPECT_EQ(pieces.perLine, whole.perLine) << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sound,
    FastFieldTable,
    ::testing::Values(
        FastFieldRow{
            "NextPrimes", "1009\t1013\t1019\t1021\t1031\t1033\t1039\r\n", PrimesFileOutcome::Table, 1039},
        FastFieldRow{"LeadingZeroes",
                     "0001009\t1013\t1019\t1021\t1031\t1033\t1039\r\n",
                     PrimesFileOutcome::Table,
                     1039},
        FastFieldRow{"FieldGoesOnAfterItsFigures",
                     "1009abc\t1013.0\t1019\t1021\t1031\t1033\t1039\r\n",
                     PrimesFileOutcome::Table,
                     1039},
        FastFieldRow{"SpaceBeforeTab",
                     "1009 \t 1013\t1019\t1021\t1031\t1033\t1039\r\n",
                     PrimesFileOutcome::Table,
                     1039},
        FastFieldRow{"EveryLineEnd",
                     "1009\r1013\n1019\r\n\r\n1021\t1031\t1033\t1039\t1049\t1051\r\n",
                     PrimesFileOutcome::Table,
                     1051},
        FastFieldRow{"ZeroEndsTheLine",
                     "1009\t0\t7\t7\r\n1013\t1019\t1021\t1031\t1033\t1039\r\n",
                     PrimesFileOutcome::Table,
                     1039},
        FastFieldRow{
            "NoLineEndAtTheEnd", "1009\t1013\t1019\t1021\t1031\t1033\t1039", PrimesFileOutcome::Table, 1039}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    Errors,
    FastFieldTable,
    ::testing::Values(
        FastFieldRow{
            "Composite", "1009\t1011\t1013\t1019\t1021\t1031\t1033\r\n", PrimesFileOutcome::ReadError, 1009},
        FastFieldRow{
            "NineFigures", "100000007\t1013\t1019\t1021\t1031\t1033\r\n", PrimesFileOutcome::ReadError, 997},
        FastFieldRow{"FifteenFigures",
                     "123456789012345\t1013\t1019\t1021\t1031\t1033\r\n",
                     PrimesFileOutcome::ReadError,
                     997},
        FastFieldRow{"SixteenFigures",
                     "1234567890123456\t1013\t1019\t1021\t1031\t1033\r\n",
                     PrimesFileOutcome::ReadError,
                     997},
        FastFieldRow{"TwentyFigures",
                     "18446744073709551616\t1013\t1019\t1021\t1031\t1033\r\n",
                     PrimesFileOutcome::ReadError,
                     997}),
    RowName());

// A file longer than one batch of values: the batches are checked on a second thread while the
// next one is read, and a bad value in any batch still ends the table just before it.
TEST(PrimesFileParser, DamageInAnyBatchKeepsThePrefix)
{
    const std::vector<quint64> primes = ReferencePrimes::UpTo(25'000'000);
    std::string text = "Nombre de Nombres Premiers : " + std::to_string(primes.size()) + "\r\n";
    for (std::size_t i = 0; i < primes.size(); ++i)
        text += std::to_string(primes[i]) + (i % 10 == 9 ? "\r\n" : "\t");
    const PrimesFileReadResult sound = ReadInPieces(text, std::size_t{1} << 20);
    ASSERT_EQ(sound.outcome, PrimesFileOutcome::Table);
    ASSERT_EQ(sound.table.size(), primes.size());
    // Inside a line, so that a TAB stands on either side: in the first batch (its first chunk of
    // the sieve, then a later one), the second, the last.
    for (const std::size_t bad :
         {std::size_t{12}, std::size_t{700'001}, (std::size_t{1} << 20) + 2, primes.size() / 10 * 10 - 5}) {
        std::string damaged = text;
        const std::string field = '\t' + std::to_string(primes[bad]) + '\t';
        const std::size_t at = damaged.find(field);
        ASSERT_NE(at, std::string::npos);
        damaged[at + field.size() - 2] = '5'; // the last figure: a multiple of 5
        const PrimesFileReadResult read = ReadInPieces(damaged, std::size_t{1} << 20);
        EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError) << bad;
        EXPECT_EQ(read.table.size(), bad) << bad;
    }
}

} // namespace
