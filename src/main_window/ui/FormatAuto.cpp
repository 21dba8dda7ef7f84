// SPDX-License-Identifier: GPL-3.0-or-later
// The Format Auto switch: re-displays every grouped field of the window at once.
#include "main_window/ui/WinMain.h"

#include "bases/ui/BasePanel.h"
#include "number/core/NumberText.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/Busy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>

void WinMain::CheckBoxFormatAuto_ValueChanged()
{
    if (!m_busy.HandlersLive())
        return;
    const Busy::Mute muted = m_busy.MuteHandlers();
    const bool ticked = CheckBoxFormatAuto->isChecked();
    if (NumberText::IsNumber(NumberText::RemoveSpaces(EditFieldNbre->text()), QLocale())) {
        if (!m_numberFieldEditing)
            EditFieldNbre->setText(FormatNbre(EditFieldNbre->text(), ticked));
        m_basePanel->Regroup(ticked);
        DecompPremDeb(false);
    }
    // The list window follows, also while closed: it opens in the current pattern.
    if (m_winNbresPremiers != nullptr)
        m_winNbresPremiers->SetGrouped(ticked);
}
