// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QString>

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

namespace Seams {
// Each beep of BeepNbT, instead of the system's.
inline Seam<void()> Beep;
} // namespace Seams
