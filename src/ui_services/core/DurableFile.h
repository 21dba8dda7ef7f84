// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/core/RemoveOnSignal.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

// Replaces a file only once its new content is safely on disk.
//
// The text goes to a new file beside the target (a symbolic link's target is replaced, the link
// stays); every write is checked, the new file is flushed to the disk (fsync), closed, and only
// then renamed over the target, and the folder is flushed so that the rename survives a crash.
// On any failure (a full disk, a quota, a file size limit, an I/O error) the new file is removed
// and the target stays byte for byte as it was; the new file also goes when the process is ended
// by a signal (RemoveOnSignal), or else at the next run (RemoveDeadTemporaries). The writes are unbuffered:
// the caller hands pieces of a useful size.
class DurableFile {
  public:
    explicit DurableFile(QString path);
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Creates the new file. False when it cannot be made (see errorText()).
    bool open();
    // The new file's descriptor while open (to give it the replaced file's owner, say).
    int handle() const { return m_fd; }
    // Writes all of `bytes`; false on the first failure, after which nothing more is written.
    bool write(QByteArrayView bytes);
    // Flushes, closes and renames the new file over the target. False on any failure: the target
    // is untouched. `beforeReplacing` runs once the new file is on disk, just before the rename,
    // to look at the target as it is then: false from it gives up (error() ECANCELED, the target
    // untouched).
    bool commit(const std::function<bool()>& beforeReplacing = {});
    // Gives up: the new file is removed, the target untouched.
    void cancel();

    // The path being replaced (a link's target once open).
    const QString& target() const { return m_target; }
    // The system's error number of the failure (0 before any).
    int error() const { return m_errno; }
    // The cause of the failure in French, for a message that names the file.
    QString errorText() const;

  private:
    bool fail(int errnum);

    QString m_path;
    QString m_target;
    QString m_temporary;
    std::optional<RemoveOnSignal> m_removeOnSignal;
    int m_fd = -1;
    int m_errno = 0;
};

// The temporary files beside `target` ("NAME.tmp-PID-N") left by processes of this machine that no
// longer run: a crash or kill -9 during a save. Removes them; the caller holds the file's lock, so
// no save of any live program is writing one.
void RemoveDeadTemporaries(const QString& target);

// The cause of a failed file operation or write in French ("le disque est plein", …); a rare
// cause by its error number, never the C library's text (English on many systems).
QString FileErrorCause(int errnum);
