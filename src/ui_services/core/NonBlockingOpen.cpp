// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/NonBlockingOpen.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// Opens the path without waiting, then checks the kind of file through the descriptor itself, so
// the file checked is the one handed over even if the name changes meanwhile. A failure past the
// open falls through to the single close.
NonBlockingOpen OpenForReadingWithoutBlocking(QFile& file, const QString& path)
{
    NonBlockingOpen result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    if (::fstat(fd, &result.info) != 0) {
        // Kept before the close below, which may change errno.
        result.error = errno;
    } else if (!S_ISREG(result.info.st_mode)) {
        result.outcome = NonBlockingOpen::NotRegular;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        result.error = errno;
    } else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        result.error = EIO;
    } else {
        result.outcome = NonBlockingOpen::Opened;
        // Returns ahead of the close: the QFile now owns the descriptor.
        return result;
    }
    ::close(fd);
    return result;
}
