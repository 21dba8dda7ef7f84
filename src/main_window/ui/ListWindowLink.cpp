// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the prime list window: the "Liste" segment, the window made on first
// use with what it needs of this window and of the application, and the quit timer it may start.
#include "main_window/ui/WinMain.h"

#include "app/ui/App.h"
#include "primes/ui/DecompPanel.h"
#include "primes/ui/PrimeJobs.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/core/PathHelpers.h"

#include <QCheckBox>
#include <QTimer>

namespace {
// Where the window's bounds live when there is no application object (bare windows of tools).
QList<qint16> boundsWithoutApp;
} // namespace

WinNbresPremiers& WinMain::ShowListWindow()
{
    if (m_winNbresPremiers == nullptr) {
        WinNbresPremiers::Hooks hooks;
        hooks.grouped = [this] { return CheckBoxFormatAuto->isChecked(); };
        hooks.nbreNbPparLigne = [this] { return NbreNbPparLigne; };
        hooks.setNbreNbPparLigne = [this](qint16 count) { NbreNbPparLigne = count; };
        hooks.setListSegment = [this](bool selected) { m_decompPanel->SetListSelected(selected); };
        hooks.askStopAndQuit = [this] { AskStopAndQuit(); };
        hooks.startQuitTimer = [this] { StartQuitTimer(); };
        hooks.quitting = [] { return App::Instance() != nullptr && App::Instance()->DrapOkQuit; };
        hooks.fileUsable = [] {
            const App* app = App::Instance();
            return app != nullptr && app->FichNbPrems && PasNil_Existe_Alias(*app->FichNbPrems, true);
        };
        hooks.primesFile = []() -> std::optional<QString>& {
            static std::optional<QString> withoutApp;
            return App::Instance() != nullptr ? App::Instance()->FichNbPrems : withoutApp;
        };
        hooks.bounds = [] { return App::Instance() != nullptr ? App::Instance()->WinNBP : boundsWithoutApp; };
        hooks.setBounds = [](const QList<qint16>& bounds) {
            (App::Instance() != nullptr ? App::Instance()->WinNBP : boundsWithoutApp) = bounds;
        };
        hooks.screenSize = [] { return App::ScreenSize(); };
        m_winNbresPremiers = new WinNbresPremiers(*m_jobs, std::move(hooks), this);
    }
    m_winNbresPremiers->Open();
    return *m_winNbresPremiers;
}

bool WinMain::CloseListWindow()
{
    return m_winNbresPremiers == nullptr || m_winNbresPremiers->CloseAsAppQuits();
}

void WinMain::StartQuitTimer()
{
    TimerQuit->start();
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
        m_winNbresPremiers->FaireListe(false, false);
}
