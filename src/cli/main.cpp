// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli: the number words, base conversion and primes of Marvolentix, for scripts.
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The core reads numbers through QLocale only, so the C library's locale may follow the user.
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    if (args.contains(QStringLiteral("--aide")) || args.contains(QStringLiteral("--help"))) {
        const QByteArray help = Localisation::Cli_Aide().toUtf8();
        std::fwrite(help.constData(), 1, static_cast<size_t>(help.size()), stdout);
        std::fputc('\n', stdout);
        return Cli::Success;
    }
    try {
        if (args.isEmpty())
            throw Cli::UsageFailure{Localisation::Cli_VoirAide()};
        const QString command = args.takeFirst();
        if (command == u"lettres")
            return RunLettres(args);
        if (command == u"base")
            return RunBase(args);
        if (command == u"facteurs")
            return RunFacteurs(args);
        if (command == u"premiers")
            return RunPremiers(args);
        throw Cli::UsageFailure{Fncts::FillTemplate(Localisation::Cli_CommandeInconnue(), {command})};
    } catch (const Cli::UsageFailure& failure) {
        Cli::PrintError(failure.message);
        if (failure.message != Localisation::Cli_VoirAide())
            Cli::PrintError(Localisation::Cli_VoirAide());
        return Cli::UsageError;
    }
}
