// SPDX-License-Identifier: GPL-3.0-or-later
// The read of a file as this program writes it, against the writer's text made on worker threads:
// every file, damaged or not, reads as the parser alone reads it (same outcome, same sound prefix),
// damage at the joins of the text's pieces included.
#include "primes/core/PrimesFileReadAsWritten.h"

#include "PrimesFileFixtures.h"
#include "ReferencePrimes.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

// 148 933 primes: past the least count read this way, and nine pieces of 16 384 primes.
constexpr quint64 UpTo = 2'000'000;
constexpr quint64 PiecePrimes = 16'384;

struct JoinRow {
    std::string name;
    std::function<void(QByteArray& text)> damage;
    // The writer's text as it stands: read on worker threads; anything else goes to the parser,
    // damage or not.
    bool asWritten;
};

// Where the separator after the prime of rank `rank` (from 1) begins.
qsizetype SeparatorAfter(const QByteArray& text, quint64 rank)
{
    qsizetype at = text.indexOf('\n');
    for (quint64 found = 0; found < rank;) {
        ++at;
        if (text[at] == '\t' || text[at] == '\r')
            ++found;
    }
    return at;
}

// Where the figures of the prime of rank `rank` begin.
qsizetype FiguresOf(const QByteArray& text, quint64 rank)
{
    return rank == 1
               ? text.indexOf('\n') + 1
               : SeparatorAfter(text, rank - 1) + (text[SeparatorAfter(text, rank - 1)] == '\r' ? 2 : 1);
}

void ChangeAt(QByteArray& text, qsizetype at)
{
    text[at] = text[at] == '5' ? '7' : '5';
}

// The primes of ranks `rank` and `rank + 1` change places (their figures are as many).
void SwapWithNext(QByteArray& text, quint64 rank)
{
    const qsizetype first = FiguresOf(text, rank);
    const qsizetype second = FiguresOf(text, rank + 1);
    const qsizetype length = second - first - 1;
    const QByteArray a = text.mid(first, length);
    text.replace(first, length, text.mid(second, length));
    text.replace(second, length, a);
}

void ExpectSameRead(const PrimesFileReadResult& read, const PrimesFileReadResult& parsed)
{
    EXPECT_EQ(read.outcome, parsed.outcome);
    EXPECT_EQ(read.damaged, parsed.damaged);
    EXPECT_EQ(read.memoryFull, parsed.memoryFull);
    EXPECT_EQ(read.stopped, parsed.stopped);
    EXPECT_EQ(read.valuesRead, parsed.valuesRead);
    EXPECT_EQ(read.countInFile, parsed.countInFile);
    EXPECT_EQ(read.headerCount, parsed.headerCount);
    EXPECT_EQ(read.perLine, parsed.perLine);
    EXPECT_EQ(read.table.size(), parsed.table.size());
    EXPECT_EQ(read.table.last(), parsed.table.last());
}

class ReadAsWritten : public ::testing::TestWithParam<JoinRow> {};

TEST_P(ReadAsWritten, ReadsAsTheParserAlone)
{
    const JoinRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(UpTo), 10));
    QByteArray text = ReadAll(path);
    row.damage(text);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }
    const PrimesFileReadResult read = PrimesFileRead(path);
    const PrimesFileReadResult parsed = PrimesFileReadBytes(text);
    ExpectSameRead(read, parsed);
    if (row.asWritten) {
        EXPECT_EQ(read.outcome, PrimesFileOutcome::Table);
    }

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<PrimesFileReadResult> asWritten =
        PrimesFileReadAsWritten(file, PrimeTable::DefaultMemoryBudget(), {}, nullptr);
    EXPECT_EQ(asWritten.has_value(), row.asWritten);
    if (asWritten) {
        EXPECT_EQ(asWritten->table.toVector(), ReferencePrimes::UpTo(UpTo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileJoins,
    ReadAsWritten,
    ::testing::Values(
        JoinRow{"Whole", [](QByteArray&) {}, true},
        JoinRow{"SeparatorAtAJoin",
                [](QByteArray& text) { text[SeparatorAfter(text, PiecePrimes)] = ' '; },
                false},
        JoinRow{"FigureAfterAJoin",
                [](QByteArray& text) { ChangeAt(text, SeparatorAfter(text, PiecePrimes) + 1); },
                false},
        JoinRow{"FigureBeforeAJoin",
                [](QByteArray& text) { ChangeAt(text, SeparatorAfter(text, PiecePrimes) - 1); },
                false},
        // The 16 390th prime ends a line: its CR LF lies across the join of the pieces that the
        // comparison and the parser's check see, its LF turned into a blank.
        JoinRow{"LineEndSplitAtAJoin",
                [](QByteArray& text) { text[SeparatorAfter(text, 16'390) + 1] = ' '; },
                false},
        JoinRow{"NulBytesAtAJoin",
                [](QByteArray& text) {
                    text.replace(SeparatorAfter(text, PiecePrimes) - 4, 8, QByteArray(8, '\0'));
                },
                false},
        JoinRow{"OutOfOrderAcrossAJoin", [](QByteArray& text) { SwapWithNext(text, PiecePrimes); }, false},
        // The prime after the join is left out: the file is shorter than the header says.
        JoinRow{"MissingPrimeAcrossAJoin",
                [](QByteArray& text) {
                    const qsizetype at = SeparatorAfter(text, PiecePrimes);
                    text.remove(at, SeparatorAfter(text, PiecePrimes + 1) - at);
                },
                false},
        // The same size: the prime after the join replaced by the one after it.
        JoinRow{"PrimeRepeatedAcrossAJoin",
                [](QByteArray& text) {
                    const qsizetype first = FiguresOf(text, PiecePrimes + 1);
                    const qsizetype second = FiguresOf(text, PiecePrimes + 2);
                    text.replace(first, second - first - 1, text.mid(second, second - first - 1));
                },
                false},
        JoinRow{
            "HeaderCountChanged", [](QByteArray& text) { ChangeAt(text, text.indexOf('\r') - 1); }, false},
        JoinRow{"LastFigureChanged", [](QByteArray& text) { ChangeAt(text, text.size() - 3); }, false},
        JoinRow{"LastLineEndMissing", [](QByteArray& text) { text.chop(2); }, false},
        JoinRow{"ALineMore", [](QByteArray& text) { text += "2000003\r\n"; }, false},
        JoinRow{"LineFeedsOnly", [](QByteArray& text) { text.replace("\r\n", "\n"); }, false}),
    RowName());

// A stop raised once the reading has begun keeps a sound beginning of the file, as the parser does.
TEST(ReadAsWritten, StoppedKeepsTheComparedPrimes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(UpTo), 10));
    std::atomic<bool> stop{false};
    const PrimesFileReadResult read = PrimesFileRead(
        path,
        PrimeTable::DefaultMemoryBudget(),
        [&](quint64 done, quint64) { stop = stop || done > 100'000; },
        &stop);
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    EXPECT_FALSE(read.damaged);
    EXPECT_GE(read.table.size(), 4u);
    EXPECT_LT(read.table.size(), ReferencePrimes::UpTo(UpTo).size());
    EXPECT_EQ(read.valuesRead, read.table.size());
    const std::vector<quint64> all = ReferencePrimes::UpTo(UpTo);
    EXPECT_EQ(
        read.table.toVector(),
        std::vector<quint64>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(read.table.size())));
}

// Under a budget too small for the table, the parser reads the file and stops at the budget.
TEST(ReadAsWritten, BudgetTooSmallIsTheParsers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(UpTo), 10));
    constexpr quint64 budget = 64 * 1024;
    ExpectSameRead(PrimesFileRead(path, budget), PrimesFileReadBytes(ReadAll(path), budget));
    EXPECT_TRUE(PrimesFileRead(path, budget).memoryFull);
}

} // namespace
