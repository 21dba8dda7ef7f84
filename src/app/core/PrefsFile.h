// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/PrefsReader.h"

#include <QString>

#include <optional>

// "Marvolentix Prefs.txt" in the data folder (see PrefsFolder.h).
inline constexpr QStringView PrefsFileName = u"Marvolentix Prefs.txt";

// A settings file is a few hundred bytes; anything beyond this is not one and is not read.
inline constexpr qint64 PrefsMaxFileBytes = qint64{1} << 20;

struct PrefsLoadResult {
    // The file was there (PrefsCharger's result is !fileFound).
    bool fileFound = false;
    // The file is there but cannot be read (not a regular file, unreadable, too large): why, in
    // French. The defaults apply, and the file is never written over during this run.
    QString unusable;
    // The file is a symbolic link to a file that is not a settings file (PrefsForeignLinkTarget):
    // that file, which is left alone and not read; the settings are not written during this run.
    QString foreignTarget;
    // The defaults when there was no usable file; otherwise what was read.
    PrefsParseResult parsed;
};

// Reads the settings file of `folder`.
PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour);

enum class PrefsSaveOutcome {
    Written,
    NoFolder,    // the data folder is not usable: nothing written, nothing to report
    Failed,      // the previous file is whole; the cause is told to the user
    ForeignLink, // a link to another file: nothing written, that file left alone
};

// When `path` is a symbolic link, the file it leads to unless that is this program's settings file
// (a plain file, empty or made of "key :@: value" lines, as a folder of dotfiles keeps it); none
// for a path that is not a link or leads to a settings file. A link that leads nowhere counts as
// foreign: nothing shows what it was meant for.
std::optional<QString> PrefsForeignLinkTarget(const QString& path);

// Writes the settings file of `folder` in one piece: the text goes to a temporary file that
// replaces the old one only once it is on disk (DurableFile), so a crash, a kill or a full disk
// during the write leaves the previous file as it was. On failure `cause` says why, in French.
// Through a symbolic link, only a settings file is replaced (PrefsForeignLinkTarget), checked here
// at the moment of writing, whatever the caller knew at the start.
PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs, QString* cause = nullptr);

// Removes the temporaries that settings writes of dead processes left in `folder` (a kill -9 during
// the write), beside the file and, for a link to a settings file, beside the file it leads to.
void PrefsRemoveDeadTemporaries(const QString& folder);

inline QString PrefsSaveErrorDetail()
{
    return QStringLiteral("PrefsSauver, problem while writing file!");
}
