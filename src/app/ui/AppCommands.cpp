// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu bar that the program handles itself.
#include "app/core/AppVersion.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/UpdateCheck.h"
#include "app/ui/WebAddresses.h"
#include "app/ui/WinAide.h"
#include "app/ui/WinInfos.h"
#include "app/ui/WinPrefs.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/OpenUrl.h"

void App::InstallMenuBar()
{
    m_menuBar = new MenuBar1(m_busy, m_winMain.get());
    m_winMain->setMenuBar(m_menuBar);
    // The program's commands follow every announcement of the command state, like the windows'
    // listed controls.
    connect(&m_busy, &Busy::CommandsEnabled, m_menuBar, &MenuBar1::Event_MenuBarSelected);
    connect(m_menuBar, &MenuBar1::ChooseFileAsked, this, &App::FichChoixFichNbP_Action);
    connect(m_menuBar, &MenuBar1::SaveFileAsked, this, &App::FichSauvFichNbP_Action);
    connect(m_menuBar, &MenuBar1::PrefsAsked, this, &App::ApplePrefs_Action);
    connect(m_menuBar, &MenuBar1::HelpAsked, this, &App::AideAide_Action);
    connect(m_menuBar, &MenuBar1::AboutAsked, this, &App::AppleAPropos_Action);
    connect(m_menuBar, &MenuBar1::DonationAsked, this, &App::AppleDon_Action);
    connect(m_menuBar, &MenuBar1::UpdateCheckAsked, this, &App::AppleVMaJ_Action);
    // A quit goes through the main window's closing, from the event loop.
    connect(m_menuBar, &MenuBar1::QuitAsked, this, &App::RequestQuit);
    connect(&m_busy, &Busy::QuitAsked, this, &App::RequestQuit, Qt::UniqueConnection);
    connect(m_menuBar, &MenuBar1::ReadAmountAsked, this, [this] { m_winMain->ShowLireMontant(); });
}

void App::AideAide_Action()
{
    if (!m_winAide)
        m_winAide = new WinAide(MainWindow());
    m_winAide->ShowGuide();
}

void App::AppleAPropos_Action()
{
    WinInfos::ShowModal(WinInfos::Mode::About, m_state, MainWindow());
}

void App::AppleDon_Action()
{
    // Set even when no browser can open the page.
    m_state.DejaDonne = true;
    Fncts::OpenUrl(WebAddresses::DonationPage());
}

void App::ApplePrefs_Action()
{
    WinPrefs::ShowModal(m_state, MainWindow());
}

// A check the user asks for gets its answer, also when the automatic check's request answers it.
void App::AppleVMaJ_Action()
{
    UpdateChecker().SendAskedByUser();
}

UpdateCheck& App::UpdateChecker()
{
    if (m_updateCheck == nullptr) {
        m_updateCheck = new UpdateCheck(m_busy, this);
        // The menu item rests while the user waits for the answer of the check he asked for.
        connect(m_updateCheck, &UpdateCheck::UserCheckRunningChanged, this, [this](bool running) {
            if (m_menuBar != nullptr)
                m_menuBar->SetUpdateCheckRunning(running);
        });
    }
    return *m_updateCheck;
}

// The primes file commands are the list window's file button: the window opens first.
void App::FichChoixFichNbP_Action()
{
    if (m_winMain)
        m_winMain->ShowListWindow().Btn_Fich(WinNbresPremiers::FileCommand::ChooseFile);
}

void App::FichSauvFichNbP_Action()
{
    if (m_winMain)
        m_winMain->ShowListWindow().Btn_Fich(WinNbresPremiers::FileCommand::SaveToFile);
}
