// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a file trusted by its size: byte for byte against the writer's text, the primes
// before the first wrong byte told sound.
#include "primes/core/PrimesFileCheck.h"

#include "PrimesFileFixtures.h"
#include "ReferencePrimes.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Outcome = PrimesFileCheckResult::Outcome;
using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

constexpr quint64 UpTo = 2'000'000;

struct CheckRow {
    std::string name;
    // Damages the file's text; returns the offset of the first wrong byte (or -1: none).
    std::function<qsizetype(QByteArray& text)> damage;
    Outcome outcome;
};

class FileCheck : public ::testing::TestWithParam<CheckRow> {};

// The primes whose text, with the TAB or line end after it, ends before `at`.
quint64 WholeBefore(const QByteArray& text, qsizetype at)
{
    const qsizetype headerEnd = text.indexOf('\n') + 1;
    const QByteArray before = text.mid(headerEnd, at - headerEnd);
    return static_cast<quint64>(before.count('\t') + before.count('\n'));
}

TEST_P(FileCheck, FindsTheFirstWrongByte)
{
    const CheckRow& row = GetParam();
    const PrimeTable table = TableUpTo(UpTo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    QByteArray text = ReadAll(path);
    const qsizetype at = row.damage(text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    const PrimesFileCheckResult result = PrimesFileCheck(path, table.last(), table.size(), 10);
    EXPECT_EQ(result.outcome, row.outcome);
    if (row.outcome == Outcome::Damaged) {
        const quint64 sound = WholeBefore(text, at);
        EXPECT_EQ(result.soundCount, sound);
        EXPECT_EQ(result.lastSound, ReferencePrimes::UpTo(UpTo)[sound - 1]);
    }
}

// Changes one figure of the prime `field` (with its TABs); returns the field's first byte.
qsizetype ChangeAFigure(QByteArray& text, const char* field, qsizetype figure, char to)
{
    const qsizetype at = text.indexOf(field) + 1;
    text[at + figure] = to;
    return at;
}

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

// The text is made in pieces of 16384 primes: a wrong byte at the join of two pieces, in the
// separator or the figures after it, is found as anywhere else.
qsizetype ChangeAtTheJoin(QByteArray& text, qsizetype past)
{
    const qsizetype at = SeparatorAfter(text, 16'384) + past;
    text[at] = text[at] == '5' ? '7' : '5';
    return at;
}

INSTANTIATE_TEST_SUITE_P(PrimesFileJoins,
                         FileCheck,
                         ::testing::Values(CheckRow{"SeparatorAtAJoin",
                                                    [](QByteArray& text) { return ChangeAtTheJoin(text, 0); },
                                                    Outcome::Damaged},
                                           CheckRow{"FigureAfterAJoin",
                                                    [](QByteArray& text) { return ChangeAtTheJoin(text, 1); },
                                                    Outcome::Damaged},
                                           CheckRow{
                                               "FigureBeforeAJoin",
                                               [](QByteArray& text) { return ChangeAtTheJoin(text, -1); },
                                               Outcome::Damaged},
                                           CheckRow{"LineEndAtAJoin",
                                                    [](QByteArray& text) {
                                                        // The 16390th prime ends a line: its CR LF's second
                                                        // byte.
                                                        const qsizetype at = SeparatorAfter(text, 16'390) + 1;
                                                        text[at] = ' ';
                                                        return at;
                                                    },
                                                    Outcome::Damaged}),
                         RowName());

INSTANTIATE_TEST_SUITE_P(
    PrimesFile,
    FileCheck,
    ::testing::Values(CheckRow{"Whole", [](QByteArray&) { return qsizetype{-1}; }, Outcome::Sound},
                      CheckRow{"OnePrimeChanged",
                               [](QByteArray& text) { return ChangeAFigure(text, "\t1000003\t", 6, '5'); },
                               Outcome::Damaged},
                      CheckRow{"NulBytesInTheMiddle",
                               [](QByteArray& text) {
                                   const qsizetype at = text.size() / 2;
                                   text.replace(at, 64 * 1024, QByteArray(64 * 1024, '\0'));
                                   return at;
                               },
                               Outcome::Damaged},
                      CheckRow{"CutShort",
                               [](QByteArray& text) {
                                   text.chop(1000);
                                   return text.size();
                               },
                               Outcome::Damaged},
                      CheckRow{"OneByteTooMany",
                               [](QByteArray& text) {
                                   text.append('\n');
                                   return text.size() - 1;
                               },
                               Outcome::Damaged}),
    RowName());

TEST(PrimesFile, CheckStopsWhenAsked)
{
    const PrimeTable table = TableUpTo(UpTo);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    const std::atomic<bool> stop{true};
    EXPECT_EQ(PrimesFileCheck(path, table.last(), table.size(), 10, &stop).outcome, Outcome::Stopped);
}

} // namespace
