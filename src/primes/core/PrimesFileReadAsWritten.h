// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"

#include <QIODevice>

#include <atomic>
#include <optional>

// The read of a primes file that is, to the byte, the one this program writes: its own header, as
// many primes a line as its first line holds, up to the prime its last line ends with. The primes
// are sieved and turned into the writer's text on worker threads, and that text is compared with
// the file's bytes in order, so the file is read at the pace of the disk and the sieve rather than
// of one thread parsing. The file at `file` is read from its start.
//
// Nothing is given back (and the file must be read again from its start, by PrimesFileParser) when
// the file is not of that form, or when a byte differs, memory or a thread is refused, the budget
// is reached or the file cannot be read: the parser then decides, as for any file, and tells where
// the damage lies. A file of fewer than PrimesFileReadAsWrittenLeastPrimes primes goes to the
// parser at once.
//
// A raised `stop` ends the reading between pieces, keeping the primes compared so far.
std::optional<PrimesFileReadResult> PrimesFileReadAsWritten(QIODevice& file,
                                                            quint64 budget,
                                                            const PrimesFileProgress& progress,
                                                            const std::atomic<bool>* stop);

// Below this count, threads would cost more than they save.
inline constexpr quint64 PrimesFileReadAsWrittenLeastPrimes = quint64{1} << 16;
