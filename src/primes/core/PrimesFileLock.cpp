// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileLock.h"

#include <QFileInfo>

QString PrimesFileLock::LockPathFor(const QString& primesFilePath)
{
    // Every name of one file leads to one lock: links and linked folders are resolved, the file's
    // own name too once it exists.
    const QFileInfo info(primesFilePath);
    QString target = info.canonicalFilePath();
    if (target.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        target = folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
    }
    return target + QStringLiteral(".lock");
}

PrimesFileLock::PrimesFileLock(const QString& primesFilePath)
    : m_path(LockPathFor(primesFilePath)), m_lock(m_path)
{
    // A computation may hold the lock for hours: only a holder that is gone makes it stale.
    m_lock.setStaleLockTime(0);
}

PrimesFileLock::Result PrimesFileLock::Lock(std::chrono::milliseconds wait)
{
    if (m_lock.tryLock(wait))
        return Result::Locked;
    return m_lock.error() == QLockFile::LockFailedError ? Result::Busy : Result::Unavailable;
}
