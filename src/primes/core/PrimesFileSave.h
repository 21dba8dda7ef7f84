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
    // What is kept beside at the moment of replacing, besides what the rule keeps anyway (a file
    // that would lose primes or is not a whole primes file of this program): a caller forces the
    // old file to be kept with Always ("(ancien, …)": a file never read, read in part, someone
    // else's) or AlwaysAsDamaged ("(endommagé)": a file found damaged, by the read or later).
    KeepOldBeside keepOld = KeepOldBeside::WhenLosing;
    // Names the kept copy ("2027-01-04").
    QDate today;
};

enum class PrimesFileSaveOutcome {
    Written,
    NotRegular,    // a folder, device, FIFO… took the place: left alone
    ChangedOnDisk, // another program wrote the file since it was read: left alone
    OldNotKept,    // the file there had to be kept beside and could not be: left alone
    ForeignLink,   // a link to a file that is not a primes file of ours: nothing written
    WriteError     // Txt_ErreurEcritFich; the previous file is intact
};

struct PrimesFileSaveResult {
    PrimesFileSaveOutcome outcome = PrimesFileSaveOutcome::WriteError;
    // Where the old file was kept (to tell the user), when it was.
    QString keptPath;
    // A file was there when the save began (a failed save then says it stayed as it was).
    bool hadFile = false;
    // Why it was kept (or was to be, for OldNotKept).
    KeptBecause keptBecause = KeptBecause::None;
    // What was there when it was replaced: its kind and its header's count (oldCount), beside the
    // count written in its place (newCount), for the user to be told both.
    PrimesFileThere::Kind oldKind = PrimesFileThere::Kind::Nothing;
    quint64 oldCount = 0;
    quint64 newCount = 0;
    // ForeignLink: the file the link names.
    QString linkTarget;
    // Why a WriteError or OldNotKept happened, in French ("le disque est plein"); empty when unknown.
    QString cause;
};

PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimeTable& table,
                                    const PrimesFileProgress& progress = {});
// The same save from the table or from every prime up to a bound (see PrimesSource).
PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimesSource& source,
                                    const PrimesFileProgress& progress = {});
