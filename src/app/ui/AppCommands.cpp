// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menu bar that the program handles itself.
#include "app/core/AppVersion.h"
#include "app/ui/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/UpdateCheck.h"
#include "app/ui/WebAddresses.h"
#include "app/ui/WinInfos.h"
#include "app/ui/WinPrefs.h"
#include "main_window/ui/WinMain.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/core/TypeCompil.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/OpenUrl.h"

#include <QAction>

namespace {

// Reads the item's enabled state as the desktop does before it runs a command: the menu bar is
// brought up to date first, so that a shortcut pressed while the commands are held does nothing.
bool ItemEnabled(QAction* MenuBar1::*item)
{
    MenuBar1* bar = MenuBar1::Instance();
    if (bar == nullptr)
        return false;
    bar->Event_MenuBarSelected();
    return (bar->*item)->isEnabled();
}

} // namespace

bool App::_AideAide_Action()
{
    if (!ItemEnabled(&MenuBar1::AideAide))
        return true;
    const QString message =
        Fncts::FillTemplate(Localisation::Txt_AideNonDispo(),
                            {QString::fromLatin1(AppName), Localisation::Menu_AppleApropos(), TypeCompil()});
    const qint16 answer = Fncts::MyDialogBox(message,
                                             {},
                                             Localisation::Btn_LireAbout(),
                                             Localisation::Btn_Fermer(),
                                             Localisation::Btn_FAQ(),
                                             Fncts::IconNote);
    if (answer == Fncts::BtnAction)
        WinInfos::ShowModal(WinInfos::Mode::About);
    else if (answer == Fncts::BtnAlternate)
        Fncts::OpenUrl(WebAddresses::FaqPage());
    return true;
}

bool App::_AppleAPropos_Action()
{
    if (ItemEnabled(&MenuBar1::AppleAPropos))
        WinInfos::ShowModal(WinInfos::Mode::About);
    return true;
}

bool App::_AppleDon_Action()
{
    if (!ItemEnabled(&MenuBar1::AppleDon))
        return true;
    // Set even when no browser can open the page.
    DejaDonne = true;
    Fncts::OpenUrl(WebAddresses::DonationPage());
    return true;
}

bool App::_ApplePrefs_Action()
{
    if (ItemEnabled(&MenuBar1::ApplePrefs))
        WinPrefs::ShowModal();
    return true;
}

// Leaves AlertVerAjour as it is: while the automatic check's answer is awaited, this request is
// evaluated as that one.
bool App::_AppleVMaJ_Action()
{
    if (ItemEnabled(&MenuBar1::AppleVMaJ))
        UpdateChecker().SendAskedByUser();
    return true;
}

UpdateCheck& App::UpdateChecker()
{
    if (m_updateCheck == nullptr) {
        m_updateCheck = new UpdateCheck(this);
        // The menu item rests while the user waits for the answer of the check he asked for.
        connect(m_updateCheck, &UpdateCheck::UserCheckRunningChanged, this, [](bool running) {
            if (MenuBar1* bar = MenuBar1::Instance())
                bar->SetUpdateCheckRunning(running);
        });
    }
    return *m_updateCheck;
}

// The primes file commands are the list window's file button: the window opens first.
bool App::_FichChoixFichNbP_Action()
{
    if (ItemEnabled(&MenuBar1::FichChoixFichNbP) && m_winMain)
        m_winMain->ShowListWindow().Btn_Fich(true, false, false);
    return true;
}

bool App::_FichSauvFichNbP_Action()
{
    if (ItemEnabled(&MenuBar1::FichSauvFichNbP) && m_winMain)
        m_winMain->ShowListWindow().Btn_Fich(false, false, false);
    return true;
}
