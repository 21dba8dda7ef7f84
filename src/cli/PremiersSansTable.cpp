// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PremiersSansTable.h"
#include "cli/CliCommon.h"
#include "cli/ProgressBar.h"
#include "cli/StageTimer.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"
#include "primes/core/LargePrimes.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeSieve.h"

#include <QRegularExpression>

#include <atomic>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// A bound of a listing: figures alone, and whether they pass 2^64 - 1.
struct Bound {
    quint64 value = 0;
    bool beyond = false;
};

// The figures of `text` as a bound; nothing when it is not figures alone.
std::optional<Bound> ReadBound(const QString& text)
{
    const std::optional<quint64> value = PremiersSansTable::ReadFigures(text);
    if (!value)
        return std::nullopt;
    bool fits = false;
    NumberText::RemoveSpaces(text).toULongLong(&fits);
    return Bound{*value, !fits};
}

void WriteCount(const QString& count, const QString& largest)
{
    Cli::WriteOut(Fncts::FillTemplate(Localisation::Cli_PremiersResultat(), {count, largest}) + u'\n');
}

// Beyond the sieve's bound: the count from the library's string interface, the largest prime by
// primality tests from the limit down.
int CompteAuDela(const QString& limit)
{
    if (!LargePrimes::WithinCountReach(limit)) {
        Cli::PrintError(Fncts::FillTemplate(Localisation::Cli_PremiersPortee(), {LargePrimes::CountReach()}));
        return Cli::InputError;
    }
    Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeComptage(), {limit}));
    std::optional<QString> count = LargePrimes::Pi(limit);
    if (!count) {
        Cli::PrintError(Localisation::Cli_MemoirePleine());
        return Cli::InputError;
    }
    // An even limit counts up to the odd number after it, as the table's extension does.
    QString upTo = limit;
    if (limit.back().digitValue() % 2 == 0) {
        upTo = LargePrimes::Next(limit);
        if (LargePrimes::IsPrime(upTo))
            count = LargePrimes::Next(*count);
    }
    const QString largest = LargePrimes::LargestPrimeAtMost(upTo);
    timer.Stop();
    WriteCount(*count, largest);
    return Cli::Success;
}

} // namespace

namespace PremiersSansTable {

std::optional<quint64> ReadFigures(const QString& text)
{
    if (!NumberText::IsPlainDigits(text))
        return std::nullopt;
    bool ok = false;
    const quint64 value = NumberText::RemoveSpaces(text).toULongLong(&ok);
    return ok ? value : std::numeric_limits<quint64>::max();
}

quint64 CountedUpTo(quint64 limit)
{
    return limit == 0 ? 11 : std::max<quint64>(limit | 1, 7);
}

int Compte(const QString& figures)
{
    QString limit = NumberText::RemoveSpaces(figures);
    limit.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    bool ok = false;
    const quint64 small = limit.size() <= 19 ? limit.toULongLong(&ok) : 0;
    if (!ok || CountedUpTo(small) > PrimeCount::MaxValue)
        return CompteAuDela(limit);
    const quint64 upTo = CountedUpTo(small);
    Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeComptage(), {limit}));
    const quint64 count = PrimeCount::Pi(upTo);
    // A primality test from the limit down: no sieve up to its square root, whose primes would
    // take hundreds of megabytes at 10^17.
    const QString largest = LargePrimes::LargestPrimeAtMost(QString::number(upTo));
    timer.Stop();
    WriteCount(QString::number(count), largest);
    return Cli::Success;
}

int Liste(const QStringList& operands)
{
    if (operands.size() != 2)
        throw Cli::UsageFailure{
            Fncts::FillTemplate(Localisation::Cli_ListeDeuxNombres(), {operands.join(u' ')})};
    const std::optional<Bound> fromBound = ReadBound(operands[0]);
    const std::optional<Bound> upToBound = ReadBound(operands[1]);
    if (!fromBound || !upToBound)
        throw Cli::UsageFailure{
            Fncts::FillTemplate(Localisation::Cli_ListeDeuxNombres(), {operands.join(u' ')})};
    // The sieve is exact up to 2^64 - 1.
    if (upToBound->beyond) {
        Cli::PrintError(Fncts::FillTemplate(Localisation::Cli_ListePortee(),
                                            {QString::number(std::numeric_limits<quint64>::max())}));
        return Cli::InputError;
    }
    const quint64 from = fromBound->value;
    const quint64 upTo = upToBound->value;
    if (fromBound->beyond || from > upTo) {
        Cli::PrintError(Fncts::FillTemplate(Localisation::Cli_IntervalleVide(),
                                            {operands[0].trimmed(), operands[1].trimmed()}));
        return Cli::InputError;
    }

    std::atomic<bool> never{false};
    std::atomic<quint64> reached{0};
    CalcStop stop{never};
    stop.reached = &reached;
    // A large listing goes to a file or a pipe: its progress shows on the terminal meanwhile, never
    // among the primes.
    std::optional<Cli::ProgressBar> bar;
    if (!isatty(STDOUT_FILENO))
        bar.emplace(from, upTo, reached);
    // The figures are written on worker threads, and go out here in order.
    ParallelFigures figures({1, '\n', "\n", false}, upTo, [](const char* text, std::size_t bytes) {
        Cli::WriteOut(text, bytes);
        // A closed output ends the listing: nothing would read the rest.
        return !Cli::OutputFailed();
    });
    const SieveEnd sieved =
        SieveRange(from, upTo, &stop, [&](const PrimeRun& run) { return figures.Add(run); });
    figures.Finish();
    // Memory refused for the sieving primes or a chunk: the listing is cut short, and says so.
    if (sieved == SieveEnd::MemoryFull) {
        bar.reset();
        Cli::PrintError(Localisation::Cli_MemoirePleine());
        return Cli::InputError;
    }
    return Cli::Success;
}

int Rang(const QStringList& operands)
{
    return Cli::RunPerInput(operands, [](const QString& input) {
        const QString text = input.trimmed();
        if (text.isEmpty())
            return Cli::Outcome{};
        if (!NumberText::IsPlainDigits(text))
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        bool ok = false;
        const std::optional<quint64> rank = NumberText::RemoveSpaces(text).toULongLong(&ok);
        if (ok && *rank == 0)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        if (!ok || *rank > PrimeCount::MaxRank)
            return Cli::Outcome{
                Fncts::FillTemplate(Localisation::Cli_RangPortee(), {QString::number(PrimeCount::MaxRank)}),
                true};
        Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeRang(), {QString::number(*rank)}));
        return Cli::Outcome{QString::number(PrimeCount::NthPrime(*rank)), false};
    });
}

} // namespace PremiersSansTable
