// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileLock.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// No process of that id exists: one of another user answers EPERM, and lives.
bool ProcessIsGone(qint64 pid)
{
    return pid > 0 && pid <= INT_MAX && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

// What a symbolic link says, as it is written in it (the toolkit's form would resolve it).
QString LinkText(const QString& path)
{
    char text[PATH_MAX];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, static_cast<qsizetype>(size)));
}

// What is at a path, the path's last link not followed: seen twice the same, no other program replaced
// it in between.
struct Seen {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool operator==(const Seen& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<Seen> SeenAt(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Seen{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The entry at `path` (a link not followed) is another user's, and its folder does not let this
// user remove it: no write right there, or a sticky folder this user does not own.
bool OthersMustRemove(const QString& path)
{
    struct stat entry {};
    struct stat folder {};
    const uid_t us = ::geteuid();
    const QByteArray folderName = QFile::encodeName(QFileInfo(path).absolutePath());
    if (us == 0 || ::lstat(QFile::encodeName(path).constData(), &entry) != 0 || entry.st_uid == us ||
        ::stat(folderName.constData(), &folder) != 0)
        return false;
    if (::access(folderName.constData(), W_OK | X_OK) != 0)
        return true;
    return (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != us;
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
    : m_path(LockPathFor(primesFilePath)), m_lock(std::make_unique<QLockFile>(m_path))
{
    // Never stale by age alone: the toolkit would take over a live holder's lock after that time.
    // A dead holder of this machine is recognised by its process id (see Lock for the rest).
    m_lock->setStaleLockTime(0);
}

PrimesFileLock::Result PrimesFileLock::ForeignObject()
{
    // Seen before the toolkit opens anything there: it would read and open through a link.
    const QFileInfo info(m_path);
    if (info.isSymLink()) {
        m_linkTarget = LinkText(m_path);
        m_onlyOthersMayRemove = OthersMustRemove(m_path);
        return Result::Link;
    }
    if (info.exists() && !info.isFile())
        return Result::NotALock;
    return Result::Locked;
}

PrimesFileLock::Result PrimesFileLock::Lock(std::chrono::milliseconds wait)
{
    if (const Result foreign = ForeignObject(); foreign != Result::Locked)
        return foreign;
    if (m_lock->tryLock(wait))
        return Taken();
    if (m_lock->error() != QLockFile::LockFailedError)
        return Result::Unavailable;
    // Made meanwhile, while the toolkit waited.
    if (const Result foreign = ForeignObject(); foreign != Result::Locked)
        return foreign;
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock->getLockInfo(&pid, &host, &application)) {
        if (HeldOnThisMachine(m_path, host))
            return ProcessIsGone(pid) ? TakeOverFromDeadHolder(pid) : Result::Busy;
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
    if (!empty && !QFile(m_path).open(QIODevice::ReadOnly)) {
        m_onlyOthersMayRemove = OthersMustRemove(m_path);
        return Result::Unreadable;
    }
    // Only an old one is taken over.
    const QDateTime modified = info.lastModified().toUTC();
    const qint64 ageMs = modified.msecsTo(QDateTime::currentDateTimeUtc());
    if (!modified.isValid() || ageMs < std::chrono::milliseconds(StaleUnreadableAfter).count())
        return Result::Busy;
    // Abandoned, and another user's that this one may not remove: no program will ever take it.
    if (OthersMustRemove(m_path))
        return Result::DeadHolder;
    // The toolkit removes it only once it could open it for writing and no holder keeps it open;
    // an empty lock that this user may not write (another user's) goes by its name, seen again
    // just before as the same empty file, so that a lock made meanwhile stays.
    const auto sameEmptyLock = [&] {
        const QFileInfo now(m_path);
        return now.size() == 0 && now.lastModified() == info.lastModified();
    };
    const bool removed = m_lock->removeStaleLockFile() ||
                         (empty && !info.isWritable() && sameEmptyLock() && QFile::remove(m_path));
    if (removed && m_lock->tryLock(0))
        return Taken();
    return m_lock->error() == QLockFile::LockFailedError ? Result::Busy : Result::Unavailable;
}

PrimesFileLock::Result PrimesFileLock::TakeOverFromDeadHolder(qint64 pid)
{
    // The toolkit removes this user's own; another user's goes by its name, seen again just before
    // as the same file naming the same dead process, so that a lock made meanwhile stays. The folder
    // decides whether this user may remove it.
    const std::optional<Seen> before = SeenAt(m_path);
    qint64 pidNow = 0;
    QString host;
    QString application;
    const bool same = before && m_lock->getLockInfo(&pidNow, &host, &application) && pidNow == pid &&
                      SeenAt(m_path) == before;
    if (!same)
        return Result::Busy;
    if (::unlink(QFile::encodeName(m_path).constData()) != 0)
        return errno == ENOENT ? Result::Busy : Result::DeadHolder;
    if (m_lock->tryLock(0))
        return Taken();
    return m_lock->error() == QLockFile::LockFailedError ? Result::Busy : Result::Unavailable;
}

PrimesFileLock::~PrimesFileLock()
{
    m_removeOnSignal.reset();
    if (!m_made)
        return;
    const std::optional<Seen> now = SeenAt(m_path);
    if (now && now->device == m_made->first && now->inode == m_made->second)
        return; // the toolkit removes it
    // Gone, or another run's now: the toolkit would remove whatever bears the name (and warn when
    // nothing does). It is forgotten instead, its open handle with it, kept for the process's life.
    static auto* const forgotten = new std::vector<std::unique_ptr<QLockFile>>;
    forgotten->push_back(std::move(m_lock));
}

PrimesFileLock::Result PrimesFileLock::Taken()
{
    // Already gone (another program): never the toolkit's to remove.
    const std::optional<Seen> made = SeenAt(m_path);
    m_made.emplace(made ? made->device : 0, made ? made->inode : 0);
    m_removeOnSignal.emplace(QFile::encodeName(m_path));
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
        return Fncts::FillTemplate(lock.OnlyOthersMayRemove()
                                       ? Localisation::Txt_FichNbPremVerrouIllisibleAutrui()
                                       : Localisation::Txt_FichNbPremVerrouIllisible(),
                                   {path, lock.LockPath()});
    case Result::Link:
        return Fncts::FillTemplate(lock.OnlyOthersMayRemove() ? Localisation::Txt_FichNbPremVerrouLienAutrui()
                                                              : Localisation::Txt_FichNbPremVerrouLien(),
                                   {path, lock.LockPath(), lock.LinkTarget()});
    case Result::DeadHolder:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouAbandonne(), {path, lock.LockPath()});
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
