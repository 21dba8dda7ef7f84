// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileAccess.h"

#include "messages/core/Localisation.h"
#include "ui_services/core/DurableFile.h"
#include "ui_services/core/NonBlockingOpen.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

PrimesFileStamp StampOf(const struct stat& info)
{
    return PrimesFileStamp{static_cast<quint64>(info.st_dev),
                           static_cast<quint64>(info.st_ino),
                           static_cast<qint64>(info.st_size),
                           static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

} // namespace

PrimesFilePathKind PrimesFilePathKindOf(const QString& path)
{
    if (path.isEmpty())
        return PrimesFilePathKind::NotRegular;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0)
        return S_ISREG(info.st_mode) ? PrimesFilePathKind::Regular : PrimesFilePathKind::NotRegular;
    if (errno != ENOENT && errno != ENOTDIR)
        return errno == ELOOP ? PrimesFilePathKind::NotRegular : PrimesFilePathKind::Unreachable;
    // A link pointing nowhere: writing through it would create its target somewhere unexpected.
    if (::lstat(name.constData(), &info) == 0)
        return PrimesFilePathKind::NotRegular;
    return PrimesFilePathKind::Missing;
}

std::optional<PrimesFileStamp> PrimesFileStampOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return StampOf(info);
}

bool PrimesFileReplaceable(const QString& path)
{
    return PrimesFileReplaceProblem(path).isEmpty();
}

QString PrimesFileReplaceProblem(const QString& path)
{
    const PrimesFilePathKind kind = PrimesFilePathKindOf(path);
    if (kind == PrimesFilePathKind::NotRegular)
        return Localisation::Txt_CausePasFichier();
    if (kind == PrimesFilePathKind::Unreachable)
        return Localisation::Txt_CauseCheminIllisible();
    // The replacement is written beside the target (a link's target) and renamed over it.
    const QFileInfo info(path);
    const QString target =
        kind == PrimesFilePathKind::Regular ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return FileErrorCause(errno);
    return {};
}

QString PrimesFileReadProblem(const QString& path, int errnum)
{
    switch (PrimesFilePathKindOf(path)) {
    case PrimesFilePathKind::NotRegular:
        return Localisation::Txt_CausePasFichier();
    case PrimesFilePathKind::Unreachable:
        return Localisation::Txt_CauseCheminIllisible();
    case PrimesFilePathKind::Missing:
        return Localisation::Txt_CauseFichierAbsent();
    case PrimesFilePathKind::Regular:
        break;
    }
    return FileErrorCause(errnum != 0 ? errnum : EIO);
}

bool OpenRegularFileForReading(QFile& file, const QString& path, PrimesFileStamp* stamp)
{
    // Looked at before opening, so that a device is never opened at all; the open itself does
    // not block either, should a FIFO take the file's place in between.
    if (PrimesFilePathKindOf(path) != PrimesFilePathKind::Regular)
        return false;
    const NonBlockingOpen opened = OpenForReadingWithoutBlocking(file, path);
    if (opened.outcome != NonBlockingOpen::Opened) {
        // The caller names the cause from errno.
        errno = opened.outcome == NonBlockingOpen::NotRegular ? 0 : opened.error;
        return false;
    }
    if (stamp)
        *stamp = StampOf(opened.info);
    return true;
}

QString KeepDamagedPrimesFile(const QString& path, const QString& givenMark)
{
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    if (!target.isFile())
        return {};
    const QString word = givenMark.isEmpty() ? Localisation::Txt_MotEndommage() : givenMark;
    // A hidden name (".premiers") has no extension: the mark goes at its end, keeping it hidden.
    const bool extension = !target.suffix().isEmpty() && !target.completeBaseName().isEmpty();
    const QString suffix = extension ? QStringLiteral(".") + target.suffix() : QString();
    const QString base = extension ? target.completeBaseName() : target.fileName();
    const QByteArray from = QFile::encodeName(target.filePath());
    for (int n = 1; n < 1000; ++n) {
        const QString mark = n == 1 ? word : word + u' ' + QString::number(n);
        const QString kept = target.dir().filePath(base + QStringLiteral(" (") + mark + u')' + suffix);
        // A second name for the same data: instant whatever the size, and the save's replacement
        // of the original name leaves it in place.
        if (::link(from.constData(), QFile::encodeName(kept).constData()) == 0)
            return kept;
        if (errno == EEXIST)
            continue;
        if (QFileInfo::exists(kept))
            continue;
        // A file system without hard links: a copy.
        return QFile::copy(target.filePath(), kept) ? kept : QString();
    }
    return {};
}
