// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Small shared helpers of the module Fncts that reach the platform.
namespace Fncts {

// The program's tick counter (Ticks::Now of the core): 60 ticks per second, monotonic.
qint64 Ticks();

// Sounds the system beep `count` times, one beep every 10 ticks; count <= 0 does nothing.
void BeepNbT(qint16 count);

// Waits `ticks` ticks (1/60 s) on the UI thread without processing its events; background
// threads keep running.
void Pause(quint16 ticks);

// Puts `text` on the system clipboard as plain text, replacing what it held.
void PressPapTxt(const QString& text);

} // namespace Fncts

// Test seam of BeepNbT: while a recorder is installed, each beep calls it instead of sounding.
namespace BeepSeam {
using Recorder = std::function<void()>;
// Returns the previous recorder.
Recorder setRecorder(Recorder recorder);
} // namespace BeepSeam
