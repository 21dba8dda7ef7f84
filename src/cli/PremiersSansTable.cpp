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

// A memory size for the user: megabytes below 10 GB, gigabytes above, rounded up or down.
QString MemoryText(quint64 bytes, bool roundUp)
{
    const bool large = bytes >= (quint64{10} << 30);
    const quint64 unit = large ? quint64{1} << 30 : quint64{1} << 20;
    const quint64 units = bytes / unit + (roundUp && bytes % unit != 0 ? 1 : 0);
    return QString::number(units) + (large ? QStringLiteral(" Go") : QStringLiteral(" Mo"));
}

// A count whose tables would not fit the room left (or the machine's memory) is refused before
// it starts, with what it needs and how far counts go here: it would end the process or swap.
bool RefusedForRoom(const QString& limit)
{
    const PrimeCount::CountRoom room = PrimeCount::RoomToCount(limit.toStdString());
    if (room.fits)
        return false;
    const auto entry =
        room.underLimit ? Localisation::Cli_ComptageAuDelaLimite : Localisation::Cli_ComptageAuDelaMachine;
    Cli::PrintError(Fncts::FillTemplate(entry(),
                                        {limit,
                                         MemoryText(room.needed, true),
                                         MemoryText(room.room, false),
                                         QString::number(room.reachPower)}));
    return true;
}

// Beyond the sieve's bound: the count from the library's string interface, the largest prime by
// primality tests from the limit down.
int CompteAuDela(const QString& limit)
{
    if (!LargePrimes::WithinCountReach(limit)) {
        Cli::PrintError(Fncts::FillTemplate(Localisation::Cli_PremiersPortee(), {LargePrimes::CountReach()}));
        return Cli::InputError;
    }
    if (RefusedForRoom(limit))
        return Cli::InputError;
    Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeComptage(), {limit}));
    const std::optional<QString> count = LargePrimes::Pi(limit);
    if (!count) {
        Cli::PrintError(Localisation::Cli_MemoirePleine());
        return Cli::InputError;
    }
    const QString largest = LargePrimes::LargestPrimeAtMost(limit);
    timer.Stop();
    PremiersSansTable::WriteCount(*count, largest, limit);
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

void WriteCount(const QString& count, const QString& largest, const QString& limit)
{
    QString line;
    if (count == u'0')
        line = Fncts::FillTemplate(Localisation::Cli_PremiersAucun(), {limit});
    else if (count == u'1')
        line = Fncts::FillTemplate(Localisation::Cli_PremiersResultatUn(), {largest});
    else
        line = Fncts::FillTemplate(Localisation::Cli_PremiersResultat(), {count, largest});
    Cli::WriteOut(line + u'\n');
}

int Compte(const QString& figures)
{
    QString limit = NumberText::RemoveSpaces(figures);
    limit.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    bool ok = false;
    const quint64 small = limit.size() <= 19 ? limit.toULongLong(&ok) : 0;
    if (!ok || small > PrimeCount::MaxValue)
        return CompteAuDela(limit);
    if (RefusedForRoom(limit))
        return Cli::InputError;
    Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeComptage(), {limit}));
    const quint64 count = PrimeCount::Pi(small);
    // A primality test from the limit down: no sieve up to its square root, whose primes would
    // take hundreds of megabytes at 10^17.
    const QString largest = count == 0 ? QString() : LargePrimes::LargestPrimeAtMost(limit);
    timer.Stop();
    WriteCount(QString::number(count), largest, limit);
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
        // Ranks start at 1: a rank of 0 is out of reach as much as one past the last.
        if (!ok || *rank == 0 || *rank > PrimeCount::MaxRank)
            return Cli::Outcome{
                Fncts::FillTemplate(Localisation::Cli_RangPortee(), {QString::number(PrimeCount::MaxRank)}),
                true};
        Cli::StageTimer timer(Fncts::FillTemplate(Localisation::Cli_EtapeRang(), {QString::number(*rank)}));
        return Cli::Outcome{QString::number(PrimeCount::NthPrime(*rank)), false};
    });
}

} // namespace PremiersSansTable
