// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QList>
#include <QSize>

class QWidget;

// The program's windows on the screen: which are open, and the screen they are placed on.
namespace Fncts {

// The program's open windows (shown top-level windows and dialogs, not menus or tooltips): the
// active window first, then the others.
QList<QWidget*> OpenWindows();

// Reports, as an internal error, every open window that is not in `allowed`:
// "Error ! Please contact the authors, PrefsCharger, Windows launched before read AffHelpTag !"
// then, per window, a line break, " • '", its title and "'". Reports nothing when all are allowed.
void CtrlFenetrOuv(const QList<QWidget*>& allowed);

// The main screen's size, which the windows' placements keep within.
QSize MainScreenSize();

} // namespace Fncts

namespace Seams {
// The main screen's size, instead of the primary screen's.
inline Seam<QSize()> MainScreenSize;
} // namespace Seams
