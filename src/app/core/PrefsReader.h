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
// A value that cannot be applied (a pop-up row or radio button that does not exist) is passed
// over: its setting keeps its default and every other line is applied. The first such line is
// reported (PrefsParseResult::error) so that the caller tells the user once.

struct PrefsReadError {
    // The first line whose value could not be applied: its key and value.
    QString key;
    QString value;
    // 1-based line of the offending line.
    qsizetype line = 0;
};

struct PrefsParseResult {
    // Defaults, then every line applied in order (but those with a bad value).
    Prefs prefs;
    // From the first "Afficher HelpTag :@: " line; true without one. Known even after an error.
    bool affHelpTag = true;
    // The first bad value, if any.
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
