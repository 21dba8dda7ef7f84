// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// FLINT's quadratic sieve (qsieve_factor) in a child process, working in a private temporary
// folder. The sieve cannot be stopped once started and keeps its relations in a file that it names
// itself in the current folder: the child changes to the private folder, so the file is found and
// removed with it when the child ends, when the time runs out (the child is killed) and when the
// tool is ended by a signal (RemoveFolderOnSignal).
//
// The factors that the sieve found for `n` (decimal figures), not necessarily prime, or nothing when
// the deadline passed first or the child failed; `memoryFull` tells a child that ended for want of
// memory (the sieve's tables under ulimit -v), so that the cause told is the true one.
struct SieveOutcome {
    std::optional<std::vector<std::string>> factors;
    bool memoryFull = false;
    bool noProcess = false; // the user's process limit (ulimit -u) left no room for the child
};
SieveOutcome SieveInChild(const std::string& n,
                          std::optional<std::chrono::steady_clock::time_point> deadline);
