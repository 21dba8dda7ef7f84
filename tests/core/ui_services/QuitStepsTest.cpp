// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/QuitSteps.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using E = QuitEvent;
using S = QuitStep;

// The quit's path through its states: each event, then the state it leads to.
struct Move {
    // What happens in the quit, as handed to NextQuitStep together with the state reached so far.
    QuitEvent event;
    // The state expected right after this event; a row may list the same state twice to show that
    // the event changes nothing.
    QuitStep then;
};

struct QuitRow {
    const char* name;
    std::vector<Move> moves;
};

class QuitStepsTable : public ::testing::TestWithParam<QuitRow> {};

TEST_P(QuitStepsTable, FollowsTheQuit)
{
    // Each row starts from a quit not yet begun, so a row about a later state must first list the
    // moves that lead to it.
    QuitStep state = S::None;
    int i = 0;
    for (const Move& move : GetParam().moves) {
        // The next event is applied to the state really reached, not to the one expected, so one
        // wrong move can make the following ones fail too; the first index reported is the one to
        // look at.
        state = NextQuitStep(state, move.event);
        EXPECT_STREQ(QuitStepName(state), QuitStepName(move.then)) << "after move " << i;
        ++i;
    }
}

// After JobEnded the quit goes back to None and must be asked again: Asked, JobRunning, JobEnded
// gives None, and a second Asked gives Asking.
const QuitRow quitRows[] = {
    {"nothing_to_save",
     {{E::Asked, S::Asking}, {E::NothingToSave, S::WritingSettings}, {E::SettingsWritten, S::Done}}},
    {"new_primes_saved",
     {{E::Asked, S::Asking},
      {E::SaveChosen, S::Saving},
      {E::Saved, S::WritingSettings},
      {E::SettingsWritten, S::Done}}},
    {"save_failed_keeps_the_program_open",
     {{E::Asked, S::Asking}, {E::SaveChosen, S::Saving}, {E::SaveFailed, S::None}, {E::Asked, S::Asking}}},
    {"question_called_off", {{E::Asked, S::Asking}, {E::CalledOff, S::None}}},
    {"computation_stopped_then_the_close_again",
     {{E::Asked, S::Asking},
      {E::JobRunning, S::StoppingJob},
      {E::JobEnded, S::None},
      {E::Asked, S::Asking},
      {E::NothingToSave, S::WritingSettings}}},
    {"quit_from_outside_waits_for_the_job",
     {{E::JobRunning, S::StoppingJob}, {E::Asked, S::StoppingJob}, {E::JobEnded, S::None}}},
    {"stop_and_quit_called_off",
     {{E::Asked, S::Asking}, {E::JobRunning, S::StoppingJob}, {E::CalledOff, S::None}}},
    {"done_is_final",
     {{E::Asked, S::Asking},
      {E::NothingToSave, S::WritingSettings},
      {E::SettingsWritten, S::Done},
      {E::Asked, S::Done},
      {E::CalledOff, S::Done},
      {E::JobRunning, S::Done}}},
    {"events_out_of_place_change_nothing",
     {{E::Saved, S::None},
      {E::SettingsWritten, S::None},
      {E::NothingToSave, S::None},
      {E::JobEnded, S::None},
      {E::Asked, S::Asking},
      {E::Saved, S::Asking},
      {E::SettingsWritten, S::Asking}}},
    {"a_save_under_way_is_not_called_off",
     {{E::Asked, S::Asking}, {E::SaveChosen, S::Saving}, {E::CalledOff, S::Saving}, {E::Asked, S::Saving}}},
};

INSTANTIATE_TEST_SUITE_P(Quit, QuitStepsTable, ::testing::ValuesIn(quitRows), RowName());

} // namespace
