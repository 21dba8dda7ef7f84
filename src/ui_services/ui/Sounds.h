// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QString>

// The program's two sounds, embedded as resources ":/sounds/Zoum.wav" and ":/sounds/Bip.wav",
// loaded on first use and kept for the life of the program.
namespace Fncts {

enum class Sound {
    None, // counts against the rate limit, plays nothing
    Zoum, // a running calculation was stopped by the user: play it with wait = true
    Bip,  // a result was copied to the clipboard: play it with wait = false
};
inline constexpr Sound Zoum = Sound::Zoum;
inline constexpr Sound Bip = Sound::Bip;

// Plays `sound`, at most 50 in a burst and then five a second (PlayRateLimit). With `wait`,
// returns when the sound has ended, never later than the sound's own length; user input is held
// meanwhile, other events run. A sound already playing is played again over itself by a copy.
// Without an audio output the sound is skipped silently; platform failures are swallowed.
// UI thread only.
void PlayT(Sound sound, bool wait);

// The length of an embedded sound in milliseconds, read from its header; 0 for None.
int SoundLengthMs(Sound sound);

// The resource name of a sound ("Zoum.wav"), empty for None.
QString SoundName(Sound sound);

} // namespace Fncts

// Test seam of PlayT.
struct PlayedSound {
    QString name; // "Zoum.wav" or "Bip.wav"
    bool wait = false;
};

namespace Seams {

// Each sound PlayT would play (after the rate limit): nothing plays.
inline Seam<void(const PlayedSound&)> Sound;
// The tick clock of PlayT's rate limit (ticks, 60 per second), instead of the program's.
inline Seam<qint64()> SoundClock;
// Forgets the rate limit's recent plays, so that a test starts with none.
void ForgetRecentSounds();

} // namespace Seams
