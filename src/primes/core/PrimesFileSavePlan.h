// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFileAccess.h"
#include "primes/core/PrimesFileSave.h"

#include <QString>

// What a save of the table over `path` must keep, decided from what the last read knew of the
// file. The quit's save and the save command (a place chosen in the save dialog) both decide
// here:
// - over the file read, replaced only as it was read (changed since by another program: refused,
//   ChangedOnDisk, even when the user has just chosen it again in the save dialog, whose question
//   knows nothing of that change); a damaged file is kept beside as "(endommagé)"; one that is not
//   a primes file, that was never read, or that the memory budget cut short as "(ancien, …)"; one
//   never read is replaced only once the user says so;
// - anywhere else: the file there now, as the user agreed to replace it.
// Below these, the writer keeps beside any file that would lose primes at the moment of replacing
// it (PrimesFileReplace.h). A caller that learns later that the file read is damaged sets
// KnownPrimesFile::damaged, or the request's keepOld to KeepOldBeside::AlwaysAsDamaged.
struct PrimesFileSavePlan {
    PrimesFileSaveRequest request;
    // The file was never read: the user must agree before it is replaced.
    bool askFirst = false;
};

// `today` names a copy kept beside.
PrimesFileSavePlan
PrimesFileSavePlanFor(const KnownPrimesFile& known, const QString& path, int perLine, QDate today);
