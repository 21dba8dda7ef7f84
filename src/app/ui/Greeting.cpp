// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Greeting.h"

#include "app/ui/WinInfos.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/MovableModal.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QApplication>
#include <QDialog>

namespace {

// Shows the start-up dialogs in turn and lets a quit cut them short. GreetAtStartUp waits inside a
// modal dialog while EndGreeting runs, and the shared stage tells it on return whether to go on.
enum class Stage { Off, Showing, Ended };
Stage stage = Stage::Off;

} // namespace

void GreetAtStartUp(bool firstRun, ProgramState& state, QWidget* parent)
{
    stage = Stage::Showing;
    if (firstRun) {
        Fncts::Tell(Localisation::Txt_SiVsVoulezConservNbPrem(), Fncts::IconNote);
        // If EndGreeting ran while the message was up, stage is now Ended and the About window is
        // skipped.
        if (stage == Stage::Showing)
            WinInfos::ShowModal(WinInfos::Mode::About, state, parent);
    } else if (!state.DejaDonne) {
        WinInfos::ShowModal(WinInfos::Mode::DonationReminder, state, parent);
    }
    // Reset on each path, so a later EndGreeting leaves other dialogs alone.
    stage = Stage::Off;
}

void EndGreeting()
{
    if (stage != Stage::Showing)
        return;
    stage = Stage::Ended;
    // Only the greeting's own dialog is open at this moment of the start-up.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* window = qobject_cast<MovableModal*>(modal))
        window->FermeFentr();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}
