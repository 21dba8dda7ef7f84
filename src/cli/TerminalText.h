// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <string>

// The tool's text as the terminal and the scripts around it expect it: in the encoding of the
// user's locale (LC_CTYPE), UTF-8 on most systems, an 8-bit set such as ISO-8859-1 on some. The
// plain ASCII of the C locale is taken as UTF-8, as most programs do. Used for the arguments,
// standard input, standard output and standard error; files keep their own encoding.
namespace Cli {

// Bytes from the terminal as text; a byte sequence the encoding does not know becomes U+FFFD.
QString FromTerminal(const char* data, qsizetype size);

// Text for the terminal; a character the encoding lacks is written as its nearest form ("…" as
// "...") or "?".
std::string ToTerminal(const QString& text);

// The command line after the program's name, read in the locale's encoding.
QStringList ArgumentsFromTerminal(int argc, char** argv);

} // namespace Cli
