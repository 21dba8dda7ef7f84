// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's quit as named states, and what moves it from one to the next. The main window's
// closing reports what happened (a question answered, a job's end, a save's outcome); the state
// says where the quit stands for every window that asks.
//
//   None ──Asked──> Asking ──NothingToSave──> WritingSettings ──SettingsWritten──> Done
//                     │ └──SaveChosen──> Saving ──Saved──> WritingSettings
//                     │                    └──SaveFailed──> None
//                     ├──CalledOff──> None
//                     └──JobRunning──> StoppingJob ──JobEnded──> None (the close comes again)
//
// Done is final. An event that does not belong to a state leaves it as it is.
enum class QuitStep { None, Asking, StoppingJob, Saving, WritingSettings, Done };

enum class QuitEvent {
    Asked,           // a close or a quit is being decided
    CalledOff,       // the user chose not to quit, or a question closed unanswered
    JobRunning,      // a computation or the primes file's work must end first
    JobEnded,        // it has ended: the close is replayed
    SaveChosen,      // the new primes are to be saved first
    NothingToSave,   // no save: the settings are written now
    Saved,           // the save wrote the file
    SaveFailed,      // the save did not (told): the program stays open
    SettingsWritten, // the settings are written (or not to be): the windows close
};

QuitStep NextQuitStep(QuitStep now, QuitEvent event);

// For messages and test names.
const char* QuitStepName(QuitStep step);
