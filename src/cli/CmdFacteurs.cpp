// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli facteurs [--groupes] [NOMBRE…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "messages/core/Localisation.h"
#include "primes/core/Decomposition.h"
#include "primes/core/Factor64.h"

#include <QLocale>

#include <charconv>
#include <limits>
#include <vector>

namespace {

// The figures of a line read exactly, or nothing when it is not only figures or passes 2^64 - 1.
std::optional<quint64> PlainFigures(std::string_view input)
{
    if (input.empty() || input.size() > 20)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : input) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<quint64>(c - '0');
        if (value > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

void AppendNumber(std::string& out, quint64 value)
{
    char figures[20];
    const auto [end, ec] = std::to_chars(figures, figures + sizeof figures, value);
    out.append(figures, end);
}

} // namespace

int RunFacteurs(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const bool grouped = arguments.takeFlag(QStringLiteral("groupes"));
    const QStringList operands = arguments.operands();

    const QLocale locale = QLocale::system();
    // The table's small primes, prepared once, serve every input; larger factors are found by
    // the primality test and Pollard–Brent, so that any 64-bit number is factored.
    PrimeTable table;
    const Factor64 factor(table);
    std::vector<quint64> factors;
    const auto decompose = [&](const QString& input) {
        const DecompNumber number =
            DecompNumberOf(NumberReading::Read(input, locale), std::numeric_limits<quint64>::max());
        if (number.kind == DecompNumber::Empty)
            return Cli::Outcome{};
        if (number.kind == DecompNumber::Invalid)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        factor.Factors(number.value, factors);
        const DecompText shown = DecompPremText(factors, number.value, grouped, false);
        return Cli::Outcome{shown.text, shown.stopped || shown.mismatch};
    };

    // Lines of figures alone, the bulk of what scripts send, skip the text conversions; the
    // result is the same as through `decompose` (the product is checked alike).
    const auto figuresOnly = [&](std::string_view input, std::string& out, bool& failed) {
        const std::optional<quint64> n = PlainFigures(input);
        if (!n || *n == 0)
            return false; // the general reading gives the error text or reads other forms
        factor.Factors(*n, factors);
        quint64 product = 1;
        for (std::size_t i = 0; i < factors.size(); ++i) {
            if (i > 0)
                out += " x ";
            AppendNumber(out, factors[i]);
            product *= factors[i];
        }
        failed = product != *n;
        return true;
    };
    return Cli::RunPerInput(
        operands, decompose, grouped ? Cli::ByteShortcut{} : Cli::ByteShortcut{figuresOnly});
}
