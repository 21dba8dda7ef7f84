// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsFile.h"

#include "app/core/PrefsWriter.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"
#include "ui_services/core/NonBlockingOpen.h"
#include "ui_services/core/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

// Loads the settings file through PrefsParse and saves it through DurableFile. Once the file is
// found, a load failure returns the defaults with its cause in `unusable`. Saving does not look at
// `unusable`, so keeping an unreadable file from being overwritten is up to the caller.
PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour)
{
    PrefsLoadResult result;
    // Parsing no bytes gives the defaults, so every early return below carries complete settings.
    result.parsed = PrefsParse({}, dateDuJour);
    const QString path = QDir(folder).filePath(PrefsFileName.toString());
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one; isSymLink() keeps that from passing as
    // a missing file.
    if (!info.exists() && !info.isSymLink())
        return result;
    result.fileFound = true;
    // Not a plain file (a folder, a pipe, a device, a broken link): nothing to read, and a pipe
    // would block.
    if (!info.isFile()) {
        result.unusable = Localisation::Txt_CausePasFichier();
        return result;
    }
    // Opened by the system directly, to learn why it cannot be.
    QFile file;
    const NonBlockingOpen opened = OpenForReadingWithoutBlocking(file, path);
    // What stands at the path can change between the check above and the open.
    if (opened.outcome == NonBlockingOpen::NotRegular) {
        result.unusable = Localisation::Txt_CausePasFichier();
        return result;
    }
    if (opened.outcome != NonBlockingOpen::Opened) {
        result.unusable = FileErrorCause(opened.error);
        return result;
    }
    // One byte past the limit is requested, so 1048577 bytes read means too large, while exactly
    // 1048576 is accepted.
    const QByteArray bytes = file.read(PrefsMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.unusable = FileErrorCause(EIO);
        return result;
    }
    if (bytes.size() > PrefsMaxFileBytes) {
        result.unusable = Localisation::Txt_CauseTropGrandLecture();
        return result;
    }
    result.parsed = PrefsParse(bytes, dateDuJour);
    return result;
}

PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs, QString* cause)
{
    if (!PasNil_Existe_Alias(folder, true) || !QFileInfo(folder).isDir())
        return PrefsSaveOutcome::NoFolder;
    DurableFile file(QDir(folder).filePath(PrefsFileName.toString()));
    // The first step that fails ends the chain, so commit() runs only after a complete write.
    if (file.open() && file.write(PrefsText(prefs).toUtf8()) && file.commit())
        return PrefsSaveOutcome::Written;
    if (cause)
        *cause = file.errorText();
    return PrefsSaveOutcome::Failed;
}
