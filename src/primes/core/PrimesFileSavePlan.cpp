// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileSavePlan.h"

#include "messages/core/Localisation.h"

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
PrimesFileSavePlanFor(const KnownPrimesFile& known, const QString& path, int perLine, bool chosenNow)
{
    const std::optional<PrimesFileStamp> now = PrimesFileStampOf(path);
    // A file never read is what was known of it whatever its stamp; one read, only as it was read.
    const bool sameFile = !known.path.isEmpty() && SamePlace(known.path, path) &&
                          (!chosenNow || known.unread || known.stamp == now);
    PrimesFileSavePlan plan;
    PrimesFileSaveRequest& request = plan.request;
    request.path = path;
    request.perLine = perLine;
    request.readStamp = sameFile && !chosenNow ? known.stamp : now;
    if (!sameFile)
        return plan;
    request.damaged = known.damaged;
    if (known.foreign || known.unread || known.partial)
        request.keepMark = Localisation::Txt_MotAncien();
    if (known.unread && now) {
        plan.askFirst = true;
        request.readStamp = now;
    }
    return plan;
}
