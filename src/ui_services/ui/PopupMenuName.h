// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QComboBox;
class QString;

// Gives a pop-up menu a name a screen reader says. Qt on Linux reports a QComboBox's current row
// as its name and takes the name from a label whose buddy it is, so the pop-up gets both its
// accessible name and such a label, hidden beside it (the window shows no caption for it).
// Call once the pop-up has its parent.
void NamePopupMenu(QComboBox* popup, const QString& name);
