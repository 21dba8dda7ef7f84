// SPDX-License-Identifier: GPL-3.0-or-later
// The sizing of the worker threads: the cores a test may claim, and how many threads the address
// space left under a real limit (RLIMIT_AS, set in a child process) can take; a thread the system
// refuses is no thread, never an exception.
#include "ui_services/core/WorkerThreads.h"

#include "support/InChild.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr quint64 MB = quint64{1} << 20;

// The address space mapped now (VmSize).
quint64 Mapped()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<quint64>(::sysconf(_SC_PAGESIZE));
}

// A sanitizer's runtime maps terabytes of shadow at start and more on the way: a limit above what
// is mapped means nothing under it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderSanitizer = true;
#else
constexpr bool UnderSanitizer = false;
#endif

struct CoresRow {
    std::string name;
    const char* value; // MARVO_CORES_FOR_TESTS, or none
    unsigned cores;    // 0: the machine's own
};

class CoresForTests : public ::testing::TestWithParam<CoresRow> {};

TEST_P(CoresForTests, StandsForTheMachinesCoresWhenItIsACount)
{
    const CoresRow& row = GetParam();
    ::unsetenv("MARVO_CORES_FOR_TESTS");
    const unsigned machine = WorkerThreads::Cores();
    if (row.value != nullptr)
        ::setenv("MARVO_CORES_FOR_TESTS", row.value, 1);
    const unsigned cores = WorkerThreads::Cores();
    ::unsetenv("MARVO_CORES_FOR_TESTS");
    EXPECT_GE(machine, 1u);
    EXPECT_EQ(cores, row.cores == 0 ? machine : row.cores);
}

INSTANTIATE_TEST_SUITE_P(Cores,
                         CoresForTests,
                         ::testing::Values(CoresRow{"Unset", nullptr, 0},
                                           CoresRow{"Sixteen", "16", 16},
                                           CoresRow{"SixtyFour", "64", 64},
                                           CoresRow{"ZeroIsNoCount", "0", 0},
                                           CoresRow{"WordIsNoCount", "many", 0},
                                           CoresRow{"TrailingJunkIsNoCount", "16x", 0},
                                           CoresRow{"BeyondAnyMachine", "100000", 0}),
                         RowName());

struct RoomRow {
    std::string name;
    std::optional<quint64> roomMB; // address space left above what is mapped; none: no limit
    unsigned wanted;
    quint64 bytesEach;
    unsigned least; // the threads it must give at least
    unsigned most;  // and at most
};

class AffordableUnderLimit : public ::testing::TestWithParam<RoomRow> {};

TEST_P(AffordableUnderLimit, GivesWhatTheAddressSpaceLeftHolds)
{
    const RoomRow& row = GetParam();
    if (UnderSanitizer && row.roomMB)
        GTEST_SKIP() << "a sanitizer's address space is no user's";
    const QByteArray given = InChild([&] {
        if (row.roomMB) {
            const rlim_t limit = static_cast<rlim_t>(Mapped() + *row.roomMB * MB);
            const struct rlimit set {
                limit, limit
            };
            if (::setrlimit(RLIMIT_AS, &set) != 0)
                return QByteArray("setrlimit failed");
        }
        return QByteArray::number(WorkerThreads::Affordable(row.wanted, row.bytesEach));
    });
    bool number = false;
    const unsigned threads = given.toUInt(&number);
    ASSERT_TRUE(number) << given.constData();
    EXPECT_GE(threads, row.least);
    EXPECT_LE(threads, row.most);
}

// A thread costs its stack (8 MB by default), an arena's reserve (64 MB, for the first, where the
// limit leaves room for two arenas) and its own work; 48 MB stay with the caller.
INSTANTIATE_TEST_SUITE_P(
    Room,
    AffordableUnderLimit,
    ::testing::Values(RoomRow{"NoLimitGivesEveryThreadAsked", std::nullopt, 64, 0, 64, 64},
                      RoomRow{"CallersShareOnlyGivesNone", 40, 16, 0, 0, 0},
                      RoomRow{"RoomForAFewGivesFewerThanAsked", 400, 64, 0, 2, 44},
                      RoomRow{"EachOneWorkCounts", 400, 64, 256 * MB, 0, 1},
                      RoomRow{"PlentyGivesEveryThreadAsked", 8192, 16, MB, 16, 16},
                      RoomRow{"NoneAskedGivesNone", 8192, 0, 0, 0, 0}),
    RowName());

TEST(WorkerThreadsStart, RefusedThreadIsNoThreadNotAnException)
{
    if (UnderSanitizer)
        GTEST_SKIP() << "a sanitizer's address space is no user's";
    const QByteArray outcome = InChild([] {
        // Room for no stack.
        const rlim_t limit = static_cast<rlim_t>(Mapped() + MB);
        const struct rlimit set {
            limit, limit
        };
        if (::setrlimit(RLIMIT_AS, &set) != 0)
            return QByteArray("setrlimit failed");
        std::optional<std::thread> thread = WorkerThreads::Start([] {});
        if (!thread)
            return QByteArray("refused");
        thread->join();
        return QByteArray("started");
    });
    EXPECT_EQ(outcome, "refused");
}

TEST(WorkerThreadsStart, ThreadRunsItsBody)
{
    bool ran = false;
    std::optional<std::thread> thread = WorkerThreads::Start([&] { ran = true; });
    ASSERT_TRUE(thread);
    thread->join();
    EXPECT_TRUE(ran);
}

} // namespace

struct ArenaRow {
    const char* name;
    std::optional<quint64> limitMB; // the process's whole address space; none: no limit
    int arenas;
};

class ArenasUnderLimit : public ::testing::TestWithParam<ArenaRow> {};

// Another arena reserves 64 MB of address space, which a tight limit cannot spare: the threads
// then share the main one.
TEST_P(ArenasUnderLimit, ShareTheMainArenaUnderATightLimit)
{
    const ArenaRow& row = GetParam();
    if (UnderSanitizer && row.limitMB)
        GTEST_SKIP() << "a sanitizer's address space is no user's";
    const QByteArray given = InChild([&] {
        if (row.limitMB) {
            const auto limit = static_cast<rlim_t>(*row.limitMB * MB);
            const struct rlimit set {
                limit, limit
            };
            if (::setrlimit(RLIMIT_AS, &set) != 0)
                return QByteArray("setrlimit failed");
        }
        return QByteArray::number(WorkerThreads::ArenaMax());
    });
    EXPECT_EQ(given, QByteArray::number(row.arenas));
}

INSTANTIATE_TEST_SUITE_P(Arenas,
                         ArenasUnderLimit,
                         ::testing::Values(ArenaRow{"NoLimitKeepsTwo", std::nullopt, 2},
                                           ArenaRow{"WindowsSmallestLimitSharesOne", 160, 1},
                                           ArenaRow{"JustBelowAGigabyteSharesOne", 1023, 1},
                                           ArenaRow{"FromAGigabyteKeepsTwo", 1024, 2}),
                         RowName());
