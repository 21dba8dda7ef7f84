// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace WorkerThreads {

namespace {

// glibc's arenas beside the main one reserve this much address space each (HEAP_MAX_SIZE).
constexpr quint64 ArenaBytes = quint64{64} << 20;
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

} // namespace

void Prepare()
{
    static std::once_flag capped;
    std::call_once(capped, [] { ::mallopt(M_ARENA_MAX, ArenaMax); });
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
}

bool RoomToOpenWindows()
{
    const std::optional<quint64> left = AddressSpaceLeft();
    return !left || *left >= ToOpenWindows;
}

unsigned Affordable(unsigned wanted, quint64 bytesEach, quint64 sharedBytes)
{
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
        return threads * each + std::min<quint64>(threads, ArenaMax - 1) * ArenaBytes;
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
