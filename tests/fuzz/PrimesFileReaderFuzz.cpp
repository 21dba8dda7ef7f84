// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file reader on arbitrary bytes, whole and cut into pieces at arbitrary places: it
// must never crash, the table it hands back must always be a sound prefix of the primes, and a
// sound table written back reads back the same.
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileParser.h"

#include "core/primes/ReferencePrimes.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Sound: 2, 3, 5, 7 first, then each value the next prime after the one before.
void CheckTable(const PrimeTable& table)
{
    if (table.size() < 4 || table[0] != 2 || table[1] != 3 || table[2] != 5 || table[3] != 7)
        std::abort();
    for (quint64 i = 4; i < table.size(); ++i) {
        if (!ReferencePrimes::IsPrime(table[i]))
            std::abort();
        for (quint64 n = table[i - 1] + 2; n < table[i]; n += 2)
            if (ReferencePrimes::IsPrime(n))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Small budget: a file may not make the fuzzer allocate without bound.
    constexpr quint64 Budget = PrimeTable::ChunkBytes;
    const PrimesFileReadResult whole =
        PrimesFileReadBytes(QByteArrayView(data, static_cast<qsizetype>(size)), Budget);
    CheckTable(whole.table);
    if (whole.outcome == PrimesFileOutcome::Table && whole.countInFile != whole.table.size())
        std::abort();

    // The same text fed in pieces whose sizes come from its first byte gives the same result.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
    PrimesFileParser parser(Budget);
    for (std::size_t at = 0; at < size; at += piece)
        if (!parser.Feed(text.substr(at, piece)))
            break;
    const PrimesFileReadResult pieces = parser.Finish();
    if (pieces.outcome != whole.outcome || pieces.table.size() != whole.table.size() ||
        pieces.countInFile != whole.countInFile)
        std::abort();
    // A sound file's layout, which a rewrite keeps, does not depend on the cut either.
    if (whole.outcome == PrimesFileOutcome::Table && (whole.perLine == 0 || pieces.perLine != whole.perLine))
        std::abort();

    // What was read, written with its layout, reads back as the same table.
    if (whole.outcome == PrimesFileOutcome::Table) {
        // In memory where the system offers it: the writer flushes every file to its disk.
        static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                              ? QStringLiteral("/dev/shm/primes-fuzz-XXXXXX")
                                              : QDir::tempPath() + QStringLiteral("/primes-fuzz-XXXXXX"));
        const QString path = folder.filePath(QStringLiteral("premiers.txt"));
        const int perLine = static_cast<int>(std::min<quint64>(whole.perLine, 999));
        if (!PrimesFileWrite(path, whole.table, perLine))
            std::abort();
        const PrimesFileReadResult again = PrimesFileRead(path, Budget);
        if (again.outcome != PrimesFileOutcome::Table || again.table.size() != whole.table.size() ||
            again.countInFile != whole.table.size())
            std::abort();
        for (quint64 i = 0; i < whole.table.size(); ++i)
            if (again.table[i] != whole.table[i])
                std::abort();
    }
    return 0;
}
