// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace Cli {

// Shows "[#####     ] Nombres premiers jusqu'à L : P %" on standard error, from the first second
// on, while the work runs from `from` to `limit` (`reached` says how far it came), when standard
// error is a terminal; nothing otherwise. The line is cleared at the end.
class ProgressBar {
  public:
    ProgressBar(quint64 from, quint64 limit, const std::atomic<quint64>& reached);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar();

  private:
    void Run();

    quint64 m_from;
    quint64 m_limit;
    const std::atomic<quint64>& m_reached;
    std::optional<std::thread> m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_shown = false;
};

} // namespace Cli
