// SPDX-License-Identifier: GPL-3.0-or-later
// The file button of the prime list window and the file state it shows.
#include "primes/ui/WinNbresPremiers.h"

// the primes file commands fill these
void WinNbresPremiers::Btn_Fich(bool /*fileUsable*/, bool /*altKey*/, bool /*shiftKey*/) {}

void WinNbresPremiers::ShowFileState() {}
