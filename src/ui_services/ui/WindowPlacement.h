// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

// Placement helpers that every window of the program calls when it opens or closes.
namespace Fncts {

// Moves some kinds of controls of `window` down by a fixed offset, to line them up with the
// others: sliders by 2 pixels, progress bars by 3, every other control by 0. Called first thing
// by each window's opening. Controls placed by a layout are left to the layout, which already
// lines controls up from the style's own metrics; the offsets apply to controls placed by
// coordinates.
void DecPosCtrl(QWidget* window);

// The program's open windows (shown top-level windows and dialogs, not menus or tooltips): the
// active window first, then the others.
QList<QWidget*> OpenWindows();

// Reports, as an internal error, every open window that is not in `allowed`:
// "Error ! Please contact the authors, PrefsCharger, Windows launched before read AffHelpTag !"
// then, per window, a line break, " • '", its title and "'". Reports nothing when all are allowed.
void CtrlFenetrOuv(const QList<QWidget*>& allowed);

// Called by a window's closing once its close is accepted. Nothing needs doing on this system;
// it stays so that every window closes the same way.
void WAcrashWinClose(QWidget* window);

} // namespace Fncts
