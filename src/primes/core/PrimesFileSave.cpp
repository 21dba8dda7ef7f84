// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileSave.h"

// Replaces a primes file on disk with the primes of a table or another source, but only after
// checks that can stop the save before anything is written. The table overload wraps its table as
// a source and hands over to the other one. That one looks at what is at the path, compares its
// stamp with the one read, keeps a copy of the old content if asked, then writes.
PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimeTable& table,
                                    const PrimesFileProgress& progress)
{
    return PrimesFileSave(request, PrimesSource{&table, table.last(), table.size(), nullptr}, progress);
}

PrimesFileSaveResult PrimesFileSave(const PrimesFileSaveRequest& request,
                                    const PrimesSource& source,
                                    const PrimesFileProgress& progress)
{
    PrimesFileSaveResult result;
    const PrimesFilePathKind kind = PrimesFilePathKindOf(request.path);
    if (kind == PrimesFilePathKind::NotRegular) {
        result.outcome = PrimesFileSaveOutcome::NotRegular;
        return result;
    }
    // The result still holds its defaults here, so the caller sees WriteError with an empty cause.
    if (kind == PrimesFilePathKind::Unreachable)
        return result;
    // Both sides may be empty, so a file that appeared where none was read also counts as changed.
    if (PrimesFileStampOf(request.path) != request.readStamp) {
        result.outcome = PrimesFileSaveOutcome::ChangedOnDisk;
        return result;
    }
    if ((request.damaged || !request.keepMark.isEmpty()) && kind == PrimesFilePathKind::Regular) {
        result.keptDamaged =
            KeepDamagedPrimesFile(request.path, request.damaged ? QString() : request.keepMark);
        // No kept name means no copy exists, so stopping here leaves the only original in place.
        if (result.keptDamaged.isEmpty()) {
            result.outcome = PrimesFileSaveOutcome::DamagedNotKept;
            return result;
        }
    }
    result.outcome = PrimesFileWrite(request.path, source, request.perLine, progress, &result.cause)
                         ? PrimesFileSaveOutcome::Written
                         : PrimesFileSaveOutcome::WriteError;
    return result;
}
