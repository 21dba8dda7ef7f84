// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFileCheck.h"
#include "ui_services/ui/Seam.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// PrimesFileCheck on a thread of its own while the program is used: it holds no command and shows
// no window, so the start is not held for a file of hundreds of gigabytes. Its end comes back on
// the UI thread (`ended`). A new check, Stop or the object's end stops the one under way.
class PrimesFileBackgroundCheck : public QObject {
    Q_OBJECT

  public:
    using Ended = std::function<void(const PrimesFileCheckResult& result)>;

    explicit PrimesFileBackgroundCheck(QObject* parent = nullptr);
    ~PrimesFileBackgroundCheck() override;

    // Checks the file of the `count` primes up to `upTo`, `perLine` a line, at `path`. Without a
    // thread to run on (memory refused), the file goes unchecked, as before any check.
    void Start(const QString& path, quint64 upTo, quint64 count, int perLine, Ended ended);
    // Stops the check under way and waits for its thread; `ended` is not called.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

  private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
};

namespace Seams {
// On the check's thread, before the file is read: a test holds the check there while the program
// is used (the check's stop flag is given).
inline Seam<void(const std::atomic<bool>& stop)> BeforeBackgroundCheck;
} // namespace Seams
