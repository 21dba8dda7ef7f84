// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// What a screen reader user or a keyboard user would miss in a window, read from the window's
// accessibility tree (QAccessible::queryAccessibleInterface), the way assistive tools see it.
// A control counts as interactive when its role is one the user acts on (button, check box,
// radio button, pop-up, text field, slider, link, menu item…) or when it takes the keyboard
// focus (a text that takes it only to be selected with the mouse apart). Hidden controls are left
// out. Each finding names the control by its objectName (or its nearest named ancestor and its
// class) and its role.
namespace AccessibilityAudit {

// Interactive controls whose accessible name says nothing: empty, or without a single letter or
// digit (a "⧉" or "-" caption alone is not a name). A pop-up menu's name is the label that names
// it, as on Linux, where its own name is its current row.
QStringList NamelessControls(QWidget* window);

// Interactive controls that share their accessible name with another one of the window (Qt names
// a field of a group box after the box when it has no name of its own): a screen reader user
// could not tell them apart. Menu items are left out (each menu is a list of its own).
QStringList SameNames(QWidget* window);

// Interactive controls, visible and enabled, that the Tab key can never reach.
QStringList OutOfTabChain(QWidget* window);

} // namespace AccessibilityAudit
