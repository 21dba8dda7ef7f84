// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The rate limit of the sound player: at most 50 sounds in a burst, then at most five a second.
// A counter of recent plays falls by one every 12 ticks (1/60 s) since the last play; a play is
// refused while it is at 50. The clock is the caller's: every call takes the current tick count.
class PlayRateLimit {
  public:
    static constexpr qint16 MaxBurst = 50;
    static constexpr qint64 DecayTicks = 12;
    static constexpr qint64 PenaltyTicks = 120;

    // Counts a play request at `now`; false when the limit refuses it (nothing counted then).
    bool admit(qint64 now);

    // After a platform failure or a sound that could not be copied: the counter does not fall
    // for two seconds.
    void penalise() { m_lastPlay += PenaltyTicks; }

    qint16 counter() const { return m_counter; }
    qint64 lastPlay() const { return m_lastPlay; }

  private:
    qint16 m_counter = 0;
    qint64 m_lastPlay = 0;
};
