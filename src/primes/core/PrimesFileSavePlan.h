// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFileAccess.h"
#include "primes/core/PrimesFileSave.h"

#include <QString>

// What a save of the table over `path` must keep, decided from what the last read knew of the
// file. The quit's save and the save command both decide here, so that a file is never replaced
// by fewer primes than it holds without the original kept beside it:
// - over the file read, unchanged since: a damaged file is kept as "(endommagé)"; one that is not
//   a primes file, that was never read, or that the memory budget cut short (the table holds only
//   its beginning) as "(ancien)"; one never read is replaced only once the user says so;
// - over the file read, changed since by another program: refused (ChangedOnDisk), unless the user
//   has just chosen it in the save dialog, where the file as it is now is what was agreed to;
// - anywhere else: the file there now, as the user agreed to replace it.
struct PrimesFileSavePlan {
    PrimesFileSaveRequest request;
    // The file was never read: the user must agree before it is replaced.
    bool askFirst = false;
};

// `chosenNow`: the user has just chosen `path` in the save dialog (and agreed to replace what is
// there); otherwise the save goes to the file last read or written.
PrimesFileSavePlan
PrimesFileSavePlanFor(const KnownPrimesFile& known, const QString& path, int perLine, bool chosenNow);
