// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"

#include <QString>

#include <optional>

// A save of the prime table over a primes file that was read before, with the checks that keep
// other data safe. The caller holds the file's PrimesFileLock from the read to the end of the save.
struct PrimesFileSaveRequest {
    QString path;
    int perLine = 10;
    // The file as it was read (PrimesFileReadResult::stamp); nothing when it did not exist.
    std::optional<PrimesFileStamp> readStamp;
    // The file was read as damaged: it is kept beside before being replaced.
    bool damaged = false;
    // Another content that is kept beside before being replaced (a file that is not a primes file,
    // or one that could not be read), under this mark (Txt_MotAncien); empty for none.
    QString keepMark;
};

enum class PrimesFileSaveOutcome {
    Written,
    NotRegular,     // a folder, device, FIFO… took the place: left alone
    ChangedOnDisk,  // another program wrote the file since it was read: left alone
    DamagedNotKept, // the damaged file could not be kept beside: left alone
    WriteError      // Txt_ErreurEcritFich; the previous file is intact
};

struct PrimesFileSaveResult {
    PrimesFileSaveOutcome outcome = PrimesFileSaveOutcome::WriteError;
    // Where the damaged file was kept (to tell the user), when it was.
    QString keptDamaged;
    // Why a WriteError happened, in French ("le disque est plein"); empty when unknown.
    QString cause;
};

PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimeTable& table,
                                    const PrimesFileProgress& progress = {});
// The same save from the table or from every prime up to a bound (see PrimesSource).
PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimesSource& source,
                                    const PrimesFileProgress& progress = {});
