// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsFolder.h"

#include "ui_services/core/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

std::optional<QString> DefDossAppDataPref(const QString& appDataFolder, const QString& prefsFolder)
{
    if (appDataFolder.isEmpty() || !QDir().mkpath(appDataFolder) || !PasNil_Existe_Alias(appDataFolder, true))
        return std::nullopt;
    const QString folder = QDir(appDataFolder).filePath(PrefsDataFolderName.toString());
    if (!QFileInfo::exists(folder) && !prefsFolder.isEmpty() && PasNil_Existe_Alias(prefsFolder, true)) {
        // Only a folder is the old data folder; on Linux the two places differ, so this is a move.
        const QString old = QDir(prefsFolder).filePath(PrefsOldFolderName.toString());
        const QFileInfo oldInfo(old);
        if (oldInfo.isDir() && !oldInfo.isSymLink())
            QDir().rename(old, folder);
    }
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
    if (!PasNil_Existe_Alias(folder, true) || !QFileInfo(folder).isDir())
        return std::nullopt;
    return folder;
}

std::optional<QString> DefDossAppDataPref()
{
    return DefDossAppDataPref(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
