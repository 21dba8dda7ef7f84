// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class PrimeJobs;
struct ProgramState;
class QWidget;

// The save command: the user chooses where the primes go in the save dialog (the file chosen
// before, else `proposed`), and the table is written there (WinChargSauvNb1ers::SaveNb1ers). A place
// that cannot take the file is told before anything is touched. A save that fails keeps the file
// chosen before; when there was no usable one, the place is remembered (ProgramState::UnsavedTo) so
// that the quit still offers the primes instead of losing them. False, `then` never called, when no
// place was chosen; otherwise `then` is told at the save's end whether the file was written.
bool SaveToChosenFile(PrimeJobs& jobs,
                      ProgramState& state,
                      QWidget* parent,
                      std::function<void(bool written)> then);
