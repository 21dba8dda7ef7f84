// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "messages/core/Ticks.h"

#include <atomic>
#include <functional>

// The stop conditions of one computation, passed to NbresPremCalc and DecompPremCalc.
//
// `ArretUrg` is the program's stop request: the user-interface thread only sets it (Escape,
// closing); the computation reads it and, when timed, raises it itself once the tick clock passes
// `TicksFinCalc`. The caller clears it before starting a computation: a raised flag stops the next
// computation at once. `now` is the tick clock (tests pass their own).
//
// `reached`, when given, receives the number up to which an extension has looked, once per
// segment of the sieve, so that another thread may show progress; it is the only value of a
// running computation that another thread may read, with `found`, which receives the table's size
// at the same moments.
struct CalcStop {
    std::atomic<bool>& ArretUrg;
    bool timed = false;
    qint64 TicksFinCalc = 0;
    std::function<qint64()> now = &Ticks::Now;
    std::atomic<quint64>* reached = nullptr;
    std::atomic<quint64>* found = nullptr;

    // True when the computation must stop now; a passed deadline raises ArretUrg first.
    bool Requested() const;
    // Only the flag: cheap enough to read after every division.
    bool FlagRaised() const { return ArretUrg.load(std::memory_order_relaxed); }
};
