// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/OpenUrl.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/UiHelpers.h"

#include <QDesktopServices>

namespace {

// What the user can paste elsewhere: a file's path, or the address itself.
QString ShownAddress(const QUrl& url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::RemovePassword);
}

// No browser, mail program or editor answered (none installed, a bare window manager, a remote
// session): the link must not simply do nothing.
void TellNotOpened(const QUrl& url)
{
    const QString address = ShownAddress(url);
    const QString message = Fncts::FillTemplate(url.isLocalFile() ? Localisation::Txt_FichNonOuvert()
                                                                  : Localisation::Txt_AdresseNonOuverte(),
                                                {address});
    if (Fncts::Ask(
            message, Localisation::Btn_CopierAdresse(), Localisation::Btn_Fermer(), {}, Fncts::IconCaution) ==
        Fncts::BtnAction)
        Fncts::PressPapTxt(address);
}

} // namespace

bool Fncts::OpenUrl(const QUrl& url)
{
    const bool opened = Seams::Url.IsSet() ? Seams::Url(url) : QDesktopServices::openUrl(url);
    if (!opened)
        TellNotOpened(url);
    return opened;
}
