// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/OpenUrl.h"

#include <QDesktopServices>

// Diverts the address to the seam when set, else returns the desktop's own result.
bool Fncts::OpenUrl(const QUrl& url)
{
    if (Seams::Url.IsSet()) {
        Seams::Url(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}
