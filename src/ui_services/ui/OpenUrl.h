// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QUrl>

// Every web page and mail message the program opens goes through OpenUrl, so that tests see the
// address instead of a browser starting.
namespace Fncts {

// Hands `url` to the desktop (web browser, mail program). Returns false when the desktop could
// not open it; callers go on either way.
bool OpenUrl(const QUrl& url);

} // namespace Fncts

namespace Seams {
// The address OpenUrl would open: nothing is opened, and OpenUrl reports success.
inline Seam<void(const QUrl& url)> Url;
} // namespace Seams
