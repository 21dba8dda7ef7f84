// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/PrefsReader.h"

#include <QString>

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
    // The defaults when there was no usable file; otherwise what was read.
    PrefsParseResult parsed;
};

// Reads the settings file of `folder`.
PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour);

enum class PrefsSaveOutcome {
    Written,
    NoFolder, // the data folder is not usable: nothing written, nothing to report
    Failed,   // the previous file is whole; the cause is told to the user
};

// Writes the settings file of `folder` in one piece: the text goes to a temporary file that
// replaces the old one only once it is on disk (DurableFile), so a crash, a kill or a full disk
// during the write leaves the previous file as it was. On failure `cause` says why, in French.
PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs, QString* cause = nullptr);

inline QString PrefsSaveErrorDetail()
{
    return QStringLiteral("PrefsSauver, problem while writing file!");
}
