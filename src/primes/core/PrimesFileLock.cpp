// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileLock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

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
    // Never stale by age alone: the toolkit would take over a live holder's lock after that time.
    // A dead holder of this machine is recognised by its process id (see Lock for the rest).
    m_lock.setStaleLockTime(0);
}

PrimesFileLock::Result PrimesFileLock::Lock(std::chrono::milliseconds wait)
{
    if (m_lock.tryLock(wait))
        return Result::Locked;
    if (m_lock.error() != QLockFile::LockFailedError)
        return Result::Unavailable;
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.getLockInfo(&pid, &host, &application)) {
        if (host.isEmpty() || host == QSysInfo::machineHostName())
            return Result::Busy;
        m_holderHost = host;
        return Result::OtherHost;
    }
    // Nothing readable in the lock: a holder caught between making the file and writing in it,
    // or a crash at that moment. Only an old one is taken over.
    const QDateTime modified = QFileInfo(m_path).lastModified().toUTC();
    const qint64 ageMs = modified.msecsTo(QDateTime::currentDateTimeUtc());
    if (!modified.isValid() || ageMs < std::chrono::milliseconds(StaleUnreadableAfter).count())
        return Result::Busy;
    if (m_lock.removeStaleLockFile() && m_lock.tryLock(0))
        return Result::Locked;
    return m_lock.error() == QLockFile::LockFailedError ? Result::Busy : Result::Unavailable;
}
