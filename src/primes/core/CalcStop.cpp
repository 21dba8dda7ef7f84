// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/CalcStop.h"

bool CalcStop::Requested() const
{
    // A tick equal to TicksFinCalc still runs; once the flag is up, the clock is not read.
    if (timed && !ArretUrg.load(std::memory_order_relaxed) && now() > TicksFinCalc)
        ArretUrg.store(true, std::memory_order_relaxed);
    return ArretUrg.load(std::memory_order_relaxed);
}
