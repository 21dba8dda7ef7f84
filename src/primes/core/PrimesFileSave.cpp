// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileSave.h"

// Saves primes over a file only if that file is still as it was read, and turns what the writer
// reports into one outcome. The table form wraps the table as a source with no stop flag and calls
// the other form. That one looks at the path once, refuses on its kind or stamp, then hands the
// same look to the writer along with a replacement record, from which the result is filled.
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
    result.newCount = source.count;
    // One look for the kind, the stamp compare and the writer.
    const PrimesFileLook now = PrimesFileLookAt(request.path);
    const PrimesFilePathKind kind = now.kind;
    if (kind == PrimesFilePathKind::NotRegular) {
        result.outcome = PrimesFileSaveOutcome::NotRegular;
        return result;
    }
    // The result still holds its initial WriteError, with no cause.
    if (kind == PrimesFilePathKind::Unreachable)
        return result;
    result.hadFile = kind == PrimesFilePathKind::Regular;
    // Both stamps are optional: two empty ones match, which is a new file, while a file that has
    // appeared or vanished since the read differs.
    if (now.stamp != request.readStamp) {
        result.outcome = PrimesFileSaveOutcome::ChangedOnDisk;
        return result;
    }
    // What to keep of the old file is decided by the writer at the moment of replacing it.
    PrimesFileReplacement replacement{request.keepOld, request.today, {}, KeptBecause::None, {}, false, {}};
    const bool written =
        PrimesFileWrite(request.path, source, request.perLine, progress, &result.cause, &replacement, &now);
    // The writer gives one false for several refusals, so the record tells them apart; WriteError
    // is what remains.
    result.outcome = written                                    ? PrimesFileSaveOutcome::Written
                     : !replacement.foreignLinkTarget.isEmpty() ? PrimesFileSaveOutcome::ForeignLink
                     : replacement.notKept                      ? PrimesFileSaveOutcome::OldNotKept
                                                                : PrimesFileSaveOutcome::WriteError;
    result.linkTarget = replacement.foreignLinkTarget;
    result.keptPath = replacement.keptPath;
    result.keptBecause = replacement.keptBecause;
    // Copied after a failure too, since the message for OldNotKept needs the old kind and count.
    result.oldKind = replacement.there.kind;
    result.oldCount = replacement.there.count;
    return result;
}
