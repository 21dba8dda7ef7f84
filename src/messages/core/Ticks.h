// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// System ticks (60 a second): the one clock of time limits and minimum display times, shared by
// the computations, the sounds' rate limit and the windows.
namespace Ticks {

inline constexpr qint64 PerSecond = 60;

// Ticks elapsed on a monotonic clock since an arbitrary origin (the first call in the process).
qint64 Now();

} // namespace Ticks
