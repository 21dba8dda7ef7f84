// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileAccess.h"

#include <QString>

#include <optional>

// What the program makes of a read of its primes file, decided from what the file thread brought
// back: which table to use, how many of its primes count as saved in the file (the rest is offered
// for saving at the quit), what a later save must know of the file, what the user is told, and
// what is left to ask or to start. The progress window shows the read and asks; it decides nothing.
//
// - Sound: the file's table, its count as saved.
// - Empty: the default table 2, 3, 5, 7, none of it saved, nothing told.
// - Not a primes file: the default table; the user is asked whether to keep the file chosen (a
//   later save overwrites it) or to forget it (PrimesFileForeignAnswered); it is kept beside first.
// - Not read (a lock, a refused access, not a regular file): the default table, none of it new,
//   the file never replaced unasked; the reason is told.
// - Stopped (Escape, a quit): what was read, none of it new, the whole file kept beside first; told
//   unless a quit stopped it.
// - Damaged or cut short by the memory budget: the sound beginning, none of it new; the file kept
//   beside first. A whole file larger than the budget, as this program writes it (its size vouches
//   for its range), is trusted instead: all of it counts as saved, the range known extends to its
//   end and it is checked in the background; nothing is told.

// What the file thread brought back.
struct PrimesFileReadOutcome {
    // Nothing when the lock kept the file from being read (lockProblem says why).
    std::optional<PrimesFileReadResult> read;
    QString lockProblem;
    // For a read stopped by the memory budget: the file's largest prime when its size vouches for
    // its range (PrimesFileRangeEnd), looked at under the lock.
    std::optional<quint64> rangeEnd;
    // A quit stopped the read: nothing is told.
    bool quitting = false;
};

struct PrimesFileLoad {
    // The read's table (moved in by the caller), or else the default table 2, 3, 5, 7.
    bool tableFromRead = false;
    quint64 primesFromFile = 0;
    KnownPrimesFile known;
    // Told to the user as a caution; empty when nothing is told.
    QString caution;
    // Not a primes file: the user is asked, and the answer completes this decision.
    bool askAboutForeign = false;
    // The user chose to forget the file: it is no longer the program's primes file.
    bool forgetFile = false;
    // Trusted by its size: the range known extends to trustedEnd, and the file is checked in the
    // background (headerCount primes, perLine a line).
    std::optional<quint64> trustedEnd;
    quint64 headerCount = 0;
    int perLine = 0;
};

PrimesFileLoad PrimesFileLoadFor(const QString& path, const PrimesFileReadOutcome& outcome);

// The answer to the question about a file that is not a primes file. Kept: a later save
// overwrites it; forgotten: the file is no longer chosen; unanswered (a quit closed the question):
// it stays chosen as it was, and nothing is offered for saving over it.
enum class ForeignFileAnswer { Keep, Forget, Unanswered };
void PrimesFileForeignAnswered(PrimesFileLoad& load, ForeignFileAnswer answer);

// Damage that the background check found in a file trusted by its size, told as for any damaged
// file: `kept` primes are kept.
QString PrimesFileLateDamageMessage(const QString& path, quint64 kept);
