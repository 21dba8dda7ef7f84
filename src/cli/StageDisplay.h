// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Cli {

// Shows "Décomposition : crible quadratique depuis 12 s" on standard error while the factoring of
// one number (BigFactor) has run for more than a second, when standard error is a terminal; the
// stage is what the factoring writes into stage(). No share of the work done is shown: the time
// the sieve or the curves need is not known beforehand. One display serves every number of a run;
// its thread starts with the first number that is watched.
class StageDisplay {
  public:
    StageDisplay();
    StageDisplay(const StageDisplay&) = delete;
    StageDisplay& operator=(const StageDisplay&) = delete;
    ~StageDisplay();

    std::atomic<int>& stage() { return m_stage; }
    // A number's work begins and ends; End clears the line before its result is written.
    void Begin();
    void End();

  private:
    void Run();
    void Clear();

    const bool m_terminal;
    std::atomic<int> m_stage{0};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_started;
    bool m_working = false;
    bool m_done = false;
    bool m_shown = false;
};

} // namespace Cli
