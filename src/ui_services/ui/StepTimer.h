// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QElapsedTimer>

namespace Seams {
// Told as each named step of the UI thread's work ends: `step` is a string literal, `ns` the
// step's length: a benchmark looking for stalls learns where the time goes.
inline Seam<void(const char* step, qint64 ns)> StepRecorder;
} // namespace Seams

// Names a step of the UI thread's work for Seams::StepRecorder. With no recorder set, as in the
// program, a step costs one test.
class StepTimer {
  public:
    explicit StepTimer(const char* step) : m_step(step)
    {
        if (Seams::StepRecorder.IsSet())
            m_clock.start();
    }
    ~StepTimer()
    {
        if (Seams::StepRecorder.IsSet() && m_clock.isValid())
            Seams::StepRecorder(m_step, m_clock.nsecsElapsed());
    }
    StepTimer(const StepTimer&) = delete;
    StepTimer& operator=(const StepTimer&) = delete;

  private:
    const char* m_step;
    QElapsedTimer m_clock;
};
