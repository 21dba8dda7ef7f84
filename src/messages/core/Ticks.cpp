// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/Ticks.h"

#include <chrono>

namespace Ticks {

// Scales elapsed microseconds to ticks, multiplying before the integer division to keep precision:
// 50,000 microseconds give 3 ticks.
qint64 Now()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - origin);
    return elapsed.count() * PerSecond / 1'000'000;
}

} // namespace Ticks
