// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/QuitSteps.h"

// Works out the quit's next state from the current one and an event, keeping nothing itself: the
// caller must store the result. Done is tested first, so no event reopens a finished quit.
QuitStep NextQuitStep(QuitStep now, QuitEvent event)
{
    using S = QuitStep;
    using E = QuitEvent;
    if (now == S::Done)
        return now;
    switch (event) {
    case E::Asked:
        // A repeated request changes nothing once under way: Saving with Asked stays Saving.
        return now == S::None ? S::Asking : now;
    case E::CalledOff:
        return now == S::Asking || now == S::StoppingJob ? S::None : now;
    case E::JobRunning:
        // None is accepted too, so a job can hold the quit before any question is asked.
        return now == S::None || now == S::Asking ? S::StoppingJob : now;
    case E::JobEnded:
        return now == S::StoppingJob ? S::None : now;
    case E::SaveChosen:
        return now == S::Asking ? S::Saving : now;
    case E::NothingToSave:
        return now == S::Asking ? S::WritingSettings : now;
    case E::Saved:
        return now == S::Saving ? S::WritingSettings : now;
    case E::SaveFailed:
        return now == S::Saving ? S::None : now;
    case E::SettingsWritten:
        return now == S::WritingSettings ? S::Done : now;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return now;
}

const char* QuitStepName(QuitStep step)
{
    switch (step) {
    case QuitStep::None:
        return "none";
    case QuitStep::Asking:
        return "asking";
    case QuitStep::StoppingJob:
        return "stopping a job";
    case QuitStep::Saving:
        return "saving";
    case QuitStep::WritingSettings:
        return "writing the settings";
    case QuitStep::Done:
        return "done";
    }
    return "?";
}
