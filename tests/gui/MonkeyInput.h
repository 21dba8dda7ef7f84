// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the monkey types and pastes. A typed text may hold the keys that edit or leave a field,
// each as one character of the private use area (see KeyName).
namespace MonkeyInput {

// A random whole number in [0, count).
using Pick = std::function<int(int count)>;

// Figures mostly, then separators, spaces, letters, signs and editing keys; up to `longest`.
QString TypedText(const Pick& pick, int longest);
// What a paste brings: numbers of every size (grouped, with decimals, far beyond twelve figures),
// words, line ends, control characters, digits of other scripts, nothing.
QString PastedText(const Pick& pick);
// Figures only, up to `longest` of them (at least one).
QString Figures(const Pick& pick, int longest);

// The text as the steps show it: the editing keys by their names, control characters as \xNN.
QString Shown(const QString& text);

// Types `text` key by key into the widget that has the focus in `field`'s window (the field
// first), as the keyboard would: a Tab moves on and the next keys go where the focus went.
void Type(QWidget* field, const QString& text);

// Clicks the button of that name in `window` when it is there and shown.
void Click(QWidget* window, const char* name);

} // namespace MonkeyInput
