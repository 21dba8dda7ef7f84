// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/KnownPrimes.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/core/PrimesFileSave.h"

#include <QString>

#include <atomic>
#include <optional>

// What a save of the table writes from: every prime the program knows. Past the table (the list
// window's limit, a file trusted by its size) they are sieved again as they are written.
PrimesSource
PrimesFileSaveSource(const PrimeTable& table, const KnownPrimes& known, const std::atomic<bool>* stop);

// What the program makes of a save's end, decided from what the file thread brought back: whether
// the file was written, what then counts as saved and is known of the file, and what the user is
// told. Every message names the file and the cause, and the counts before and after when the old
// file was a primes file of this program.
struct PrimesFileSaveEnd {
    bool written = false;
    // After a write: the primes saved, and the file as it is now.
    quint64 primesFromFile = 0;
    KnownPrimesFile known;
    // Where the old file was kept, told as a note; empty when nothing was kept.
    QString note;
    // Why nothing was written, told as a caution; empty after a write.
    QString caution;
};

// `saved` is nothing when the lock kept the save from running (lockProblem says why); `stampNow`
// is the file's stamp after a write; `source` is what was written. `soundBeforeDamage`: the file
// replaced was found damaged just before (its check had not ended when the save began), its first
// so many primes sound; the note then tells the damage with where the file was kept.
PrimesFileSaveEnd PrimesFileSaveEndFor(const QString& path,
                                       const PrimesSource& source,
                                       const std::optional<PrimesFileSaveResult>& saved,
                                       const QString& lockProblem,
                                       const std::optional<PrimesFileStamp>& stampNow,
                                       std::optional<quint64> soundBeforeDamage = std::nullopt);
