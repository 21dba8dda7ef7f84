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

#include <algorithm>
#include <cerrno>

namespace {

// Empty, or every line that is not blank holds the separator: what this program writes, or a hand
// edit of it.
bool IsSettingsText(const QByteArray& bytes)
{
    const QByteArray separator = PrefsKeys::Separator.toUtf8();
    QByteArray text = bytes;
    // Lines may end in CR, LF or CRLF. A CRLF becomes two LFs, and the empty line this adds
    // between them passes the test below as blank.
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');
    return std::all_of(lines.begin(), lines.end(), [&](const QByteArray& line) {
        return line.trimmed().isEmpty() || line.contains(separator);
    });
}

// Accepts a regular file within the size limit whose text passes IsSettingsText; a failure to open
// or read counts as no.
bool IsSettingsFile(const QString& path)
{
    QFile file;
    const NonBlockingOpen opened = OpenForReadingWithoutBlocking(file, path);
    if (opened.outcome != NonBlockingOpen::Opened || opened.info.st_size > PrefsMaxFileBytes)
        return false;
    // One byte beyond the limit is requested, so a file that grew after its size was taken is
    // still refused.
    const QByteArray bytes = file.read(PrefsMaxFileBytes + 1);
    return file.error() == QFileDevice::NoError && bytes.size() <= PrefsMaxFileBytes && IsSettingsText(bytes);
}

} // namespace

// Gives a path only when the settings path is a link that doesn't lead to a readable settings
// file; a plain file, a missing one or a good link gives none.
std::optional<QString> PrefsForeignLinkTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return std::nullopt;
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty() && IsSettingsFile(target))
        return std::nullopt;
    // The canonical path is empty when the link is broken, so the target written in the link is
    // returned instead.
    return target.isEmpty() ? info.symLinkTarget() : target;
}

PrefsLoadResult PrefsLoadFile(const QString& folder, const QDateTime& dateDuJour)
{
    PrefsLoadResult result;
    // Parsing empty input first means that each early return below still carries usable settings.
    result.parsed = PrefsParse({}, dateDuJour);
    const QString path = QDir(folder).filePath(PrefsFileName.toString());
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one; the isSymLink test keeps that case
    // from passing as a missing file.
    if (!info.exists() && !info.isSymLink())
        return result;
    result.fileFound = true;
    // A link to one of the user's other files (a broken link is told as not a plain file).
    if (const std::optional<QString> foreign = PrefsForeignLinkTarget(path); foreign && info.isFile()) {
        result.foreignTarget = *foreign;
        return result;
    }
    // Not a plain file (a folder, a pipe, a device, a broken link): nothing to read, and a pipe
    // would block.
    if (!info.isFile()) {
        result.unusable = Localisation::Txt_CausePasFichier();
        return result;
    }
    // Opened by the system directly, to learn why it cannot be.
    QFile file;
    const NonBlockingOpen opened = OpenForReadingWithoutBlocking(file, path);
    if (opened.outcome == NonBlockingOpen::NotRegular) {
        result.unusable = Localisation::Txt_CausePasFichier();
        return result;
    }
    if (opened.outcome != NonBlockingOpen::Opened) {
        result.unusable = FileErrorCause(opened.error);
        return result;
    }
    const QByteArray bytes = file.read(PrefsMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        // QFile reports the failed read without an errno, so the general input/output error stands
        // for it.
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

// The cause is filled in only for Failed, and may be null.
PrefsSaveOutcome PrefsSaveFile(const QString& folder, const Prefs& prefs, QString* cause)
{
    if (!PasNil_Existe_Alias(folder, true) || !QFileInfo(folder).isDir())
        return PrefsSaveOutcome::NoFolder;
    const QString path = QDir(folder).filePath(PrefsFileName.toString());
    // Checked again at each save, before anything is written, so that the settings don't replace
    // another file of the user's.
    if (PrefsForeignLinkTarget(path))
        return PrefsSaveOutcome::ForeignLink;
    DurableFile file(path);
    // The chain stops at the first step that fails, and errorText() is read after it.
    if (file.open() && file.write(PrefsText(prefs).toUtf8()) && file.commit())
        return PrefsSaveOutcome::Written;
    if (cause)
        *cause = file.errorText();
    return PrefsSaveOutcome::Failed;
}

void PrefsRemoveDeadTemporaries(const QString& folder)
{
    const QString path = QDir(folder).filePath(PrefsFileName.toString());
    RemoveDeadTemporaries(path);
    const QString target = QFileInfo(path).canonicalFilePath();
    // Through a link to another settings file, the target's path is swept too; a foreign target is
    // left alone.
    if (!target.isEmpty() && target != path && !PrefsForeignLinkTarget(path))
        RemoveDeadTemporaries(target);
}
