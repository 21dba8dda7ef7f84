// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace WorkerThreads {

namespace {

// glibc's arenas beside the main one reserve this much address space each (HEAP_MAX_SIZE).
constexpr quint64 ArenaBytes = quint64{64} << 20;
// Below this address-space limit the threads share the main arena.
constexpr rlim_t TightAddressSpace = rlim_t{1} << 30;
// Kept for the calling thread's own work beyond the threads: the table it fills, the text it
// writes, the libraries it may still load.
constexpr quint64 KeptForCaller = quint64{48} << 20;
// A program with windows keeps room to paint them too (KeepRoomToPaint).
constexpr quint64 KeptToPaint = quint64{96} << 20;

quint64& KeptBesideThreads()
{
    static quint64 kept = KeptForCaller;
    return kept;
}
// Tasks kept beside a piece of work's threads for the rest of the program (a progress line, a
// library's thread), and for a program with windows, the toolkit's (its display connection, its
// image pool, a file dialog's, the network's); the count may also miss the user's processes this
// process cannot see.
constexpr quint64 TasksKeptForCaller = 4;
constexpr quint64 TasksKeptToPaint = 12;
// The tasks the toolkit starts with the windows and their first dialogs.
constexpr quint64 TasksToOpen = 8;
// What is taken as left when the user's tasks cannot be counted.
constexpr quint64 TasksLeftWhenUnknown = 8;

quint64& TasksKeptBesideThreads()
{
    static quint64 kept = TasksKeptForCaller;
    return kept;
}
// Kept for the rest of the program when a large piece of memory is taken (RoomFor).
constexpr quint64 KeptForProgram = quint64{96} << 20;
// The least address space the windows need to show and paint, once the toolkit is up.
constexpr quint64 ToOpenWindows = quint64{40} << 20;
// The most cores the environment may claim for a test.
constexpr unsigned MostCoresForTests = 1024;

std::optional<unsigned> CoresForTests()
{
    const char* text = std::getenv("MARVO_CORES_FOR_TESTS");
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    const unsigned long cores = std::strtoul(text, &end, 10);
    if (*end != '\0' || cores < 1 || cores > MostCoresForTests)
        return std::nullopt;
    return static_cast<unsigned>(cores);
}

unsigned SystemCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// The address space mapped now (VmSize).
std::optional<quint64> AddressSpaceUsed()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return std::nullopt;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    if (!read)
        return std::nullopt;
    return static_cast<quint64>(pages) * static_cast<quint64>(::sysconf(_SC_PAGESIZE));
}

// What a new thread maps for its stack and guard, as the C library gives them by default.
quint64 StackBytes()
{
    std::size_t stack = 8u << 20;
    std::size_t guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        std::size_t size = 0;
        if (::pthread_attr_getstacksize(&attributes, &size) == 0 && size > 0)
            stack = size;
        if (::pthread_attr_getguardsize(&attributes, &size) == 0)
            guard = size;
        ::pthread_attr_destroy(&attributes);
    }
    return quint64{stack} + guard;
}

// A line "Name:\t<number>..." of a /proc status file, or nullopt.
std::optional<unsigned long> StatusNumber(const std::string& line, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (line.compare(0, length, name) != 0)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long value = std::strtoul(line.c_str() + length, &end, 10);
    if (end == line.c_str() + length)
        return std::nullopt;
    return value;
}

// The threads of the process whose /proc status is `path` if its real user is `uid`; zero for
// another user's or a process gone meanwhile.
quint64 ThreadsOf(const std::string& path, uid_t uid)
{
    std::FILE* status = std::fopen(path.c_str(), "r");
    if (status == nullptr)
        return 0;
    std::optional<unsigned long> owner, threads;
    char buffer[256];
    while ((!owner || !threads) && std::fgets(buffer, sizeof buffer, status) != nullptr) {
        const std::string line(buffer);
        if (!owner)
            owner = StatusNumber(line, "Uid:");
        if (!threads)
            threads = StatusNumber(line, "Threads:");
    }
    std::fclose(status);
    return owner && *owner == uid ? threads.value_or(1) : 0;
}

// The threads of the user's processes, as RLIMIT_NPROC counts them (by real user); nullopt when
// the processes cannot be listed.
std::optional<quint64> UserTasks()
{
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return std::nullopt;
    const uid_t uid = ::getuid();
    quint64 tasks = 0;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        tasks += ThreadsOf(std::string("/proc/") + entry->d_name + "/status", uid);
    }
    ::closedir(proc);
    // This process at least, were its own status unreadable.
    return std::max<quint64>(tasks, 1);
}

} // namespace

int ArenaMax()
{
    static const int arenas = [] {
        struct rlimit limit {};
        const bool tight = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                           limit.rlim_cur < TightAddressSpace;
        return tight ? 1 : 2;
    }();
    return arenas;
}

void Prepare()
{
    static std::once_flag capped;
    std::call_once(capped, [] { ::mallopt(M_ARENA_MAX, ArenaMax()); });
}

unsigned Cores()
{
    Prepare();
    return CoresForTests().value_or(SystemCores());
}

std::optional<quint64> AddressSpaceLeft()
{
    Prepare();
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const std::optional<quint64> used = AddressSpaceUsed();
    // A limit whose use cannot be read leaves room for no thread.
    if (!used)
        return 0;
    const auto allowed = static_cast<quint64>(limit.rlim_cur);
    return allowed > *used ? allowed - *used : 0;
}

bool RoomFor(quint64 bytes)
{
    const std::optional<quint64> left = AddressSpaceLeft();
    return !left || (*left >= KeptForProgram && *left - KeptForProgram >= bytes);
}

void KeepRoomToPaint()
{
    KeptBesideThreads() = KeptToPaint;
    TasksKeptBesideThreads() = TasksKeptToPaint;
}

bool RoomToOpenWindows()
{
    const std::optional<quint64> left = AddressSpaceLeft();
    return !left || *left >= ToOpenWindows;
}

std::optional<quint64> TasksLeft()
{
    struct rlimit limit {};
    // The system does not hold root (the real user) to the limit.
    if (::getuid() == 0 || ::getrlimit(RLIMIT_NPROC, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const std::optional<quint64> tasks = UserTasks();
    if (!tasks)
        return TasksLeftWhenUnknown;
    const auto allowed = static_cast<quint64>(limit.rlim_cur);
    return allowed > *tasks ? allowed - *tasks : 0;
}

bool TasksToOpenWindows()
{
    const std::optional<quint64> left = TasksLeft();
    return !left || *left >= TasksToOpen;
}

namespace {

// At most `wanted` threads, as many as the tasks left allow beside those kept.
unsigned WithinTasks(unsigned wanted)
{
    const std::optional<quint64> left = TasksLeft();
    if (!left)
        return wanted;
    const quint64 kept = TasksKeptBesideThreads();
    return *left > kept ? static_cast<unsigned>(std::min<quint64>(wanted, *left - kept)) : 0;
}

} // namespace

unsigned Affordable(unsigned wanted, quint64 bytesEach, quint64 sharedBytes)
{
    if (wanted == 0)
        return 0;
    wanted = WithinTasks(wanted);
    const std::optional<quint64> left = AddressSpaceLeft();
    if (!left || wanted == 0)
        return wanted;
    const quint64 kept = KeptBesideThreads() + std::min(sharedBytes, *left);
    if (*left <= kept)
        return 0;
    const quint64 room = *left - kept;
    const quint64 each = StackBytes() + bytesEach;
    // Until the cap, each new thread may open an arena of its own.
    const auto cost = [&](quint64 threads) {
        return threads * each + std::min<quint64>(threads, quint64(ArenaMax() - 1)) * ArenaBytes;
    };
    unsigned threads = wanted;
    while (threads > 0 && cost(threads) > room)
        --threads;
    return threads;
}

std::optional<std::thread> Start(std::function<void()> body)
{
    Prepare();
    try {
        return std::thread(std::move(body));
    } catch (const std::system_error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace WorkerThreads
