// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Cli {

// Shows "STAGE… (N s)" on standard error, from the first second on and each second after, while a
// piece of work whose progress nobody measures runs (a count by the library), when standard error
// is a terminal; nothing otherwise. The line is cleared once the work ends (Stop or destruction).
class StageTimer {
  public:
    explicit StageTimer(QString stage);
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;
    ~StageTimer();

    void Stop();

  private:
    void Run();

    QString m_stage;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_shown = false;
};

} // namespace Cli
