// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/Prefs.h"

#include <QByteArrayView>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

// Reading "Marvolentix Prefs.txt" (PrefsCharger without the windows).
//
// The text is UTF-8 (bytes that are not give replacement characters), one "key :@: value" per
// line, lines ended by CR, LF or CR LF. The key is everything before the first " :@: ", the value
// everything after it, untrimmed. Keys are compared in any letter case; unknown keys and lines
// without the separator are passed over; a later line wins over an earlier one with the same key.
//
// A value that cannot be applied (a pop-up row or radio button that does not exist) stops the
// reading there: the values of the lines before it stay applied, those after it are not, and the
// window position and language steps are not performed. The caller shows
// PrefsReadError::Message() in the internal-error box.

struct PrefsReadError {
    // Where reading stopped: the key of the offending line ("" when the file could not be read)
    // and its value (or the reason the file could not be read).
    QString key;
    QString value;
    // 1-based line of the offending line; 0 when the file could not be read.
    qsizetype line = 0;

    // The internal error's detail line.
    static QString Message() { return QStringLiteral("PrefsCharger, problem while reading file!"); }
};

struct PrefsParseResult {
    // Defaults, then every line applied in order (up to the error, if any).
    Prefs prefs;
    // From the first "Afficher HelpTag :@: " line; true without one. Known even after an error.
    bool affHelpTag = true;
    std::optional<PrefsReadError> error;
};

// Parses the file's bytes. `dateDuJour` is the launch moment, the default last launch date.
PrefsParseResult PrefsParse(QByteArrayView bytes, const QDateTime& dateDuJour);

// The main window's left and top from the file's "Fenetre WinMain" (the size is never restored):
// the saved place when the window fits on the screen there and its top is at least 30; otherwise
// left 20, top 60.
QPoint PrefsWinMainPosition(const Prefs& prefs, QSize screen, QSize window);

// The row of PopupMenuLg for a language code ("en" 0, "fr" 1, "ch be" 2, "be" 3, any letter case); none for
// any other code, which the caller reports with PrefsLangErrorDetail and leaves the menu as it is.
std::optional<qint32> PrefsLangRow(QStringView code);
QString PrefsLangErrorDetail(const QString& code);
