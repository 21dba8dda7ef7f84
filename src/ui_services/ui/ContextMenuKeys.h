// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Makes the Menu key and Shift+F10 open `widget`'s context menu while it has the focus. Not every
// platform turns these keys into a context menu request; a control whose context menu holds a
// command (one that a mouse gesture also gives) must be reachable from the keyboard.
void OpenContextMenuFromKeys(QWidget* widget);
