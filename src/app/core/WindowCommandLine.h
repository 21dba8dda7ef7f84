// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// What the window program answers on its command line before it needs a display: the text of
// --version or of --help/--aide, for standard output; nothing when the window is to open. The
// options are read up to "--"; the others are left to Qt.
std::optional<QString> WindowCommandLineAnswer(const QStringList& arguments);

// The arguments after the program's name, decoded as the system's locale writes them.
QStringList ArgumentsOf(int argc, char** argv);
