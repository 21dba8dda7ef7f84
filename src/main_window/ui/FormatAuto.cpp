// SPDX-License-Identifier: GPL-3.0-or-later
// The Format Auto switch: re-displays every grouped field of the window at once.
#include "main_window/ui/WinMain.h"

#include "bases/ui/BasePanel.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/GroupedNumberField.h"

#include <QCheckBox>

void WinMain::CheckBoxFormatAuto_ValueChanged()
{
    if (!m_busy.HandlersLive())
        return;
    const Busy::Mute muted = m_busy.MuteHandlers();
    const bool ticked = CheckBoxFormatAuto->isChecked();
    // The number fields already follow the box (SetGrouped): they show the new pattern now.
    if (EditFieldNbre->HoldsNumber()) {
        EditFieldNbre->Regroup();
        m_basePanel->Regroup();
        DecompPremDeb(false);
    }
    // The list window follows, also while closed: it opens in the current pattern.
    if (m_winNbresPremiers != nullptr)
        m_winNbresPremiers->SetGrouped(ticked);
}
