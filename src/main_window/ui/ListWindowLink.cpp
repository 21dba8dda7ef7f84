// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the prime list window: the "Liste" segment, the window made on first
// use and wired to this window, and the quit it may let go on.
#include "main_window/ui/WinMain.h"

#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/QuitSequence.h"

#include <QCheckBox>
#include <QTimer>

WinNbresPremiers& WinMain::ShowListWindow()
{
    if (m_winNbresPremiers == nullptr) {
        m_winNbresPremiers = new WinNbresPremiers(*m_jobs, m_busy, m_state, this);
        m_winNbresPremiers->SetGrouped(Grouped());
        connect(&m_busy, &Busy::CommandsEnabled, m_winNbresPremiers, &WinNbresPremiers::EnableCommands);
        connect(
            m_winNbresPremiers, &WinNbresPremiers::ListShown, m_decompPanel, &DecompPanel::SetListSelected);
        connect(m_winNbresPremiers, &WinNbresPremiers::StopAndQuitAsked, this, &WinMain::AskStopAndQuit);
        connect(m_winNbresPremiers, &WinNbresPremiers::QuitGoesOn, this, &WinMain::QuitGoesOn);
    }
    m_winNbresPremiers->Open();
    return *m_winNbresPremiers;
}

bool WinMain::CloseListWindow()
{
    return m_winNbresPremiers == nullptr || m_winNbresPremiers->CloseAsAppQuits();
}

void WinMain::QuitGoesOn()
{
    m_quit->GoOnSoon();
}

// The segment shows the window, or closes it; a refused close leaves the segment selected.
void WinMain::SegButtListNb1ers_Pressed(bool checked)
{
    if (checked) {
        ShowListWindow();
    } else if (m_winNbresPremiers != nullptr && m_winNbresPremiers->isVisible()) {
        if (!m_winNbresPremiers->close())
            m_decompPanel->SetListSelected(true);
    }
}

// A decomposition may have grown the table: the open list follows it.
void WinMain::RefreshListWindow()
{
    if (m_winNbresPremiers == nullptr || !m_decompPanel->ListSelected())
        return;
    if (const PrimeTable* table = m_jobs->Table(); table != nullptr && table->size() > 1)
        m_winNbresPremiers->FaireListe(WinNbresPremiers::Rebuild::IfGrown, WinNbresPremiers::Keep::End);
}
