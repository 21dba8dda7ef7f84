// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QUrl>

// Every web page, mail message and file the program opens in another program goes through
// OpenUrl, so that tests see the address instead of a browser starting.
namespace Fncts {

// Hands `url` to the desktop (web browser, mail program, text editor). When the desktop could not
// open it, the user is told which address or file could not be opened and may copy it. Returns
// whether the desktop opened it; callers go on either way.
bool OpenUrl(const QUrl& url);

} // namespace Fncts

namespace Seams {
// Answers in place of the desktop whether `url` was opened: nothing is opened.
inline Seam<bool(const QUrl& url)> Url;
} // namespace Seams
