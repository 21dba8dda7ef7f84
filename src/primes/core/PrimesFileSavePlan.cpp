// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileSavePlan.h"

#include <QFileInfo>

namespace {

// The same file under two spellings of its path (a link, "..").
bool SamePlace(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

PrimesFileSavePlan
PrimesFileSavePlanFor(const KnownPrimesFile& known, const QString& path, int perLine, QDate today)
{
    const std::optional<PrimesFileStamp> now = PrimesFileStampOf(path);
    // The file read, chosen again in the save dialog or not, is replaced only as it was read: the
    // dialog's "replace it?" knows nothing of another program having changed it since.
    const bool sameFile = !known.path.isEmpty() && SamePlace(known.path, path);
    PrimesFileSavePlan plan;
    PrimesFileSaveRequest& request = plan.request;
    request.path = path;
    request.perLine = perLine;
    request.today = today;
    request.readStamp = sameFile ? known.stamp : now;
    if (!sameFile)
        return plan;
    if (known.damaged)
        request.keepOld = KeepOldBeside::AlwaysAsDamaged;
    else if (known.foreign || known.unread || known.partial)
        request.keepOld = KeepOldBeside::Always;
    if (known.unread && now) {
        plan.askFirst = true;
        request.readStamp = now;
    }
    return plan;
}
