// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QElapsedTimer>
#include <QLocale>

// The program as the window benchmarks drive it: French of France, no sound, and any dialog
// answered at once (a dialog would be a fault there; it must not wait for a hand).
inline void SetUpWindowBench()
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    MyDialogBoxSeam::setScripted(true);
    Seams::Sound.Set([](const PlayedSound&) {});
    Seams::Beep.Set([] {});
}

inline double Seconds(const QElapsedTimer& clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}
