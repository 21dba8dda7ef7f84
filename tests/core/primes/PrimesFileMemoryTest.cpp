// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file's reading under a real address-space limit (ulimit -v), swept from too small to
// enough: nothing is thrown and nothing aborts. A refused allocation or thread ends the reading as
// a full memory with a sound prefix kept, never as a damaged file. (The writer under a limit is
// tried by the command-line tool's checks, in a fresh process: here the memory that earlier tests
// freed would serve it.)
#include "primes/core/PrimesFile.h"

#include "PrimesFileFixtures.h"

#include "support/InChild.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/resource.h>

namespace {

using PrimesFileFixtures::TableUpTo;

// The primes up to 2·10^7: 1 270 607 of them, a file of 11 MB, a reading that starts the checking
// thread and the sieve's workers.
constexpr quint64 Limit = 20'000'000;

// The address space this process uses now, in bytes.
rlim_t AddressSpaceNow()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `body` in a child whose address space may grow by `room` bytes only.
QByteArray WithRoom(rlim_t room, const std::function<QByteArray()>& body)
{
    return InChild([&] {
        const rlimit limit{AddressSpaceNow() + room, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return QByteArray("setrlimit failed");
        return body();
    });
}

TEST(PrimesFileMemory, ReadingUnderAnAddressSpaceLimitEndsAsAFullMemory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    const PrimeTable table = TableUpTo(Limit);
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    const QByteArray whole = "Table " + QByteArray::number(table.size());
    bool fullSeen = false;
    bool wholeSeen = false;
    for (rlim_t mb = 0; mb <= 160; mb += 8) {
        const QByteArray got = WithRoom(mb << 20, [&] {
            const PrimesFileReadResult read = PrimesFileRead(path);
            if (read.outcome == PrimesFileOutcome::Table)
                return "Table " + QByteArray::number(read.table.size());
            // What was kept is the file's beginning, in order.
            const bool prefix = read.table.size() >= 4 && read.table.last() == table[read.table.size() - 1];
            return QByteArray(read.memoryFull && !read.damaged && prefix ? "full" : "wrong");
        });
        SCOPED_TRACE(mb);
        EXPECT_TRUE(got == "full" || got == whole) << got.toStdString();
        fullSeen = fullSeen || got == "full";
        wholeSeen = wholeSeen || got == whole;
    }
    EXPECT_TRUE(fullSeen);
    EXPECT_TRUE(wholeSeen);
}

} // namespace
