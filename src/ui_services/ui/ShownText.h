// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Fncts {

// A catalogue text as a widget shows it: the catalogue separates lines with "\r" (or "\r\n"),
// which labels, tooltips and dialogs only break at as "\n". Every catalogue text put on screen
// goes through here.
QString ShownText(QString text);

// The program's name as its users know it, for the title of every window and dialog.
QString ProgramDisplayName();

} // namespace Fncts
