// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file's text, written on several threads, is byte for byte the text of the primes
// written one after the other, from a table and from the sieve, whatever the cores.
#include "PrimesFileFixtures.h"
#include "ReferencePrimes.h"

#include "messages/core/Localisation.h"
#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimesFile.h"

#include "support/RowName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

// The file as a plain loop writes it: the header, then the primes `perLine` a line.
QByteArray FileText(const std::vector<quint64>& primes, int perLine)
{
    QByteArray text =
        Localisation::Txt_NbreDeNbPrem().toUtf8() + " : " + QByteArray::number(primes.size()) + "\r\n";
    for (std::size_t i = 0; i < primes.size(); ++i) {
        if (i > 0)
            text += i % static_cast<std::size_t>(perLine) == 0 ? "\r\n" : "\t";
        text += QByteArray::number(primes[i]);
    }
    return text + "\r\n";
}

// Stands for a machine of `cores` cores while it lives.
class CoresForTests {
  public:
    explicit CoresForTests(const char* cores) { ::setenv("MARVO_CORES_FOR_TESTS", cores, 1); }
    ~CoresForTests() { ::unsetenv("MARVO_CORES_FOR_TESTS"); }
    CoresForTests(const CoresForTests&) = delete;
    CoresForTests& operator=(const CoresForTests&) = delete;
};

struct TextRow {
    const char* name;
    quint64 limit;
    int perLine;
    const char* cores;
};

class PrimesFileTextTable : public ::testing::TestWithParam<TextRow> {};

TEST_P(PrimesFileTextTable, TableAndSieveWriteTheSameBytesAsOneLoop)
{
    const TextRow& row = GetParam();
    const CoresForTests cores(row.cores);
    const std::vector<quint64> primes = ReferencePrimes::UpTo(row.limit);
    // The table may reach past the limit: its file holds every prime it has.
    const PrimeTable table = TableUpTo(row.limit);
    const QByteArray tableExpected = FileText(ReferencePrimes::UpTo(table.last()), row.perLine);
    const QByteArray expected = FileText(primes, row.perLine);
    QTemporaryDir dir;
    const QString fromTable = dir.filePath(QStringLiteral("table.txt"));
    const QString fromSieve = dir.filePath(QStringLiteral("sieve.txt"));
    ASSERT_TRUE(PrimesFileWrite(fromTable, table, row.perLine));
    ASSERT_TRUE(
        PrimesFileWrite(fromSieve, PrimesSource{nullptr, row.limit, primes.size(), nullptr}, row.perLine));
    EXPECT_TRUE(ReadAll(fromTable) == tableExpected);
    EXPECT_TRUE(ReadAll(fromSieve) == expected);
    EXPECT_EQ(static_cast<quint64>(expected.size()), PrimesFileBytes(row.limit, primes.size(), row.perLine));
}

// Limits from below one piece of text to many pieces and many sieve chunks; lines that end
// inside a piece and across two.
INSTANTIATE_TEST_SUITE_P(PrimesFileText,
                         PrimesFileTextTable,
                         ::testing::Values(TextRow{"TinyTableOneCore", 30, 10, "1"},
                                           TextRow{"BelowOnePiece", 100'000, 10, "2"},
                                           TextRow{"SeveralPiecesOnePerLine", 1'000'000, 1, "2"},
                                           TextRow{"SeveralPiecesSevenALine", 1'000'000, 7, "16"},
                                           TextRow{"ManyChunksTenALine", 30'000'000, 10, "16"},
                                           TextRow{"ManyChunksOddLines", 30'000'000, 57, "64"},
                                           TextRow{"ManyChunksOneCore", 30'000'000, 10, "1"}),
                         RowName{});

// The listing's layout: one prime a line, the last one ended too, nothing for no prime.
TEST(ParallelFigures, ListingIsOnePrimeALine)
{
    const CoresForTests cores("64");
    const PrimeTable table = TableUpTo(3'000'000);
    for (const quint64 count : {quint64{0}, quint64{1}, table.size()}) {
        std::string text;
        {
            ParallelFigures figures(
                {1, '\n', "\n", false}, table.last(), [&](const char* piece, std::size_t bytes) {
                    text.append(piece, bytes);
                    return true;
                });
            ASSERT_TRUE(figures.Add(table, 0, count));
            ASSERT_TRUE(figures.Finish());
        }
        std::string expected;
        for (quint64 i = 0; i < count; ++i)
            expected += std::to_string(table[i]) + "\n";
        EXPECT_TRUE(text == expected) << count;
    }
}

// An output that refuses a piece stops the writing: nothing more is asked of it.
TEST(ParallelFigures, RefusedPieceStopsTheWriting)
{
    const CoresForTests cores("16");
    const PrimeTable table = TableUpTo(3'000'000);
    int pieces = 0;
    ParallelFigures figures(
        {10, '\t', "\r\n", true}, table.last(), [&](const char*, std::size_t) { return ++pieces < 3; });
    const bool whole = figures.Add(table, 0, table.size()) && figures.Finish();
    EXPECT_FALSE(whole);
    EXPECT_EQ(pieces, 3);
}

} // namespace
