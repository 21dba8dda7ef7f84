// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Greeting.h"

#include "app/ui/App.h"
#include "app/ui/WinInfos.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"

void GreetAtStartUp(bool firstRun)
{
    if (firstRun) {
        Fncts::MyDialogBox(
            Localisation::Txt_SiVsVoulezConservNbPrem(), {}, Localisation::Btn_Ok(), {}, {}, Fncts::IconNote);
        WinInfos::ShowModal(WinInfos::Mode::About);
        return;
    }
    const App* app = App::Instance();
    if (app != nullptr && !app->DejaDonne)
        WinInfos::ShowModal(WinInfos::Mode::DonationReminder);
}
