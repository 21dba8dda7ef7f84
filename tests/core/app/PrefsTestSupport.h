// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/Prefs.h"
#include "app/core/PrefsWriter.h"

#include <QDateTime>

#include <ostream>

// The launch moment of the settings tests.
inline QDateTime TestLaunch()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 0, 0));
}

// Settings show in failure messages as the file the writer would make of them.
inline void PrintTo(const Prefs& prefs, std::ostream* os)
{
    *os << '\n' << PrefsText(prefs).toStdString();
}
