// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/core/PrimesFileReplace.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// The primes file: a header line "Nombre de Nombres Premiers : N", then the primes, k per line,
// separated by TABs, every line ended by CR LF, in UTF-8.
//
// Both functions run synchronously on the calling thread and report progress through `progress`
// (done, total), called about 500 times over the whole file; the progress window repaints there.
// No computation may use the table meanwhile.
using PrimesFileProgress = std::function<void(quint64 done, quint64 total)>;

// Writes the whole table through a temporary file that replaces `path` only once complete and on
// disk (DurableFile), so the previous file is never lost, even on a full disk. `perLine` below 1
// is taken as 10. Returns false on a write error (Txt_ErreurEcritFich), with its cause in French
// in `cause`; only after true may the caller count table.size() primes as read from the file.
// Only a regular file, or a link to one (its target is replaced), is ever replaced: anything
// else at `path` gives false and is left alone. The new file keeps the owner, group and
// permissions of the one it replaces where the system allows it; being a new file, it no longer
// shares the data of the old one's other hard links.
bool PrimesFileWrite(const QString& path,
                     const PrimeTable& table,
                     int perLine,
                     const PrimesFileProgress& progress = {},
                     QString* cause = nullptr);

// What a primes file is written from: the table's primes, or every prime up to `upTo` (`count` of
// them, known beforehand by counting), sieved again in order as they are written, so that the file
// may hold more primes than the table. A raised `stop` ends the writing (false, the cause
// Txt_CauseEnregInterrompu, the old file whole).
struct PrimesSource {
    const PrimeTable* table = nullptr;
    quint64 upTo = 0;
    quint64 count = 0;
    const std::atomic<bool>* stop = nullptr;
};

// The same write from either source. Before anything is written, the file's exact size is
// compared with the free space of its file system: when it would not fit, false and nothing
// written, the cause saying both figures (Txt_CausePlaceManque).
//
// Every write obeys the rule of PrimesFileReplace.h at the moment of replacing: the file there
// then is kept beside when it holds more primes or is not a whole primes file of this program
// (or when `replacement` asks so); when it cannot be kept, false and nothing replaced, the cause
// saying why. `replacement` (when given) asks and tells what was there and where it was kept.
// `lookedAt` is what the caller has just found at `path` (PrimesFileLookAt), so that the path is
// looked at once; without it the writer looks itself.
bool PrimesFileWrite(const QString& path,
                     const PrimesSource& source,
                     int perLine,
                     const PrimesFileProgress& progress = {},
                     QString* cause = nullptr,
                     PrimesFileReplacement* replacement = nullptr,
                     const PrimesFileLook* lookedAt = nullptr);

// The largest prime of a file read only in part (the memory budget stopped the reading) when the
// file is, to the byte, the one this program writes for the `headerCount` primes its header
// announces, `perLine` a line: its whole range may then be answered by counting. Nothing otherwise,
// nor when the counts are refused for want of memory (the reading filled it).
std::optional<quint64> PrimesFileRangeEnd(const QString& path, quint64 headerCount, quint64 perLine);

// What a file of `bytes` at `path` would take of its disk, for the user: "Le fichier ferait 489 Go ;
// le disque en a 80 de libres." (Txt_TailleFichNbPrem); empty when the free space cannot be told.
QString PrimesFileRoomText(const QString& path, quint64 bytes);

// A file's size for the user in decimal units, rounded to the nearest, the French way: one
// decimal below a hundred units, a no-break space before the unit: "1,0 Go", "10,8 Mo", "489 Go".
QString PrimesFileSizeText(quint64 bytes);

// The primes file's first line, "Nombre de Nombres Premiers : N" and CR LF, for `count` primes;
// and what comes before the count in it.
QByteArray PrimesFileHeaderLine(quint64 count);
QByteArray PrimesFileHeaderStart();

// The exact size in bytes of the primes file holding the `count` primes up to `upTo` (every one of
// them, from 2), `perLine` a line.
quint64 PrimesFileBytes(quint64 upTo, quint64 count, int perLine);

enum class PrimesFileOutcome {
    Table,         // the file held a sound table: it is now the table, the count read from the file
    NotPrimesFile, // a value among the first four is not 2, 3, 5, 7 in order, or text without
                   // any number, in a file without the primes file's header: Txt_CeFichContPasNb1er
    ReadError,     // unreadable, fewer than four values, or damaged (also a file with the primes
                   // file's header whose first values are wrong, or text without any number)
    Empty,         // nothing but blanks and line ends (under the primes file's own header, if
                   // any): default table, no message
    NotRegularFile // a folder, device, FIFO…: never opened nor replaced; Txt_ErreurLectFich
};

struct PrimesFileReadResult {
    PrimesFileOutcome outcome = PrimesFileOutcome::Empty;
    // The table to use: the file's primes, or for a damaged file the sound prefix read before the
    // first bad value (at least 2, 3, 5, 7), or else the default table 2, 3, 5, 7.
    PrimeTable table;
    // How many primes count as read from the file: the count for a sound file, 0 otherwise (a damaged file's
    // prefix is offered for saving again at quit, which repairs the file).
    quint64 countInFile = 0;
    // Values taken into the table (for messages and tests).
    quint64 valuesRead = 0;
    // The reading stopped at the memory budget, or memory was refused: the file is sound as far as
    // it was read (Txt_FichierLuEnPartie, only).
    bool memoryFull = false;
    // The reading was stopped (Escape, a quit) before the end: the file is sound as far as it was
    // read, and was not read whole.
    bool stopped = false;
    // The file could not be opened or read: the system's error number (FileErrorCause names it).
    int systemError = 0;
    // A ReadError of a file whose content went wrong (not one that could not be opened, nor one
    // stopped by the memory budget): a save over it keeps it beside first.
    bool damaged = false;
    // Primes per line of the file (that of its first line of primes; with one line only, at least
    // 10): a rewrite keeps it unless the user chose another.
    quint64 perLine = 10;
    // The file as it was read, for a later save to see whether it changed meanwhile.
    std::optional<PrimesFileStamp> stamp;
    // Why a file could not be opened or read (ReadError without damage, NotRegularFile), in
    // French ("l'accès est refusé"); empty otherwise.
    QString cause;
    // The count its header announces (0 without a header).
    quint64 headerCount = 0;
};

// Nothing is thrown: memory refused while reading (an allocation, a thread) ends the reading as
// the budget does (memoryFull), and the writer fails with FileErrorCause(ENOMEM).
//
// Reads `path` line by line and checks every value: strictly ascending, every prime present, no
// composite, nothing beyond PrimeTable::MaxValue; a value breaking this never enters the table.
// The new table is built apart and handed back: the caller moves it into place. `budget` is the
// memory budget of the new table. A raised `stop` ends the reading between pieces (stopped).
PrimesFileReadResult PrimesFileRead(const QString& path,
                                    quint64 budget = PrimeTable::DefaultMemoryBudget(),
                                    const PrimesFileProgress& progress = {},
                                    const std::atomic<bool>* stop = nullptr);

// Same rules on text already in memory (the fuzzer, tests).
PrimesFileReadResult PrimesFileReadBytes(QByteArrayView bytes,
                                         quint64 budget = PrimeTable::DefaultMemoryBudget());
