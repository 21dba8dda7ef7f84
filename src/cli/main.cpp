// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli: the number words, base conversion and primes of Marvolentix, for scripts.
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/TerminalText.h"

#include "app/core/AppVersion.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/RemoveOnSignal.h"
#include "ui_services/core/WorkerThreads.h"

#include <QCoreApplication>

#include <csignal>
#include <new>
#include <system_error>

int main(int argc, char** argv)
{
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is told like a full
    // disk, instead of ending the tool with no word and a temporary file left.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before any thread: the malloc arenas stay few however many cores count.
    WorkerThreads::Prepare();
    // Ctrl+C, a closed terminal or a kill during a save take its temporary file with them.
    InstallRemoveOnSignal();
    // The core reads numbers through QLocale only, so the C library's locale may follow the user.
    QCoreApplication application(argc, argv);
    QStringList args = Cli::ArgumentsFromTerminal(argc, argv);

    // The help is asked for among the options only: after "--" everything is an operand.
    const QStringList options = args.mid(0, args.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--aide")) || options.contains(QStringLiteral("--help"))) {
        Cli::WriteOut(Localisation::Cli_Aide() + u'\n');
        return Cli::CheckOutput(Cli::Success);
    }
    if (options.contains(QStringLiteral("--version"))) {
        Cli::WriteOut(VersionText(QStringLiteral("marvolentix-cli")) + u'\n');
        return Cli::CheckOutput(Cli::Success);
    }
    try {
        if (args.isEmpty())
            throw Cli::UsageFailure{Localisation::Cli_VoirAide()};
        const QString command = args.takeFirst();
        if (command == u"lettres")
            return Cli::CheckOutput(RunLettres(args));
        if (command == u"chiffres")
            return Cli::CheckOutput(RunChiffres(args));
        if (command == u"base")
            return Cli::CheckOutput(RunBase(args));
        if (command == u"facteurs")
            return Cli::CheckOutput(RunFacteurs(args));
        if (command == u"premiers")
            return Cli::CheckOutput(RunPremiers(args));
        throw Cli::UsageFailure{Fncts::FillTemplate(Localisation::Cli_CommandeInconnue(), {command})};
    } catch (const Cli::UsageFailure& failure) {
        Cli::PrintError(failure.message);
        if (failure.message != Localisation::Cli_VoirAide())
            Cli::PrintError(Localisation::Cli_VoirAide());
        return Cli::UsageError;
    } catch (const std::bad_alloc&) {
        // Memory or a thread refused where no command expects it: the files are left as they were
        // (the unwinding removes a temporary and releases a lock).
        Cli::PrintError(Localisation::Cli_MemoirePleine());
        return Cli::CheckOutput(Cli::InputError);
    } catch (const std::system_error&) {
        Cli::PrintError(Localisation::Cli_MemoirePleine());
        return Cli::CheckOutput(Cli::InputError);
    }
}
