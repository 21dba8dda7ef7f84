// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli facteurs [--groupes] [NOMBRE…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "messages/core/Localisation.h"
#include "primes/core/Decomposition.h"

#include <QLocale>

#include <atomic>

int RunFacteurs(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const bool grouped = arguments.takeFlag(QStringLiteral("groupes"));
    const QStringList operands = arguments.operands();

    const QLocale locale = QLocale::system();
    // One table for every input, grown on demand as in the window.
    PrimeTable table;
    std::atomic<bool> stopFlag{false};
    return Cli::RunPerInput(operands, [&](const QString& input) {
        const DecompNumber number = ReadDecompNumber(input, locale);
        if (number.kind == DecompNumber::Empty)
            return Cli::Outcome{};
        if (number.kind == DecompNumber::Invalid)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        const auto factors = DecompPremCalc(table, number.value, CalcStop{stopFlag});
        const DecompText shown = DecompPremText(factors, number.value, grouped, stopFlag.load());
        return Cli::Outcome{shown.text, shown.stopped || shown.mismatch};
    });
}
