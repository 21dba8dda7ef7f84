// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/OpenUrl.h"

#include <QDesktopServices>

#include <utility>

namespace {
UrlSeam::Recorder& recorder()
{
    static UrlSeam::Recorder installed;
    return installed;
}
} // namespace

bool Fncts::OpenUrl(const QUrl& url)
{
    if (recorder()) {
        recorder()(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

UrlSeam::Recorder UrlSeam::setRecorder(Recorder recorder_)
{
    return std::exchange(recorder(), std::move(recorder_));
}
