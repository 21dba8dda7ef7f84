// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/PrefsReader.h"

#include <QString>

// "Marvolentix Prefs.txt" in the data folder (see PrefsFolder.h).
inline constexpr QStringView PrefsFileName = u"Marvolentix Prefs.txt";

// A settings file is a few hundred bytes; anything beyond this is not one and is not read.
inline constexpr qint64 PrefsMaxFileBytes = qint64{1} << 20;

struct PrefsLoadResult {
    // The file was there (PrefsCharger's result is !fileFound || parsed.error).
    bool fileFound = false;
    // The defaults when there was no file; otherwise what was read, with the error that stopped
    // it (also a file that could not be read: key empty, value the reason).
    PrefsParseResult parsed;
};

// Reads the settings file of `folder`.
PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour);

enum class PrefsSaveOutcome {
    Written,
    NoFolder, // the data folder is not usable: nothing written, nothing to report
    Failed,   // report "PrefsSauver, problem while writing file!"; the previous file is whole
};

// Writes the settings file of `folder` in one piece: the text goes to a temporary file that then
// replaces the old one, so a crash, a kill or a full disk during the write leaves the previous
// file as it was.
PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs);

inline QString PrefsSaveErrorDetail()
{
    return QStringLiteral("PrefsSauver, problem while writing file!");
}
