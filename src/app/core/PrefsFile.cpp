// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsFile.h"

#include "app/core/PrefsWriter.h"
#include "ui_services/core/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour)
{
    PrefsLoadResult result;
    const QString path = QDir(folder).filePath(PrefsFileName.toString());
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        result.parsed = PrefsParse({}, dateDuJour);
        return result;
    }
    result.fileFound = true;
    const auto fail = [&](const QString& reason) {
        result.parsed = PrefsParse({}, dateDuJour);
        result.parsed.error = PrefsReadError{QString(), reason, 0};
        return result;
    };
    // Not a plain file (a folder, a pipe, a broken link): nothing to read, and a pipe would block.
    if (!info.isFile())
        return fail(QStringLiteral("not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.read(PrefsMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > PrefsMaxFileBytes)
        return fail(QStringLiteral("file too large"));
    result.parsed = PrefsParse(bytes, dateDuJour);
    return result;
}

PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs)
{
    if (!PasNil_Existe_Alias(folder, true) || !QFileInfo(folder).isDir())
        return PrefsSaveOutcome::NoFolder;
    QSaveFile file(QDir(folder).filePath(PrefsFileName.toString()));
    if (!file.open(QIODevice::WriteOnly))
        return PrefsSaveOutcome::Failed;
    const QByteArray bytes = PrefsText(prefs).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return PrefsSaveOutcome::Failed;
    }
    return file.commit() ? PrefsSaveOutcome::Written : PrefsSaveOutcome::Failed;
}
