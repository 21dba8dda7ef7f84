// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/PlayRateLimit.h"

#include <algorithm>

bool PlayRateLimit::admit(qint64 now)
{
    // The floor at 0 keeps a last play ahead of `now`, as after penalise(), from raising the
    // counter; 30 ticks take off 2.
    const qint64 decay = std::max<qint64>(0, (now - m_lastPlay) / DecayTicks);
    m_counter = static_cast<qint16>(std::max<qint64>(0, m_counter - decay));
    if (m_counter >= MaxBurst)
        return false;
    ++m_counter;
    m_lastPlay = now;
    return true;
}
