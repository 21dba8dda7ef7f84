// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

#include <chrono>

// Keeps two writers off one primes file: a lock file beside it ("premiers.txt.lock", beside the
// target when the path is a symbolic link), held for a whole read-extend-write or save. The lock
// of a process that died is taken over; a live holder is waited for briefly only.
class PrimesFileLock {
  public:
    explicit PrimesFileLock(const QString& primesFilePath);

    enum class Result {
        Locked,     // held until this object goes
        Busy,       // another program holds it
        Unavailable // no lock can be made there (read-only folder): a save there fails anyway
    };
    Result Lock(std::chrono::milliseconds wait);

    static QString LockPathFor(const QString& primesFilePath);
    QString LockPath() const { return m_path; }

  private:
    QString m_path;
    QLockFile m_lock;
};
