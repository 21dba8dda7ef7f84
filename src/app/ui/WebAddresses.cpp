// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/WebAddresses.h"

#include "app/core/AppVersion.h"
#include "app/ui/WebAddressesConfig.h"

namespace WebAddresses {

QUrl DonationPage()
{
    QString site = QStringLiteral(MARVO_AUTHOR_SITE_URL);
    // Removes every trailing slash, since the path added below begins with one.
    while (site.endsWith(u'/'))
        site.chop(1);
    return QUrl(site + QStringLiteral("/site/PayPage.html?") + QString::fromLatin1(AppName));
}

QString UpdateFolder()
{
    QString folder = QStringLiteral(MARVO_UPDATE_FOLDER_URL);
    // The file name is appended directly, so the folder must end with a slash; one already there
    // is kept.
    if (!folder.endsWith(u'/'))
        folder.append(u'/');
    return folder;
}

QUrl VersionFile()
{
    // For an AppName of "Abc" the file is "Abc_V.txt" in the update folder.
    return QUrl(UpdateFolder() + QString::fromLatin1(AppName) + QStringLiteral("_V.txt"));
}

QUrl ToolkitSite()
{
    return QUrl(QStringLiteral(MARVO_TOOLKIT_URL));
}

QString Author1Web()
{
    // QStringLiteral needs the macro to be a string literal, as for the other addresses here.
    return QStringLiteral(MARVO_AUTHOR1_WEB);
}

QString Author1Email()
{
    return QStringLiteral(MARVO_AUTHOR1_EMAIL);
}

QString Author2Web()
{
    return QStringLiteral(MARVO_AUTHOR2_WEB);
}

QString Author2Email()
{
    return QStringLiteral(MARVO_AUTHOR2_EMAIL);
}

} // namespace WebAddresses
