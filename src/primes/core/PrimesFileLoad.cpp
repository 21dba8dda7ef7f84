// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileLoad.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/KnownPrimes.h"

#include <QLocale>

namespace {

// Turns the result of a read into a decision, without touching the file or asking the user itself.
// PrimesFileLoadFor tests for a missing read first, then for a stopped one, and only then looks at
// the read's outcome; the helpers fill in the cases that need a message or special counts. Fields
// left alone keep their defaults, which mean the default table with nothing saved. A foreign file
// needs PrimesFileForeignAnswered afterwards.
QString Grouped(quint64 n)
{
    return FormatNbre(QString::number(n), true, QLocale()).trimmed();
}

// The default table's count: 2, 3, 5, 7.
quint64 DefaultCount()
{
    return KnownPrimes().count();
}

// A file read only in part: damaged, or more than the memory budget holds. Says which file, why,
// and what was taken from it.
QString ReadShortMessage(const PrimesFileReadResult& read, const QString& path, quint64 kept)
{
    if (read.memoryFull)
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremTropGrand(), {path, Grouped(kept)});
    // Below four values read, the message gives no count, whatever `kept` is.
    const QString what = read.valuesRead >= 4
                             ? Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {Grouped(kept)})
                             : Localisation::Txt_AucunNbPremRepris();
    return Fncts::FillTemplate(Localisation::Txt_FichNbPremEndommage(), {path, what});
}

void Unread(PrimesFileLoad& load, const QString& message)
{
    load.tableFromRead = false;
    // Counting the whole default table as saved leaves nothing new to offer for saving over a file
    // that was not read.
    load.primesFromFile = DefaultCount();
    load.known.unread = true;
    load.caution = message;
}

void Stopped(PrimesFileLoad& load, const PrimesFileReadOutcome& outcome, const QString& path)
{
    // The caller has already checked that outcome.read holds a value; it is dereferenced here
    // untested.
    load.tableFromRead = true;
    load.primesFromFile = outcome.read->table.size();
    load.known.partial = true;
    if (!outcome.quitting)
        load.caution = Fncts::FillTemplate(Localisation::Txt_FichNbPremLectureArretee(),
                                           {path, Grouped(load.primesFromFile)});
}

// Damaged, or cut short by the memory budget.
void ReadShort(PrimesFileLoad& load, const PrimesFileReadOutcome& outcome, const QString& path)
{
    const PrimesFileReadResult& read = *outcome.read;
    load.tableFromRead = true;
    load.primesFromFile = read.table.size();
    load.known.damaged = read.damaged;
    // The file's own count replaces the table's size, and the early return leaves `partial` and
    // the caution unset, so the user is told nothing.
    if (read.memoryFull && outcome.rangeEnd) {
        load.primesFromFile = read.headerCount;
        load.trustedEnd = outcome.rangeEnd;
        load.headerCount = read.headerCount;
        load.perLine = static_cast<int>(read.perLine);
        return;
    }
    load.known.partial = read.memoryFull;
    load.caution = ReadShortMessage(read, path, read.table.size());
}

} // namespace

PrimesFileLoad PrimesFileLoadFor(const QString& path, const PrimesFileReadOutcome& outcome)
{
    PrimesFileLoad load;
    const std::optional<PrimesFileReadResult>& read = outcome.read;
    load.known.path = path;
    if (!read) {
        Unread(load, outcome.lockProblem);
        return load;
    }
    // Set before the cases part, so that each load with a read behind it carries the stamp, a
    // stopped one included.
    load.known.stamp = read->stamp;
    if (read->stopped) {
        Stopped(load, outcome, path);
        return load;
    }
    switch (read->outcome) {
    case PrimesFileOutcome::Table:
        load.tableFromRead = true;
        load.primesFromFile = read->countInFile;
        break;
    // primesFromFile stays 0, so the four default primes all count as unsaved.
    case PrimesFileOutcome::Empty:
        break;
    case PrimesFileOutcome::NotPrimesFile:
        load.askAboutForeign = true;
        load.known.foreign = true;
        break;
    case PrimesFileOutcome::ReadError:
    case PrimesFileOutcome::NotRegularFile:
        // These outcomes can still bring a usable beginning; only without one does the default
        // table serve, with the cause told.
        if (read->damaged || read->memoryFull)
            ReadShort(load, outcome, path);
        else
            Unread(load, Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLuCause(), {path, read->cause}));
        break;
    }
    return load;
}

void PrimesFileForeignAnswered(PrimesFileLoad& load, ForeignFileAnswer answer)
{
    // With 0, the default primes count as new and can be saved; with their full count, 4, nothing
    // is left to save.
    load.primesFromFile = answer == ForeignFileAnswer::Unanswered ? DefaultCount() : 0;
    load.forgetFile = answer == ForeignFileAnswer::Forget;
}

QString PrimesFileLateDamageMessage(const QString& path, quint64 kept)
{
    return Fncts::FillTemplate(
        Localisation::Txt_FichNbPremEndommage(),
        {path, Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {Grouped(kept)})});
}
