// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/WindowCommandLine.h"

#include "app/core/AppVersion.h"
#include "messages/core/Localisation.h"

// Decodes the raw arguments and answers the help and version options found among them, help
// winning when both are given.
std::optional<QString> WindowCommandLineAnswer(const QStringList& arguments)
{
    // Without "--", indexOf gives -1 and mid(0, -1) keeps the whole list.
    const QStringList options = arguments.mid(0, arguments.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--aide")) || options.contains(QStringLiteral("--help")))
        return Localisation::App_Aide() + u'\n';
    if (options.contains(QStringLiteral("--version")))
        return VersionText(QStringLiteral("marvolentix")) + u'\n';
    return std::nullopt;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    // With argc 0 or 1 nothing is read and the list stays empty.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
