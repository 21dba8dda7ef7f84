// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/Prefs.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <span>

// Who holds a setting while the program runs.
enum class PrefsOwner {
    App,        // the application's shared state (ProgramState)
    MainWindow, // the main window: its place, Format Auto, the list toggle
    BasePanel,
    WordsPanel,
};

// One line of "Marvolentix Prefs.txt": its key, the type of its value (how a value text is read
// and written), its default and its owner. Reading, writing and the defaults are one loop over the
// table each (PrefsParse, PrefsText, PrefsDefaults); a new setting is one more row.
struct PrefsSetting {
    QStringView key;
    QStringView type;
    PrefsOwner owner;
    // Applies a value text; false when it names a row or button that does not exist, which leaves
    // the setting as it was.
    bool (*read)(Prefs& prefs, QStringView value);
    // The value text, on one line.
    QString (*write)(const Prefs& prefs);
    // Sets the default; `launch` is the launch moment, the default last launch date.
    void (*reset)(Prefs& prefs, const QDateTime& launch);
};

// Every setting, in the order the file is written.
std::span<const PrefsSetting> PrefsSettings();

// The setting of a key, in any letter case; none for an unknown key.
const PrefsSetting* PrefsSettingOf(QStringView key);
