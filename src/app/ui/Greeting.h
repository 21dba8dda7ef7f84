// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
struct ProgramState;

// The greeting of the main window's opening, once the window shows and the primes are loaded:
//   - on a first run (no usable settings file), the message that primes are kept only with a
//     primes file, then the About window as it is;
//   - otherwise, while DejaDonne is false, the About window as the donation reminder;
//   - otherwise nothing.
// Its windows show over `parent`, the main window.
void GreetAtStartUp(bool firstRun, ProgramState& state, QWidget* parent);

// Ends the greeting at once (a quit asked meanwhile): the dialog on screen closes and the next
// one is not shown. Does nothing outside the greeting.
void EndGreeting();
