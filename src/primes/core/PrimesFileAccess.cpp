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
    return PrimesFileLookAt(path).kind;
}

PrimesFileLook PrimesFileLookAt(const QString& path)
{
    PrimesFileLook look;
    if (path.isEmpty()) {
        look.kind = PrimesFilePathKind::NotRegular;
        return look;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // The path itself first: only a link needs a second look, at its target.
    if (::lstat(name.constData(), &info) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        look.kind = missing          ? PrimesFilePathKind::Missing
                    : errno == ELOOP ? PrimesFilePathKind::NotRegular
                                     : PrimesFilePathKind::Unreachable;
        return look;
    }
    look.link = S_ISLNK(info.st_mode);
    if (look.link && ::stat(name.constData(), &info) != 0) {
        // A link pointing nowhere: writing through it would create its target somewhere unexpected.
        const bool nowhere = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
        look.kind = nowhere ? PrimesFilePathKind::NotRegular : PrimesFilePathKind::Unreachable;
        return look;
    }
    if (!S_ISREG(info.st_mode)) {
        look.kind = PrimesFilePathKind::NotRegular;
        return look;
    }
    look.kind = PrimesFilePathKind::Regular;
    look.stamp = StampOf(info);
    look.owner = info.st_uid;
    look.group = info.st_gid;
    look.mode = info.st_mode;
    return look;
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

namespace {

// A copy of `from` under the new name `to`, on disk before it counts (DurableFile); false with the
// system's error number in `error` on any failure, no part of a copy left.
bool CopyBeside(const QString& from, const QString& to, int* error)
{
    QFile source;
    if (!OpenRegularFileForReading(source, from)) {
        *error = errno != 0 ? errno : EIO;
        return false;
    }
    DurableFile copy(to);
    if (!copy.open()) {
        *error = copy.error();
        return false;
    }
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(piece.data(), piece.size());
        if (got < 0) {
            *error = EIO;
            return false;
        }
        if (got == 0)
            break;
        if (!copy.write(QByteArrayView(piece.constData(), got))) {
            *error = copy.error();
            return false;
        }
    }
    if (!copy.commit()) {
        *error = copy.error();
        return false;
    }
    return true;
}

} // namespace

QString KeepBeside(const QString& path, const QString& mark, int* error)
{
    int ignored = 0;
    int& failure = error != nullptr ? *error : ignored;
    failure = 0;
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    if (!target.isFile()) {
        failure = ENOENT;
        return {};
    }
    // A hidden name (".premiers") has no extension: the mark goes at its end, keeping it hidden.
    const bool extension = !target.suffix().isEmpty() && !target.completeBaseName().isEmpty();
    const QString suffix = extension ? QStringLiteral(".") + target.suffix() : QString();
    const QString base = extension ? target.completeBaseName() : target.fileName();
    // "(endommagé 2)", but "(ancien, 2027-01-04, 2)" after a mark made of parts.
    const QString numberAfter = mark.contains(u',') ? QStringLiteral(", ") : QStringLiteral(" ");
    const QByteArray from = QFile::encodeName(target.filePath());
    for (int n = 1; n < 1000; ++n) {
        const QString numbered = n == 1 ? mark : mark + numberAfter + QString::number(n);
        const QString kept = target.dir().filePath(base + QStringLiteral(" (") + numbered + u')' + suffix);
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
            continue;
        // A second name for the same data: instant whatever the size and the free space, and the
        // save's replacement of the original name leaves it in place.
        if (::link(from.constData(), QFile::encodeName(kept).constData()) == 0)
            return kept;
        if (errno == EEXIST)
            continue;
        // A file system without hard links: a copy, which needs room.
        return CopyBeside(target.filePath(), kept, &failure) ? kept : QString();
    }
    failure = EEXIST;
    return {};
}
