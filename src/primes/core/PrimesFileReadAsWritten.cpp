// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileReadAsWritten.h"

#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimeTableWriter.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileComparison.h"

#include "number/core/SharedValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string_view>
#include <system_error>

namespace {

// The file's start looked at for the header and the first line of primes (999 primes of 19
// figures at most).
constexpr qint64 ProbeBytes = qint64{1} << 15;
constexpr std::array<quint64, 4> FirstPrimes{2, 3, 5, 7};

struct WrittenLayout {
    quint64 count = 0;   // of the header
    quint64 perLine = 0; // of the first line of primes
    quint64 upTo = 0;    // the file's last prime
};

// The header's count, when the text begins with this program's own header and CR LF.
std::optional<quint64> HeaderCount(std::string_view text, std::size_t& headerEnd)
{
    const QByteArray header = PrimesFileHeaderStart();
    const std::string_view own(header.constData(), static_cast<std::size_t>(header.size()));
    if (!text.starts_with(own))
        return std::nullopt;
    quint64 count = 0;
    std::size_t i = own.size();
    for (; i < text.size() && i - own.size() < 19 && text[i] >= '0' && text[i] <= '9'; ++i)
        count = count * 10 + static_cast<quint64>(text[i] - '0');
    // The writer's figures: no leading 0, a CR LF after them.
    if (i == own.size() || text[own.size()] == '0' || text.substr(i, 2) != "\r\n")
        return std::nullopt;
    headerEnd = i + 2;
    return count;
}

// The primes of the first line of primes, told by its TABs; nothing when its end is not in `text`.
std::optional<quint64> FirstLineCount(std::string_view text)
{
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos)
        return std::nullopt;
    return static_cast<quint64>(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\t')) +
           1;
}

// Whether the table of `count` primes holds in the budget: about one byte a prime, in blocks of
// 56 primes in 64 bytes, with a chunk's slack. Near the budget, the parser decides.
bool TableHolds(quint64 count, quint64 budget)
{
    constexpr quint64 Slack = quint64{8} << 20;
    return count / 56 * 64 + Slack < budget;
}

// Whether `last` may be the prime of rank `count`: at most n (ln n + ln ln n) (Rosser, n >= 6), so
// that damage in the last line never makes the sieve go far beyond the file's primes.
bool MayBeTheLastPrime(quint64 last, quint64 count)
{
    const auto n = static_cast<long double>(count);
    const long double bound = n * (std::log(n) + std::log(std::log(n)));
    return last >= 7 && last <= Shared::NbreMax && static_cast<long double>(last) <= bound;
}

// The last prime of the file: the figures before its final CR LF. Nothing when it does not end so.
std::optional<quint64> LastPrime(QIODevice& file)
{
    constexpr qint64 TailBytes = 24;
    const qint64 size = file.size();
    if (size < TailBytes || !file.seek(size - TailBytes))
        return std::nullopt;
    const QByteArray tail = file.read(TailBytes);
    if (tail.size() != TailBytes || !tail.endsWith("\r\n"))
        return std::nullopt;
    qsizetype start = tail.size() - 2;
    while (start > 0 && tail[start - 1] >= '0' && tail[start - 1] <= '9')
        --start;
    const qsizetype figures = tail.size() - 2 - start;
    if (figures == 0 || figures > 19 || tail[start] == '0')
        return std::nullopt;
    return tail.mid(start, figures).toULongLong();
}

// The header, the first line's count and the last prime, read from the file's start and end; the
// file is then at its start again.
std::optional<WrittenLayout> LayoutOf(QIODevice& file, quint64 budget)
{
    QByteArray start(ProbeBytes, Qt::Uninitialized);
    const qint64 got = file.read(start.data(), ProbeBytes);
    if (got <= 0)
        return std::nullopt;
    const std::string_view text(start.constData(), static_cast<std::size_t>(got));
    std::size_t headerEnd = 0;
    const std::optional<quint64> count = HeaderCount(text, headerEnd);
    if (!count || *count < PrimesFileReadAsWrittenLeastPrimes || !TableHolds(*count, budget))
        return std::nullopt;
    const std::optional<quint64> perLine = FirstLineCount(text.substr(headerEnd));
    if (!perLine || *perLine > 999)
        return std::nullopt;
    const std::optional<quint64> last = LastPrime(file);
    if (!last || !MayBeTheLastPrime(*last, *count) || !file.seek(0))
        return std::nullopt;
    return WrittenLayout{*count, *perLine, *last};
}

// What the parser tells of `values` primes read, `perLine` a line: the first line's count, at
// least 10 when there is one line only.
quint64 PerLineRead(quint64 values, quint64 perLine)
{
    const quint64 lines = (values + perLine - 1) / perLine;
    return lines > 1 ? perLine : std::max<quint64>(values, 10);
}

// Sieves the primes up to the layout's end into `table`, while their text is made on worker
// threads and compared with the file: the outcome of the comparison.
PrimesFileCheckResult
CompareWhileSieving(PrimesFileComparison& comparison, const WrittenLayout& layout, PrimeTable& table)
{
    using Outcome = PrimesFileCheckResult::Outcome;
    if (table.size() != FirstPrimes.size() || !comparison.Header(layout.count))
        return comparison.Result();
    ParallelFigures figures(
        {layout.perLine, '\t', "\r\n", true},
        layout.upTo,
        [&](const char* text, std::size_t bytes) { return comparison.Piece(text, bytes); },
        [&](quint64 handed) { comparison.Primes(handed); });
    // The table's first primes are given as a run of their own: the table grows meanwhile.
    if (!figures.Add(PrimeRunOf(FirstPrimes).run()))
        return comparison.Result();
    const SieveEnd sieved = SieveExtend(table, layout.upTo, nullptr, [&](const PrimeRun& run) {
        return figures.Add(run) ? run.size() : std::size_t{0};
    });
    if (sieved == SieveEnd::Completed && figures.primes() == layout.count && figures.Finish())
        comparison.End(layout.count);
    const PrimesFileCheckResult result = comparison.Result();
    // Short of the whole text (memory refused, the budget): not known sound.
    if (result.outcome == Outcome::Sound && (sieved != SieveEnd::Completed || table.size() != layout.count))
        return {Outcome::Unreadable, 0, 0};
    return result;
}

PrimesFileReadResult Sound(PrimeTable table, const WrittenLayout& layout)
{
    PrimesFileReadResult result;
    result.outcome = PrimesFileOutcome::Table;
    result.valuesRead = table.size();
    result.countInFile = table.size();
    result.table = std::move(table);
    result.perLine = PerLineRead(layout.count, layout.perLine);
    result.headerCount = layout.count;
    return result;
}

// Stopped after `compared.soundCount` primes compared: those are kept, sieved again apart from
// the ones sieved ahead of the comparison. Nothing when not even 2, 3, 5, 7 were compared: the
// parser then stops at once, as it would have.
std::optional<PrimesFileReadResult>
Stopped(const PrimesFileCheckResult& compared, const WrittenLayout& layout, quint64 budget)
{
    if (compared.soundCount < FirstPrimes.size())
        return std::nullopt;
    PrimeTable kept;
    kept.setMemoryBudget(budget);
    if (SieveExtend(kept, compared.lastSound, nullptr) != SieveEnd::Completed ||
        kept.size() != compared.soundCount)
        return std::nullopt;
    PrimesFileReadResult result;
    result.outcome = PrimesFileOutcome::ReadError;
    result.stopped = true;
    result.valuesRead = kept.size();
    result.table = std::move(kept);
    result.perLine = PerLineRead(compared.soundCount, layout.perLine);
    result.headerCount = layout.count;
    return result;
}

std::optional<PrimesFileReadResult> ReadAsWritten(QIODevice& file,
                                                  quint64 budget,
                                                  const PrimesFileProgress& progress,
                                                  const std::atomic<bool>* stop)
{
    using Outcome = PrimesFileCheckResult::Outcome;
    const std::optional<WrittenLayout> layout = LayoutOf(file, budget);
    if (!layout)
        return std::nullopt;
    PrimeTable table;
    table.setMemoryBudget(budget);
    const quint64 total = static_cast<quint64>(std::max<qint64>(file.size(), 0));
    // Told some 500 times over the file, as the parser tells it, from the first primes on (a stop
    // told then keeps them).
    const quint64 step = std::max<quint64>(total / 500, 1);
    quint64 next = step;
    const PrimesFileProgress bytesDone = [&](quint64 done, quint64) {
        if (progress && done >= next) {
            progress(done, total);
            next = done - done % step + step;
        }
    };
    PrimesFileComparison comparison(file, stop, bytesDone);
    const PrimesFileCheckResult compared = CompareWhileSieving(comparison, *layout, table);
    if (compared.outcome == Outcome::Sound)
        return Sound(std::move(table), *layout);
    if (compared.outcome == Outcome::Stopped)
        return Stopped(compared, *layout, budget);
    return std::nullopt;
}

} // namespace

std::optional<PrimesFileReadResult> PrimesFileReadAsWritten(QIODevice& file,
                                                            quint64 budget,
                                                            const PrimesFileProgress& progress,
                                                            const std::atomic<bool>* stop)
{
    try {
        return ReadAsWritten(file, budget, progress, stop);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    return std::nullopt;
}
