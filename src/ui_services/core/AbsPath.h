// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The absolute path string kept in the settings file: the volume's name, then the name of every
// folder down to the item, joined by "\" (a folder may end with "\"). It does not depend on the
// system's own separator.
//
// Volumes on Linux: the root file system, named "/", and every other file system mounted on a
// readable folder as QStorageInfo reports it, named by its mount point ("/media/me/CLE"). An item
// belongs to the volume with the longest mount point above it, so a path names a file on a
// removable volume through that volume: when the volume is not mounted, the path leads nowhere.
// Symbolic links on the way are not resolved (the path names the link, as the user chose it).
//
// A name on Linux may hold any character but "/" and NUL, including "\". In the string, "%", "\"
// and the control characters (line breaks included) are written as "%" and two upper-case hex
// digits ("a\b%.txt" gives "a%5Cb%25.txt"); every other character, blanks and accents included,
// stands as it is. Reading takes "%" with two hex digits back to the character and any other "%"
// as itself, so every absolute path gives back the same file.
struct Volume {
    QString name;     // as in the path string
    QString rootPath; // where it is mounted
};

// The volumes now mounted: the root file system first, then the others in the system's order.
QList<Volume> MountedVolumes();

// The item's absolute path string (none: empty); with `markFolders`, a folder's ends with "\".
QString AbsPath_f(const QString& item, bool markFolders, const QList<Volume>& volumes);
QString AbsPath_f(const QString& item, bool markFolders);

// The item that an absolute path string names, or none: among the volumes of that name (exactly
// so first, then in any letter case) where the folders exist, the first one holding the last name,
// else the first one holding the folders only (the result then names a missing file). With `followAlias`, a
// last name that is an alias gives the item it leads to. A name "." or "..", or one holding "/", names
// nothing.
QString GetFitemAbsPath(const QString& path, bool followAlias, const QList<Volume>& volumes);
QString GetFitemAbsPath(const QString& path, bool followAlias);

// The path that an absolute path string names, for a message, whether or not it exists now
// (a volume that is not mounted): "/media/me/CLE\premiers.txt" gives "/media/me/CLE/premiers.txt".
QString AbsPathDisplay(const QString& path);

// One name of the path string, and back.
QString AbsPathEscapeName(const QString& name);
QString AbsPathUnescapeName(QStringView text);
