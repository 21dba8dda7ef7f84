// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include <functional>

// Every web page and mail message the program opens goes through OpenUrl, so that tests see the
// address instead of a browser starting.
namespace Fncts {

// Hands `url` to the desktop (web browser, mail program). Returns false when the desktop could
// not open it; callers go on either way.
bool OpenUrl(const QUrl& url);

} // namespace Fncts

// Test seam of OpenUrl: while a recorder is installed, OpenUrl hands it the address, opens
// nothing and reports success.
namespace UrlSeam {
using Recorder = std::function<void(const QUrl& url)>;
// Returns the previous recorder.
Recorder setRecorder(Recorder recorder);
} // namespace UrlSeam
