// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileLock.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// The machine id a lock file names (its fourth line), empty when it names none.
QByteArray HolderMachineId(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(4096).split('\n').value(3).trimmed();
}

// The holder named in a readable lock is a process of this machine: the same machine id when
// both are known (the toolkit's own rule), otherwise the same name.
bool HeldOnThisMachine(const QString& lockPath, const QString& host)
{
    const QByteArray holderId = HolderMachineId(lockPath);
    const QByteArray ourId = QSysInfo::machineUniqueId();
    if (!holderId.isEmpty() && !ourId.isEmpty())
        return holderId == ourId;
    return host.isEmpty() || host == QSysInfo::machineHostName();
}

} // namespace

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
        return Taken();
    if (m_lock.error() != QLockFile::LockFailedError)
        return Result::Unavailable;
    const QFileInfo lockInfo(m_path);
    if (lockInfo.exists() && !lockInfo.isFile())
        return Result::NotALock;
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock.getLockInfo(&pid, &host, &application)) {
        if (HeldOnThisMachine(m_path, host))
            return Result::Busy;
        m_holderHost = host;
        return Result::OtherHost;
    }
    return TakeOverWhenOld();
}

PrimesFileLock::Result PrimesFileLock::TakeOverWhenOld()
{
    // Nothing readable in the lock: a holder caught between making the file and writing in it,
    // a crash at that moment, or a lock this user may not read.
    const QFileInfo info(m_path);
    const bool empty = info.size() == 0;
    if (!empty && !QFile(m_path).open(QIODevice::ReadOnly))
        return Result::Unreadable;
    // Only an old one is taken over.
    const QDateTime modified = info.lastModified().toUTC();
    const qint64 ageMs = modified.msecsTo(QDateTime::currentDateTimeUtc());
    if (!modified.isValid() || ageMs < std::chrono::milliseconds(StaleUnreadableAfter).count())
        return Result::Busy;
    // The toolkit removes it only once it could open it for writing and no holder keeps it open;
    // an empty lock that this user may not write (another user's) goes by its name, seen again
    // just before as the same empty file, so that a lock made meanwhile stays.
    const auto sameEmptyLock = [&] {
        const QFileInfo now(m_path);
        return now.size() == 0 && now.lastModified() == info.lastModified();
    };
    const bool removed = m_lock.removeStaleLockFile() ||
                         (empty && !info.isWritable() && sameEmptyLock() && QFile::remove(m_path));
    if (removed && m_lock.tryLock(0))
        return Taken();
    return m_lock.error() == QLockFile::LockFailedError ? Result::Busy : Result::Unavailable;
}

PrimesFileLock::Result PrimesFileLock::Taken()
{
    // The lock path is the file's own (a link's target) with ".lock" added.
    RemoveDeadTemporaries(m_path.chopped(5));
    return Result::Locked;
}

bool PrimesFileLock::HolderHasOurName() const
{
    return !m_holderHost.isEmpty() && m_holderHost == QSysInfo::machineHostName();
}

QString PrimesFileLockMessage(PrimesFileLock::Result result, const PrimesFileLock& lock, const QString& path)
{
    using Result = PrimesFileLock::Result;
    switch (result) {
    case Result::Locked:
    case Result::Unavailable:
        return {};
    case Result::Busy:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremOccupe(), {path, lock.LockPath()});
    case Result::OtherHost:
        return Fncts::FillTemplate(lock.HolderHasOurName() ? Localisation::Txt_FichNbPremVerrouHomonyme()
                                                           : Localisation::Txt_FichNbPremVerrouAutreHote(),
                                   {path, lock.HolderHost(), lock.LockPath()});
    case Result::NotALock:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouPasFichier(), {path, lock.LockPath()});
    case Result::Unreadable:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouIllisible(), {path, lock.LockPath()});
    }
    return {};
}

QString
WithPrimesFileLock(const QString& path, std::chrono::milliseconds wait, const std::function<void()>& work)
{
    PrimesFileLock lock(path);
    const PrimesFileLock::Result locked = lock.Lock(wait);
    QString problem = PrimesFileLockMessage(locked, lock, path);
    if (problem.isEmpty())
        work();
    return problem;
}
