// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"

#include <QString>

#include <atomic>

// A primes file that the reading took only in part (the memory budget stopped it) is trusted by
// its size: it has, to the byte, the size of the file this program writes for the primes its
// header announces. The check reads it whole all the same, at the disk's pace, and compares it
// byte for byte with that text, sieved again as it goes: one prime changed, or NUL bytes where a
// crash left a hole, is damage the size does not show.
struct PrimesFileCheckResult {
    enum class Outcome {
        Sound,     // every byte is the writer's
        Damaged,   // a byte differs: the primes before it are sound
        Stopped,   // `stop` was raised
        Unreadable // the file could not be opened or read to its end (nothing is known)
    };
    Outcome outcome = Outcome::Sound;
    // After Damaged: how many primes of the file come, whole, before the first wrong byte, and the
    // largest of them (0 when none).
    quint64 soundCount = 0;
    quint64 lastSound = 0;
};

// Compares the file at `path` with the text of the `count` primes up to `upTo`, `perLine` a line,
// as PrimesFileWrite writes it. A raised `stop` ends the check between pieces. `progress` is told
// the bytes compared.
PrimesFileCheckResult PrimesFileCheck(const QString& path,
                                      quint64 upTo,
                                      quint64 count,
                                      int perLine,
                                      const std::atomic<bool>* stop = nullptr,
                                      const PrimesFileProgress& progress = {});
