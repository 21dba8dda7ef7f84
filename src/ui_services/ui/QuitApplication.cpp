// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/QuitApplication.h"

#include <QCoreApplication>

// Calls the seam and returns when it is set, else asks Qt to quit.
void Fncts::QuitApplication()
{
    if (Seams::Quit.IsSet()) {
        Seams::Quit();
        return;
    }
    QCoreApplication::quit();
}
