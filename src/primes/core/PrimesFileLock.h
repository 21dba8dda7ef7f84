// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/core/RemoveOnSignal.h"

#include <QLockFile>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>

// Keeps two writers off one primes file: a lock file beside it ("premiers.txt.lock", beside the
// target when the path is a symbolic link), held for a whole read-extend-write or save.
//
// A lock is taken over when its holder is known to be gone: a process of this machine that no
// longer runs, or a lock file that says nothing of its holder (left empty by a crash while it was
// being made) once it is older than StaleUnreadableAfter. An empty lock is told by its size, which
// every user sees, so it is taken over even when another user made it and this one may not open
// it. A lock that holds something this user may not read (another user's save, which may last
// hours) is never taken by its age: it is reported with its path, for the user to remove. A live holder is
// waited for briefly only, however long it has held the lock (a computation may last hours). A lock made on
// another machine (a shared folder; machines are told apart by their machine id, so one that bears this
// machine's name is another machine too) cannot be checked from here: it is reported with its path, for the
// user to remove once that machine no longer uses the file. So is whatever else stands where the lock goes (a
// folder): no program ever removes it.
//
// A symbolic link where the lock goes is never followed: a link to a file of the user's, to a device or
// to nothing is no lock of this program's, and writing or removing through it could harm what it names.
// It is reported with what it leads to, for the user to remove the link itself.
//
// A lock whose holder is a process of this machine that no longer exists is stale whoever made it: the
// toolkit takes over this user's own, this class another user's when the folder lets this user remove
// it (a sticky folder does not); otherwise it is reported as abandoned, for its owner or the
// administrator to remove. So is an old lock that says nothing of its holder (empty, garbled) where
// this user may not remove it; an unreadable lock or a link there is reported as theirs to remove.
//
// While the lock is held it is removed should the process be ended by a signal (RemoveOnSignal), so
// that an interrupted tool leaves no lock that looks like a running calculation.
//
// Once the lock is taken, the temporaries that dead processes of this machine left beside the file
// (a save killed midway) are removed, as their locks are.
class PrimesFileLock {
  public:
    explicit PrimesFileLock(const QString& primesFilePath);
    // Removes the lock only when the file at its path is still the one this object made: another
    // program may have removed it meanwhile, and another run taken the lock since.
    ~PrimesFileLock();
    PrimesFileLock(const PrimesFileLock&) = delete;
    PrimesFileLock& operator=(const PrimesFileLock&) = delete;

    enum class Result {
        Locked,     // held until this object goes
        Busy,       // a live program of this machine holds it
        OtherHost,  // held from another machine (HolderHost()): cannot be told stale from here
        NotALock,   // something else than a lock file is in its place (a folder): the user removes it
        Unreadable, // a lock that is not empty and that this user may not read: the user removes it
        Link,       // a symbolic link in its place (LinkTarget()), never followed: the user removes it
        DeadHolder, // another user's lock, its holder gone, that this user may not remove
        Unavailable // no lock can be made there (read-only folder): a save there fails anyway
    };
    Result Lock(std::chrono::milliseconds wait);

    // A lock file that cannot be read is the remains of a crash once this old: a holder writes
    // its details within moments of making it.
    static constexpr std::chrono::seconds StaleUnreadableAfter{5};

    static QString LockPathFor(const QString& primesFilePath);
    QString LockPath() const { return m_path; }
    // The machine named in the lock file, after OtherHost.
    QString HolderHost() const { return m_holderHost; }
    // After OtherHost: that machine bears this machine's name.
    bool HolderHasOurName() const;
    // After Link: what the link names, as it is written in it.
    QString LinkTarget() const { return m_linkTarget; }
    // After Unreadable or Link: it is another user's, and the folder does not let this user
    // remove it (a sticky folder): its owner or the administrator must.
    bool OnlyOthersMayRemove() const { return m_onlyOthersMayRemove; }

  private:
    Result Taken();
    // Takes over a lock that says nothing of its holder, once it is old.
    Result TakeOverWhenOld();
    // Takes over a lock of this machine whose holder no longer exists, whoever made it.
    Result TakeOverFromDeadHolder(qint64 pid);
    // Whatever stands where the lock goes and is no lock file, or Locked when nothing does.
    Result ForeignObject();

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    // The lock file this object made (device, inode), once Locked.
    std::optional<std::pair<dev_t, ino_t>> m_made;
    QString m_holderHost;
    QString m_linkTarget;
    bool m_onlyOthersMayRemove = false;
    // Declared after m_lock: forgotten before the lock goes, so that a signal never removes the lock
    // of another program that took it meanwhile.
    std::optional<RemoveOnSignal> m_removeOnSignal;
};

// What the user is told when a lock kept the file from being read or written, naming the file,
// the lock and what to do: the one text of each state, for the window and the tool alike. Empty
// for Locked and Unavailable, which keep nothing from happening.
QString PrimesFileLockMessage(PrimesFileLock::Result result, const PrimesFileLock& lock, const QString& path);

// Runs `work` while this program holds the file's lock, another program's save being waited for
// `wait` at most: a read and a save of the window take it alike. Returns what the user is told
// when the lock kept the work from running (PrimesFileLockMessage), empty once it ran.
QString
WithPrimesFileLock(const QString& path, std::chrono::milliseconds wait, const std::function<void()>& work);
