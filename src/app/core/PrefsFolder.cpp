// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsFolder.h"

#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"
#include "ui_services/core/PathHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <unistd.h>

namespace {

// Why no folder can be made at `path`: the cause of the nearest existing folder on the way, or
// of what stands in the folder's place.
QString CauseFor(const QString& path)
{
    QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return Localisation::Txt_CauseDossierOccupe();
    while (!info.exists() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    if (info.exists() && !info.isDir())
        return Localisation::Txt_CauseDossierOccupe();
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return FileErrorCause(errno);
    return FileErrorCause(EIO);
}

std::optional<QString> Unusable(const QString& path, DataFolderProblem* problem)
{
    if (problem)
        *problem = {path, CauseFor(path)};
    return std::nullopt;
}

} // namespace

std::optional<QString>
DefDossAppDataPref(const QString& appDataFolder, const QString& prefsFolder, DataFolderProblem* problem)
{
    const QString folder = appDataFolder.isEmpty()
                               ? PrefsDataFolderName.toString()
                               : QDir(appDataFolder).filePath(PrefsDataFolderName.toString());
    if (appDataFolder.isEmpty() || !QDir().mkpath(appDataFolder) || !PasNil_Existe_Alias(appDataFolder, true))
        return Unusable(folder, problem);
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
        return Unusable(folder, problem);
    return folder;
}

std::optional<QString> DefDossAppDataPref(DataFolderProblem* problem)
{
    return DefDossAppDataPref(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                              problem);
}
