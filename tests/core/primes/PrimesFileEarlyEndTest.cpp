// SPDX-License-Identifier: GPL-3.0-or-later
// A reading that ends before the end of the file: stopped when asked (Escape, a quit), or damage
// told as soon as it is seen, so that a huge damaged file is never read to its last byte first.
#include "primes/core/PrimesFile.h"

#include "PrimesFileFixtures.h"
#include "ReferencePrimes.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using PrimesFileFixtures::TableUpTo;

// A stop raised after `reports` progress reports (0: before the reading starts).
struct StopRow {
    std::string name;
    int reports;
    bool wholeHead; // the first values were read: the table is a sound prefix beyond 2, 3, 5, 7
};

class ReadingStop : public ::testing::TestWithParam<StopRow> {};

TEST_P(ReadingStop, KeepsTheSoundPrefixAndCountsAsNeitherDamageNorWhole)
{
    const StopRow& row = GetParam();
    const PrimeTable table = TableUpTo(5'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    std::atomic<bool> stop{row.reports == 0};
    int reports = 0;
    const PrimesFileProgress progress = [&](quint64, quint64) {
        if (++reports == row.reports)
            stop.store(true);
    };
    const PrimesFileReadResult read =
        PrimesFileRead(path, PrimeTable::DefaultMemoryBudget(), progress, &stop);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    EXPECT_TRUE(read.stopped);
    EXPECT_FALSE(read.damaged);
    EXPECT_FALSE(read.memoryFull);
    EXPECT_EQ(read.countInFile, 0u);
    EXPECT_LT(read.table.size(), table.size());
    EXPECT_EQ(read.table.toVector(), ReferencePrimes::UpTo(read.table.last()));
    EXPECT_EQ(read.table.size() > 4, row.wholeHead);
}

INSTANTIATE_TEST_SUITE_P(PrimesFile,
                         ReadingStop,
                         ::testing::Values(StopRow{"BeforeTheFirstPiece", 0, false},
                                           StopRow{"AfterTheFirstPiece", 1, true}),
                         RowName());

// NUL bytes, which a crash or a disk fault leaves and text never holds.
struct NulRow {
    std::string name;
    QByteArray text;
    PrimesFileOutcome outcome;
    bool damaged;
    std::vector<quint64> table;
};

class NulBytes : public ::testing::TestWithParam<NulRow> {};

TEST_P(NulBytes, InThisProgramsFileAreDamage)
{
    const NulRow& row = GetParam();
    const PrimesFileReadResult read = PrimesFileReadBytes(row.text);
    EXPECT_EQ(read.outcome, row.outcome);
    EXPECT_EQ(read.damaged, row.damaged);
    EXPECT_EQ(read.table.toVector(), row.table);
}

const QByteArray Header = "Nombre de Nombres Premiers : 6\r\n";
const QByteArray Nuls(64, '\0');

INSTANTIATE_TEST_SUITE_P(PrimesFile,
                         NulBytes,
                         ::testing::Values(NulRow{"LinesOfNulsBetweenLines",
                                                  Header + "2\t3\t5\t7\r\n" + Nuls + "\r\n11\t13\r\n",
                                                  PrimesFileOutcome::ReadError,
                                                  true,
                                                  {2, 3, 5, 7}},
                                           NulRow{"NulsInsideAField",
                                                  Header + "2\t3\t5\t7\t11" + Nuls + "\t13\r\n",
                                                  PrimesFileOutcome::ReadError,
                                                  true,
                                                  {2, 3, 5, 7, 11}},
                                           NulRow{"NulsWhereAFieldStarts",
                                                  Header + "2\t3\t5\t7\t" + Nuls + "11\t13\r\n",
                                                  PrimesFileOutcome::ReadError,
                                                  true,
                                                  {2, 3, 5, 7}},
                                           // Without this program's header, a line that does not start with a
                                           // number adds nothing, as for any other text.
                                           NulRow{"WithoutTheHeaderALineOfNulsAddsNothing",
                                                  "2\t3\t5\t7\r\n" + Nuls + "\r\n11\t13\r\n",
                                                  PrimesFileOutcome::Table,
                                                  false,
                                                  {2, 3, 5, 7, 11, 13}}),
                         RowName());

// The size of 37 607 912 018 primes, holes (read as NUL bytes) after the first megabytes: the
// damage is told from the first hole, not after reading hundreds of gigabytes.
TEST(PrimesFile, HugeFileWithHolesIsToldDamagedAtTheFirstHole)
{
    const PrimeTable table = TableUpTo(1'000'000);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray text = file.readAll();
    text.replace("Nombre de Nombres Premiers : 78498", "Nombre de Nombres Premiers : 37607912018");
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(text), text.size());
    constexpr qint64 HugeSize = qint64{488} << 30;
    if (!file.resize(HugeSize))
        GTEST_SKIP() << "this file system keeps no file of 488 GB with holes";
    file.close();
    quint64 readUpTo = 0;
    const PrimesFileProgress progress = [&](quint64 done, quint64) { readUpTo = done; };
    const PrimesFileReadResult read = PrimesFileRead(path, PrimeTable::DefaultMemoryBudget(), progress);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::ReadError);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.table.toVector(), table.toVector());
    EXPECT_LT(readUpTo, quint64{16} << 20);
}

} // namespace
