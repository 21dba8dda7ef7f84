// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/RemoveOnSignal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A slot is Free, Claimed (its name being written or cleared) or Armed (the handler removes it).
enum SlotState : int { Free, Claimed, Armed };

struct Slot {
    std::atomic<int> state{Free};
    bool folder = false;
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

// Files written at once by one process: the primes file, its lock and the settings file, with room
// to spare.
std::array<Slot, 8> Slots;
// The child process working in a private folder, ended before the folder is removed.
std::atomic<pid_t> Child{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the signal handler reads the child");

// The folder's entries and then the folder, with calls that are safe in a signal handler (the
// directory stream functions allocate): the entries are read with getdents64.
void EmptyAndRemoveFolder(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        alignas(8) char entries[4096];
        long size;
        while ((size = ::syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0) {
            for (long at = 0; at < size;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                    ::unlinkat(folder, name, 0);
                at += entry->d_reclen;
            }
        }
        ::close(folder);
    }
    ::rmdir(path);
}

int ClaimSlot(const QByteArray& path, bool folder)
{
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        int expected = Free;
        if (!Slots[i].state.compare_exchange_strong(expected, Claimed, std::memory_order_acquire))
            continue;
        std::memcpy(Slots[i].path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
        Slots[i].folder = folder;
        Slots[i].state.store(Armed, std::memory_order_release);
        return static_cast<int>(i);
    }
    return -1;
}

extern "C" void RemoveAndEnd(int signal)
{
    const int savedErrno = errno;
    if (const pid_t child = Child.load(std::memory_order_acquire); child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    // Last noted, first removed: a file's lock, noted before the file's temporary, goes after it.
    for (auto at = Slots.rbegin(); at != Slots.rend(); ++at) {
        Slot& slot = *at;
        if (slot.state.load(std::memory_order_acquire) != Armed)
            continue;
        if (slot.folder)
            EmptyAndRemoveFolder(slot.path);
        else
            ::unlink(slot.path);
    }
    // The usual action, once the handler returns: the process ends by this signal, as its parent
    // expects of an interrupted program.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = savedErrno;
}

} // namespace

RemoveOnSignal::RemoveOnSignal(const QByteArray& path) : m_slot(ClaimSlot(path, false)) {}

RemoveOnSignal::~RemoveOnSignal()
{
    if (m_slot < 0)
        return;
    Slots[static_cast<std::size_t>(m_slot)].state.store(Free, std::memory_order_release);
}

RemoveFolderOnSignal::RemoveFolderOnSignal(const QByteArray& path) : m_slot(ClaimSlot(path, true)) {}

RemoveFolderOnSignal::~RemoveFolderOnSignal()
{
    Child.store(0, std::memory_order_release);
    if (m_slot >= 0)
        Slots[static_cast<std::size_t>(m_slot)].state.store(Free, std::memory_order_release);
}

void RemoveFolderOnSignal::SetChild(pid_t child)
{
    Child.store(child, std::memory_order_release);
}

void InstallRemoveOnSignal()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveAndEnd;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}
