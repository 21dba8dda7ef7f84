// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>

#include <optional>

#include <sys/types.h>

// How the primes file is reached on disk. Only a regular file (or a symbolic link to one, whose
// target is used) is ever read or replaced as a primes file: a device, a FIFO, a socket or a
// folder given as the primes file is left alone, and nothing here ever blocks on one.

enum class PrimesFilePathKind {
    Missing,    // nothing there yet: a save creates it
    Regular,    // a regular file, or a link to one
    NotRegular, // a folder, device, FIFO, socket, or a link to one of these or to nothing
    Unreachable // the path cannot be examined (a folder on the way is not readable)
};

// What `path` names, symbolic links followed. Never opens it.
PrimesFilePathKind PrimesFilePathKindOf(const QString& path);

// Which file and which version of it: a save compares the stamp taken when the file was read
// with the file now, to never replace a file that another program rewrote meanwhile.
struct PrimesFileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const PrimesFileStamp&) const = default;
};

// What the last read or successful save knew of a file, for a later save over it: the version
// read (a file changed since is not replaced), whether it was read as damaged (it is kept beside
// before being replaced), kept although it is not a primes file (kept beside as "ancien"), never
// read at all (busy, unreadable: replaced only if the user says so, and kept beside), or read only
// in part, the memory budget being full (it holds more than the table: kept beside as "ancien").
struct KnownPrimesFile {
    QString path;
    std::optional<PrimesFileStamp> stamp;
    bool damaged = false;
    bool foreign = false;
    bool unread = false;
    bool partial = false;
};

// The stamp of the regular file at `path` now; nothing when there is none.
std::optional<PrimesFileStamp> PrimesFileStampOf(const QString& path);

// Everything a save needs to know of `path` before it writes, from one look at it (one stat for
// a regular file that is not a link): its kind as PrimesFilePathKindOf tells it, and for a regular
// file its stamp, owner, group and permissions (a link's target's).
struct PrimesFileLook {
    PrimesFilePathKind kind = PrimesFilePathKind::Missing;
    // The path itself is a symbolic link (to anything).
    bool link = false;
    // Regular only.
    std::optional<PrimesFileStamp> stamp;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};
PrimesFileLook PrimesFileLookAt(const QString& path);

// A save may replace `path`: it names a regular file or nothing yet, and its folder lets files be
// created and renamed there. Decided before anything is touched, so that a save that cannot end
// is never started.
bool PrimesFileReplaceable(const QString& path);
// Why a save may not replace `path`, in French ("l'accès est refusé", "ce n'est pas un fichier
// ordinaire"…); empty when it may.
QString PrimesFileReplaceProblem(const QString& path);

// Why `path` could not be opened for reading, in French, from the system's error number of the
// failed attempt (a missing file, a refused access, something that is not a regular file…).
QString PrimesFileReadProblem(const QString& path, int errnum);

// Opens `path` for reading when it is a regular file, without ever blocking; `stamp` receives
// the stamp of the file actually opened. False (and `file` closed) for anything else, errno then
// telling why.
bool OpenRegularFileForReading(QFile& file, const QString& path, PrimesFileStamp* stamp = nullptr);

// Keeps the file at `path` (a link's target) beside it as "NAME (mark).ext", numbered when the
// name is taken ("(endommagé 2)", "(ancien, 2027-01-04, 2)"; a hidden ".premiers" gives
// ".premiers (endommagé)", hidden still): a hard link, which takes no room,
// or a copy where the file system has none. Returns the kept file's path, or an empty text with
// the system's error number in `error` (a full disk for the copy…), nothing then kept.
QString KeepBeside(const QString& path, const QString& mark, int* error = nullptr);
