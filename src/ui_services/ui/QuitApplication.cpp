// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/QuitApplication.h"

#include <QCoreApplication>

#include <utility>

namespace {
QuitSeam::Recorder& recorder()
{
    static QuitSeam::Recorder installed;
    return installed;
}
} // namespace

void Fncts::QuitApplication()
{
    if (recorder()) {
        recorder()();
        return;
    }
    QCoreApplication::quit();
}

QuitSeam::Recorder QuitSeam::setRecorder(Recorder recorder_)
{
    return std::exchange(recorder(), std::move(recorder_));
}
