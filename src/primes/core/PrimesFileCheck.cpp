// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileCheck.h"

#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/core/PrimesFileComparison.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

// Regenerates the expected text of a primes file and compares it with the file on disk, holding
// neither whole in this function. The header is matched first; then sieved runs go into `figures`,
// whose text pieces come back in order to `comparison`, which keeps the verdict. Memory or threads
// refused give Unreadable, since they prove nothing about the file.
PrimesFileCheckResult PrimesFileCheck(const QString& path,
                                      quint64 upTo,
                                      quint64 count,
                                      int perLine,
                                      const std::atomic<bool>* stop,
                                      const PrimesFileProgress& progress)
{
    using Outcome = PrimesFileCheckResult::Outcome;
    QFile file;
    // Unlike the writer, which takes a `perLine` below 1 as 10, this refuses it; a negative value
    // would also become huge in the cast to quint64 below.
    if (perLine < 1 || !OpenRegularFileForReading(file, path))
        return {Outcome::Unreadable, 0, 0};
    try {
        PrimesFileComparison comparison(file, stop, progress);
        if (!comparison.Header(count))
            return comparison.Result();
        // The text is made on worker threads as the writer makes it, and compared here in order.
        ParallelFigures figures(
            {static_cast<quint64>(perLine), '\t', "\r\n", true},
            upTo,
            [&](const char* text, std::size_t bytes) { return comparison.Piece(text, bytes); },
            [&](quint64 handed) { comparison.Primes(handed); });
        const SieveEnd sieved =
            SieveRange(2, upTo, nullptr, [&](const PrimeRun& run) { return figures.Add(run); });
        if (sieved == SieveEnd::MemoryFull)
            return {Outcome::Unreadable, 0, 0};
        // `End` needs a complete sieve, the announced count and a successful `Finish`, in that
        // order: for `upTo` 11 the sieve gives 5 primes, so a `count` of 6 skips both calls.
        if (sieved == SieveEnd::Completed && figures.primes() == count && figures.Finish())
            comparison.End(count);
        return comparison.Result();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    return {Outcome::Unreadable, 0, 0};
}
