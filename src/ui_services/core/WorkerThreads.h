// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <thread>

// Where every worker thread of the program comes from, the counting library's included: how many
// a piece of work may start, from the cores and from the address space the process may still map
// under its limit (ulimit -v, RLIMIT_AS), and the starting itself, which a refusal of the system
// turns into no thread rather than an exception or an end of the process. The tasks the user may
// still create (ulimit -u, RLIMIT_NPROC, which counts the threads of all the user's processes)
// bound the threads as the address space does.
//
// A thread maps its stack and, for its first allocations, a malloc arena of 64 MB: the arenas are
// capped (M_ARENA_MAX) so that their count stays small whatever the cores, and both are counted
// with the thread's own working memory. The counting library's threads (libgomp's) end the
// process when one cannot be made, so their number is set from here before each count.
//
// The environment variable MARVO_CORES_FOR_TESTS stands for the machine's cores, so that a test
// runs the sizing as on a machine of 16 or 64 cores; it is read here alone.
namespace WorkerThreads {

// The malloc arenas the process may use, the main one included: two, or the main one alone under
// a tight address-space limit, where another arena's reserve would take the room kept to work.
int ArenaMax();

// Caps the malloc arenas; done by every function below as well, the sooner the better (before
// other threads start).
void Prepare();

// The cores the process may run on (at least one).
unsigned Cores();

// The address space the process may still map, in bytes; nullopt when it has no limit.
std::optional<quint64> AddressSpaceLeft();

// Whether `bytes` more may be mapped while the address space left keeps room for the rest of the
// program (the windows' painting, the libraries it loads later, a thread or two): always without
// a limit. A table that grows up to the limit would leave the toolkit, which does not survive a
// refused allocation, nothing to paint with.
bool RoomFor(quint64 bytes);

// For a program with windows: threads leave room for the painting as well as the caller's work,
// since the toolkit does not survive a refused allocation while it paints (a save's threads under
// a tight ulimit -v left it none), and tasks for the toolkit's own threads, whose refusal it does
// not survive either.
void KeepRoomToPaint();

// Whether the address space left can hold the windows' painting at all; a limit below it leaves
// the toolkit no way to paint even a message.
bool RoomToOpenWindows();

// How many more tasks (threads or processes) the user may create under RLIMIT_NPROC, counted
// from the threads of the user's processes that this process can see, so at most what the
// system allows; nullopt when there is no limit, or for root, whom the system does not hold to it.
std::optional<quint64> TasksLeft();

// Whether the user may still create the threads the toolkit starts with its windows.
bool TasksToOpenWindows();

// How many new threads, at most `wanted`, may be started now when each needs `bytesEach` of its
// own besides its stack and arena: the address space left, less room kept for the calling
// thread and `sharedBytes` that the work takes in common (a library's tables), must hold them
// all, and the tasks left, less a few kept for the rest of the program, must count them all.
// Zero when none fits: the work then runs on the calling thread.
unsigned Affordable(unsigned wanted, quint64 bytesEach, quint64 sharedBytes = 0);

// Starts `body` on a new thread; nullopt when the system refused the thread.
std::optional<std::thread> Start(std::function<void()> body);

} // namespace WorkerThreads
