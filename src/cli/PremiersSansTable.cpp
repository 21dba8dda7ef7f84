// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PremiersSansTable.h"
#include "cli/CliCommon.h"
#include "cli/ProgressBar.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"
#include "primes/core/FiguresWriter.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeStretch.h"

#include <atomic>
#include <new>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// The listing goes out in blocks of this size: one write per block, as fast as the sieve.
constexpr std::size_t OutputBlock = std::size_t{1} << 20;

// The figures of `text` as a number; above Primes::NbreMax when they pass 64 bits; nothing when it
// is not figures alone.
std::optional<quint64> ReadFigures(const QString& text)
{
    if (!NumberText::IsPlainDigits(text))
        return std::nullopt;
    bool ok = false;
    const quint64 value = NumberText::RemoveSpaces(text).toULongLong(&ok);
    return ok ? value : Primes::NbreMax + 1;
}

// The table's extension ends at the first odd number at or above the limit, and a limit of 0 adds
// the one prime after 7 (NbresPremCalc): the count answers the same.
quint64 CountedUpTo(quint64 limit)
{
    return limit == 0 ? 11 : std::max<quint64>(limit | 1, 7);
}

} // namespace

namespace PremiersSansTable {

int Compte(quint64 limit)
{
    const quint64 upTo = CountedUpTo(limit);
    const quint64 count = PrimeCount::Pi(upTo);
    const std::vector<quint64> last = PrimeStretch::EndingAt(upTo, 1);
    Cli::WriteOut(Fncts::FillTemplate(Localisation::Cli_PremiersResultat(),
                                      {QString::number(count), QString::number(last.back())}) +
                  u'\n');
    return Cli::Success;
}

int Liste(const QStringList& operands)
{
    if (operands.size() != 2)
        throw Cli::UsageFailure{
            Fncts::FillTemplate(Localisation::Cli_ListeDeuxNombres(), {operands.join(u' ')})};
    const std::optional<quint64> from = ReadFigures(operands[0]);
    const std::optional<quint64> upTo = ReadFigures(operands[1]);
    if (!from || !upTo)
        throw Cli::UsageFailure{
            Fncts::FillTemplate(Localisation::Cli_ListeDeuxNombres(), {operands.join(u' ')})};
    if (*upTo > Primes::NbreMax) {
        Cli::PrintError(NbMaxText(false));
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
        bar.emplace(*from, *upTo, reached);
    // The block is filled in place, a prime's figures and its line end at a time.
    std::vector<char> block(OutputBlock + 64);
    char* const flushAt = block.data() + OutputBlock;
    char* end = block.data();
    FiguresWriter figures;
    const auto put = [&](quint64 prime) {
        end = figures.Write(prime, end);
        *end++ = '\n';
        if (end >= flushAt) {
            Cli::WriteOut(block.data(), static_cast<std::size_t>(end - block.data()));
            end = block.data();
        }
    };
    const SieveEnd sieved = SieveRange(*from, *upTo, &stop, [&](const PrimeRun& run) {
        PrimeRun::Walk walk(run);
        put(walk.value());
        for (std::size_t g = 0; g < run.halfGaps.size(); ++g) {
            walk.Step(g);
            put(walk.value());
        }
        // A closed output ends the listing: nothing would read the rest.
        return !Cli::OutputFailed();
    });
    Cli::WriteOut(block.data(), static_cast<std::size_t>(end - block.data()));
    // A listing cut short by the memory is told as every full memory is, after what it listed.
    if (sieved == SieveEnd::MemoryFull)
        throw std::bad_alloc();
    return Cli::Success;
}

int Rang(const QStringList& operands)
{
    const quint64 ranks = PrimeCount::Pi(Primes::NbreMax);
    return Cli::RunPerInput(operands, [ranks](const QString& input) {
        const QString text = input.trimmed();
        if (text.isEmpty())
            return Cli::Outcome{};
        const std::optional<quint64> rank = ReadFigures(text);
        if (!rank || *rank == 0 || *rank > ranks)
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        return Cli::Outcome{QString::number(PrimeCount::NthPrime(*rank)), false};
    });
}

} // namespace PremiersSansTable
