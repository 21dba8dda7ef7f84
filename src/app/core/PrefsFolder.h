// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The program's data folder, which holds the settings file (DefDossAppDataPref).
inline constexpr QStringView PrefsDataFolderName = u"fr.Pelisk.Marvolentix Datas";
// The data folder of earlier versions, in the per-user preferences folder.
inline constexpr QStringView PrefsOldFolderName = u"Marvolentix";

// Why the data folder could not be had: the folder wanted and the cause in French.
struct DataFolderProblem {
    QString path;
    QString cause;
};

// The data folder inside `appDataFolder`, found or created: none when it cannot be (`problem`
// then says why; the program runs without saving its settings).
// When it does not exist yet and `prefsFolder` holds a folder "Marvolentix" (earlier versions),
// that folder is moved into place with its content. A missing `appDataFolder` is created (a fresh
// account may have none yet).
std::optional<QString> DefDossAppDataPref(const QString& appDataFolder,
                                          const QString& prefsFolder,
                                          DataFolderProblem* problem = nullptr);

// The same with the user's folders: the per-user data folder (XDG_DATA_HOME, by default
// ~/.local/share) and the per-user preferences folder (XDG_CONFIG_HOME, by default ~/.config).
std::optional<QString> DefDossAppDataPref(DataFolderProblem* problem = nullptr);
