// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrimesFileFixtures.h"

#include "messages/core/Localisation.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimesFile.h"

#include "support/InChild.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

#include <sys/resource.h>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

struct RangeRow {
    const char* name;
    quint64 upTo;
    int perLine;
};

class RangeWriteTable : public ::testing::TestWithParam<RangeRow> {};

// Every prime up to a bound, sieved as it is written, gives the text the table's writer gives, of
// the size told beforehand.
TEST_P(RangeWriteTable, SameTextAsFromTheTableOfTheToldSize)
{
    const RangeRow& row = GetParam();
    QTemporaryDir dir;
    const QString fromTable = dir.filePath(QStringLiteral("table.txt"));
    const QString fromRange = dir.filePath(QStringLiteral("range.txt"));
    const PrimeTable table = TableUpTo(row.upTo);
    ASSERT_TRUE(PrimesFileWrite(fromTable, table, row.perLine));
    const quint64 count = PrimeCount::Pi(row.upTo);
    ASSERT_EQ(count, table.size());
    ASSERT_TRUE(PrimesFileWrite(fromRange, PrimesSource{nullptr, row.upTo, count, nullptr}, row.perLine));
    EXPECT_EQ(ReadAll(fromRange), ReadAll(fromTable));
    EXPECT_EQ(PrimesFileBytes(row.upTo, count, row.perLine), quint64(QFileInfo(fromRange).size()));
    EXPECT_EQ(PrimesFileRangeEnd(fromRange, count, quint64(row.perLine)),
              std::optional<quint64>(table.last()));
}

INSTANTIATE_TEST_SUITE_P(Ranges,
                         RangeWriteTable,
                         ::testing::Values(RangeRow{"DefaultTable", 7, 10},
                                           RangeRow{"OnePerLine", 101, 1},
                                           RangeRow{"SevenPerLineAcrossTheSmallSieve", 70'001, 7},
                                           RangeRow{"TenPerLineMillion", 1'000'003, 10},
                                           RangeRow{"FullLastLine", 29, 10},
                                           RangeRow{"ManyPerLine", 2'000'003, 999}),
                         RowName());

// The size of the largest file the window can ask for, from counting alone: the figures of the
// primes below each power of ten (pi(10^k) known), a TAB or CR LF after each prime (ten a line),
// and the header "Nombre de Nombres Premiers : 37607912018" with its CR LF.
TEST(PrimesFileBytes, LargestFileOfTheWindow)
{
    EXPECT_EQ(PrimesFileBytes(999'999'999'989, 37'607'912'018, 10), quint64{488'033'177'070});
}

// Escape while the primes are written: false, the cause told, the old file whole, no temporary left.
TEST(PrimesFileRangeWrite, StopKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(100), 10));
    const QByteArray old = ReadAll(path);
    std::atomic<bool> stop{true};
    QString cause;
    EXPECT_FALSE(PrimesFileWrite(path, PrimesSource{nullptr, 10'000'000, 664'579, &stop}, 10, {}, &cause));
    EXPECT_EQ(cause, Localisation::Txt_CauseEnregInterrompu());
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("primes.txt")});
}

// A file read only in part answers its whole range only when it is, to the byte, what its header
// announces.
TEST(PrimesFileRangeEnd, OnlyAWholeFileOfTheAnnouncedCount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(1'000'000), 10));
    EXPECT_EQ(PrimesFileRangeEnd(path, 78'498, 10), std::optional<quint64>(999'983));
    EXPECT_EQ(PrimesFileRangeEnd(path, 78'497, 10), std::nullopt);
    EXPECT_EQ(PrimesFileRangeEnd(path, 78'498, 7), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 2));
    file.close();
    EXPECT_EQ(PrimesFileRangeEnd(path, 78'498, 10), std::nullopt);
}

// A reading that filled the memory leaves the counts none: the range is then not known, and the
// caller hears so rather than an exception (a load in the window under ulimit -v).
TEST(PrimesFileRangeEnd, NotKnownWhenTheCountsAreRefusedMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's address space is no user's";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(PrimesFileWrite(path, TableUpTo(1'000'000), 10));
    const QByteArray outcome = InChild([&] {
        unsigned long long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        const bool read = statm != nullptr && std::fscanf(statm, "%llu", &pages) == 1;
        if (statm != nullptr)
            std::fclose(statm);
        // Nothing beyond what is mapped now: less than any count takes, even one to 10^6.
        const auto limit = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE));
        const struct rlimit set {
            limit, limit
        };
        if (!read || ::setrlimit(RLIMIT_AS, &set) != 0)
            return QByteArray("setrlimit failed");
        try {
            return QByteArray(PrimesFileRangeEnd(path, 78'498, 10) ? "known" : "not known");
        } catch (...) {
            return QByteArray("exception");
        }
    });
    EXPECT_EQ(outcome, QByteArray("not known"));
}

} // namespace
