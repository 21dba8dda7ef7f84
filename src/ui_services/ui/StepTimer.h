// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

// Names a step of the UI thread's work so that a benchmark looking for stalls can say where the
// time goes. With no recorder set, as in the program, a step costs a test of one pointer.
class StepTimer {
  public:
    // Called as the step ends: `step` is a string literal, `ns` the step's length.
    using Recorder = void (*)(const char* step, qint64 ns);

    explicit StepTimer(const char* step) : step_(step)
    {
        if (recorder_ != nullptr)
            clock_.start();
    }
    ~StepTimer()
    {
        if (recorder_ != nullptr && clock_.isValid())
            recorder_(step_, clock_.nsecsElapsed());
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

    // UI thread only; nullptr stops the recording.
    static void setRecorder(Recorder recorder) { recorder_ = recorder; }

  private:
    static inline Recorder recorder_ = nullptr;
    const char* step_;
    QElapsedTimer clock_;
};
