// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/DurableFile.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned> Counter{0};

QByteArray Name(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

DurableFile::DurableFile(QString path) : m_path(std::move(path)) {}

DurableFile::~DurableFile()
{
    cancel();
}

bool DurableFile::fail(int errnum)
{
    m_errno = errnum != 0 ? errnum : EIO;
    cancel();
    return false;
}

bool DurableFile::open()
{
    cancel();
    m_errno = 0;
    // A link is followed to the file it names, which is the one replaced; a link that leads
    // nowhere yet names the file to create.
    const QFileInfo info(m_path);
    const QString canonical = info.canonicalFilePath();
    m_target = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporary = m_target + QStringLiteral(".tmp-") + QString::number(::getpid()) + u'-' +
                      QString::number(Counter.fetch_add(1));
        // Noted before it exists: a signal right after its creation finds it noted already.
        const QByteArray name = Name(m_temporary);
        m_removeOnSignal.emplace(name);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        const int err = errno;
        m_removeOnSignal.reset();
        if (err != EEXIST) {
            m_temporary.clear();
            return fail(err);
        }
    }
    m_temporary.clear();
    return fail(EEXIST);
}

bool DurableFile::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return fail(m_errno != 0 ? m_errno : EBADF);
    const char* data = bytes.data();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (written == 0)
            return fail(ENOSPC);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool DurableFile::commit(const std::function<bool()>& beforeReplacing)
{
    if (m_fd < 0)
        return fail(m_errno != 0 ? m_errno : EBADF);
    // The data reach the disk before the name does: a crash after the rename finds them there.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (beforeReplacing && !beforeReplacing())
        return fail(ECANCELED);
    if (::rename(Name(m_temporary).constData(), Name(m_target).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    m_removeOnSignal.reset();
    // The rename itself is made lasting by flushing the folder; a folder that cannot be flushed
    // (some network file systems) still holds the complete new file.
    const int folder =
        ::open(Name(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void DurableFile::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(Name(m_temporary).constData());
        m_temporary.clear();
    }
    m_removeOnSignal.reset();
}

QString DurableFile::errorText() const
{
    return FileErrorCause(m_errno);
}

void RemoveDeadTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + QStringLiteral(".tmp-");
    const QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // NAME.tmp-PID-N, as open() makes them; anything else is not this program's.
        const QStringList parts = name.mid(prefix.size()).split(u'-');
        bool pidOk = false;
        bool countOk = false;
        const qint64 pid = parts.value(0).toLongLong(&pidOk);
        parts.value(1).toULongLong(&countOk);
        if (parts.size() != 2 || !pidOk || !countOk || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue; // alive, or another user's live process
        ::unlink(Name(folder.filePath(name)).constData());
    }
}

QString FileErrorCause(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return Localisation::Txt_CauseDisquePlein();
    case EDQUOT:
        return Localisation::Txt_CauseQuota();
    case EFBIG:
        return Localisation::Txt_CauseTropGrand();
    case EACCES:
    case EPERM:
        return Localisation::Txt_CauseAccesRefuse();
    case EROFS:
        return Localisation::Txt_CauseLectureSeule();
    case ENOENT:
    case ENOTDIR:
        return Localisation::Txt_CauseDossierAbsent();
    case EIO:
        return Localisation::Txt_CauseErreurES();
    case ENOMEM:
        return Localisation::Txt_CauseMemoirePleine();
    case EPIPE:
        return Localisation::Txt_CauseSortieFermee();
    case EBADF:
        return Localisation::Txt_CauseSortieNonOuverte();
    case EINVAL:
        return Localisation::Txt_CauseEcritureRefusee();
    case EISDIR:
        return Localisation::Txt_CauseDossier();
    case ENXIO:
    case ENODEV:
        return Localisation::Txt_CauseAppareilAbsent();
    default:
        // The C library's text may be in English inside a French sentence: the number says it.
        return Fncts::FillTemplate(Localisation::Txt_CauseSysteme(), {QString::number(errnum)});
    }
}
