// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// Names a step of the UI thread's work so that a benchmark looking for stalls can say where the
// time goes. With no recorder set, as in the program, a step costs a test of one pointer.
class StepTimer {
  public:
    // Called as the step ends: `step` is a string literal, `ns` the step's length.
    using Recorder = void (*)(const char* step, qint64 ns);

    explicit StepTimer(const char* step) : m_step(step)
    {
        if (s_recorder != nullptr)
            m_clock.start();
    }
    ~StepTimer()
    {
        if (s_recorder != nullptr && m_clock.isValid())
            s_recorder(m_step, m_clock.nsecsElapsed());
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    // UI thread only; nullptr stops the recording.
    static void setRecorder(Recorder recorder) { s_recorder = recorder; }

  private:
    static inline Recorder s_recorder = nullptr;
    const char* m_step;
    QElapsedTimer m_clock;
};
