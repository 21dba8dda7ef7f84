// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/SaveToChosenFile.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/FileDialogs.h"
#include "ui_services/ui/MyDialogBox.h"

#include <optional>
#include <utility>

namespace {

// Where the primes go: the save dialog's answer, once the place is known to take the file.
std::optional<QString> ChosenPlace(const std::optional<QString>& proposed, QWidget* parent)
{
    const std::optional<QString> target =
        Fncts::MyDialogSave(proposed,
                            Localisation::Txt_SelectDossSauv(),
                            Fncts::FileTypes::QueText(),
                            Localisation::WinNbresTitre() + QStringLiteral(".txt"),
                            parent);
    if (!target)
        return std::nullopt;
    if (const QString problem = PrimesFileReplaceProblem(*target); !problem.isEmpty()) {
        // Its only button is "Annuler": the save does not happen.
        Fncts::Ask(Localisation::Txt_Rempl_Imposs(),
                   Localisation::Btn_Annuler(),
                   {},
                   {},
                   Fncts::IconCaution,
                   Fncts::FillTemplate(Localisation::Txt_RemplImpossCause(), {*target, problem}));
        return std::nullopt;
    }
    return target;
}

} // namespace

bool SaveToChosenFile(PrimeJobs& jobs, ProgramState& state, QWidget* parent, std::function<void(bool)> then)
{
    const std::optional<QString> target = ChosenPlace(
        state.PrimesFileUsable() || !state.UnsavedTo ? state.FichNbPrems : state.UnsavedTo, parent);
    if (!target)
        return false;
    const std::optional<QString> previous = state.FichNbPrems;
    const bool hadUsable = state.PrimesFileUsable();
    state.FichNbPrems = GetItemMoT_f(*target, false);
    WinChargSauvNb1ers::SaveNb1ers(
        jobs, state, parent, [&state, previous, hadUsable, then = std::move(then)](bool written) {
            if (written) {
                state.UnsavedTo.reset();
            } else {
                // The file chosen before stays; with none usable, the place tried is kept for the quit.
                if (!hadUsable)
                    state.UnsavedTo = state.FichNbPrems;
                state.FichNbPrems = previous;
            }
            if (then)
                then(written);
        });
    return true;
}
