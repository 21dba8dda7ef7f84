// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/RemoveOnSignal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace {

// A slot is Free, Claimed (its name being written or cleared) or Armed (the handler removes it).
enum SlotState : int { Free, Claimed, Armed };

struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

// Files written at once by one process: the primes file and the settings file, with room to spare.
std::array<Slot, 8> Slots;

extern "C" void RemoveAndEnd(int signal)
{
    const int savedErrno = errno;
    for (Slot& slot : Slots)
        if (slot.state.load(std::memory_order_acquire) == Armed)
            ::unlink(slot.path);
    // The usual action, once the handler returns: the process ends by this signal, as its parent
    // expects of an interrupted program.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    errno = savedErrno;
}

} // namespace

RemoveOnSignal::RemoveOnSignal(const QByteArray& path)
{
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= PATH_MAX)
        return;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        int expected = Free;
        if (!Slots[i].state.compare_exchange_strong(expected, Claimed, std::memory_order_acquire))
            continue;
        std::memcpy(Slots[i].path, path.constData(), static_cast<std::size_t>(path.size()) + 1);
        Slots[i].state.store(Armed, std::memory_order_release);
        m_slot = static_cast<int>(i);
        return;
    }
}

RemoveOnSignal::~RemoveOnSignal()
{
    if (m_slot < 0)
        return;
    Slots[static_cast<std::size_t>(m_slot)].state.store(Free, std::memory_order_release);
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
