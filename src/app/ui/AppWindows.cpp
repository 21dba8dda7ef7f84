// SPDX-License-Identifier: GPL-3.0-or-later
// The program's open windows, as the application counts them.
#include "app/ui/App.h"

#include "ui_services/ui/WindowPlacement.h"

qint16 App::Fnct_NbFenetrs()
{
    return static_cast<qint16>(Fncts::OpenWindows().size());
}

QWidget* App::Fnct_FenetrNo(qint16 i)
{
    const QList<QWidget*> windows = Fncts::OpenWindows();
    return i >= 0 && i < windows.size() ? windows[i] : nullptr;
}
