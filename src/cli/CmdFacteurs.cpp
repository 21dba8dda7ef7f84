// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli facteurs [--groupes] [--exposants] [--temps S] [NOMBRE…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/FactorsText.h"
#include "cli/FlintMemory.h"
#include "cli/StageDisplay.h"

#include "messages/core/Localisation.h"
#include "primes/core/BigFactor.h"
#include "primes/core/Decomposition.h"
#include "primes/core/Factor64.h"

#include <QLocale>

#include <charconv>
#include <cmath>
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

// The figures of a line of figures alone past 2^64 - 1, leading zeros dropped; empty for any
// other line (the general reading takes it). May be longer than BigFactor::MaxFigures.
std::string FiguresPast64(const QString& input)
{
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty() ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    std::string figures = trimmed.toStdString();
    figures.erase(0, std::min(figures.find_first_not_of('0'), figures.size()));
    if (PlainFigures(figures) || figures.empty())
        return {};
    return figures;
}

void AppendNumber(std::string& out, quint64 value)
{
    char figures[20];
    const auto [end, ec] = std::to_chars(figures, figures + sizeof figures, value);
    out.append(figures, end);
}

// The seconds of --temps: a positive number, "." or "," before the decimals.
std::optional<double> TimeLimit(Cli::Arguments& arguments)
{
    const std::optional<QString> value = arguments.takeValue(QStringLiteral("temps"));
    if (!value)
        return std::nullopt;
    bool ok = false;
    const double seconds = QLocale::c().toDouble(QString(*value).replace(u',', u'.'), &ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 1e9)
        Cli::ThrowInvalidValue(QStringLiteral("temps"), *value);
    return seconds;
}

} // namespace

int RunFacteurs(const QStringList& args)
{
    Cli::EndOnFlintMemoryFull();
    Cli::Arguments arguments(args);
    const bool grouped = arguments.takeFlag(QStringLiteral("groupes"));
    const bool exponents = arguments.takeFlag(QStringLiteral("exposants"));
    const std::optional<double> seconds = TimeLimit(arguments);
    const QStringList operands = arguments.operands();

    const QLocale locale = QLocale::system();
    // The table's small primes, prepared once, serve every input; larger factors are found by
    // the primality test and Pollard–Brent, so that any 64-bit number is factored.
    PrimeTable table;
    const Factor64 factor(table);
    std::vector<quint64> factors;
    Cli::StageDisplay display;

    // Past 2^64, with the time per number bounded by --temps.
    const auto decomposeBig = [&](const std::string& figures) {
        if (figures.size() > BigFactor::MaxFigures)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        BigFactor::Limits limits;
        limits.stage = &display.stage();
        if (seconds)
            limits.deadline =
                BigFactor::Clock::now() + std::chrono::duration_cast<BigFactor::Clock::duration>(
                                              std::chrono::duration<double>(*seconds));
        display.Begin();
        const BigFactor::Result result = BigFactor::Factors(figures, factor, limits);
        display.End();
        return Cli::Outcome{Cli::FactorsText(result, grouped, exponents),
                            !result.checked || !result.unfactored.empty()};
    };
    const auto decompose = [&](const QString& input) {
        if (const std::string big = FiguresPast64(input); !big.empty())
            return decomposeBig(big);
        const DecompNumber number =
            DecompNumberOf(NumberReading::Read(input, locale), std::numeric_limits<quint64>::max());
        if (number.kind == DecompNumber::Empty)
            return Cli::Outcome{};
        if (number.kind == DecompNumber::Invalid)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        factor.Factors(number.value, factors);
        const DecompText shown = DecompPremText(factors, number.value, grouped, false);
        const QString text = exponents ? Cli::FactorsText(Cli::AsResult(factors), grouped, true) : shown.text;
        return Cli::Outcome{text, shown.stopped || shown.mismatch};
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
    const bool plain = !grouped && !exponents;
    return Cli::RunPerInput(
        operands, decompose, plain ? Cli::ByteShortcut{figuresOnly} : Cli::ByteShortcut{});
}
