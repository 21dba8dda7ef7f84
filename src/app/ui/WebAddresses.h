// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// The web addresses the program opens, fixed when it is built (CMake cache variables
// MARVO_AUTHOR_SITE_URL, MARVO_UPDATE_FOLDER_URL, MARVO_TOOLKIT_URL, MARVO_AUTHOR1_WEB, ...).
namespace WebAddresses {

// The donation page: "/site/PayPage.html" on the authors' site, with the program's name as query.
QUrl DonationPage();
// The folder of the published version file and of its history page (ends with "/").
QString UpdateFolder();
// The version file "Marvolentix_V.txt" in that folder.
QUrl VersionFile();
// The home page of the toolkit the program is built with.
QUrl ToolkitSite();

// The credited authors' web sites and e-mail addresses, shown as the links' texts.
QString Author1Web();
QString Author1Email();
QString Author2Web();
QString Author2Email();

} // namespace WebAddresses
