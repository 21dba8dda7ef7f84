// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/PrimesFileGone.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"

void AskAboutGonePrimesFile(std::optional<QString>& chosen, const QString& shownPath)
{
    const qint16 answer =
        Fncts::Ask(Fncts::FillTemplate(Localisation::Txt_FichNbPremIntrouvable(), {shownPath}),
                   Localisation::Btn_AttendreFich(),
                   Localisation::Btn_NePlusUtiliser(),
                   {},
                   Fncts::IconCaution,
                   {},
                   // Escape, as the close box, leaves the file chosen: forgetting it is a choice.
                   Fncts::BtnAction);
    if (answer == Fncts::BtnCancel)
        chosen.reset();
}
