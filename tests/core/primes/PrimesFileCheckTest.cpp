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
