// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli premiers LIMITE [--fichier F] [--par-ligne K] [--reparer]
//                 premiers --liste A B | premiers --rang [K…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "cli/PremiersSansTable.h"
#include "cli/ProgressBar.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"
#include "ui_services/core/DurableFile.h"

#include <QDate>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

std::atomic<bool> ArretUrg{false};

extern "C" void StopOnInterrupt(int)
{
    ArretUrg.store(true);
}

// Catalogue texts break lines with CR; a terminal wants LF.
QString ForTerminal(const QString& text)
{
    QString out = text;
    out.replace(u'\r', u'\n');
    return out;
}

// How long a second run waits for the one writing the same primes file before giving up.
constexpr std::chrono::milliseconds LockWait{2000};

// The one operand, figures alone (spaces aside): the limit as written.
QString TakeLimitText(const QStringList& operands)
{
    if (operands.isEmpty())
        throw Cli::UsageFailure{Localisation::Cli_LimiteManquante()};
    if (operands.size() > 1)
        throw Cli::UsageFailure{Fncts::FillTemplate(Localisation::Cli_LimiteUnique(),
                                                    {QString::number(operands.size()), operands.join(u' ')})};
    const QString& text = operands.front();
    if (!NumberText::IsPlainDigits(text))
        throw Cli::UsageFailure{Fncts::FillTemplate(Localisation::Cli_LimiteInvalide(), {text})};
    return text;
}

// Too many figures for 64 bits read as the largest value: above the maximum.
quint64 TakeLimit(const QStringList& operands)
{
    return *PremiersSansTable::ReadFigures(TakeLimitText(operands));
}

std::optional<int> TakePerLine(Cli::Arguments& arguments)
{
    const auto text = arguments.takeValue(QStringLiteral("par-ligne"));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < 1 || value > 999)
        Cli::ThrowInvalidValue(QStringLiteral("par-ligne"), *text);
    return value;
}

QString FileMessage(QString (*entry)(), const QStringList& values)
{
    return Fncts::FillTemplate(entry(), values);
}

// What the file held before the computation, and what may be done with it.
struct FileState {
    PrimesFileReadResult read;
    bool damaged = false;  // read as damaged: never overwritten without --reparer
    bool tooLarge = false; // holds more than memory allows: never overwritten
};

// Reads the primes file into `table`; an error status when the run must stop there.
std::optional<int> ReadPrimesFile(const QString& path, PrimeTable& table, FileState& state, bool repair)
{
    PrimesFileReadResult& read = state.read;
    read = PrimesFileRead(path);
    // Not there (yet): the run starts from the first primes and creates it.
    if (read.outcome == PrimesFileOutcome::ReadError && read.systemError == ENOENT) {
        read = {};
        return std::nullopt;
    }
    if (read.outcome == PrimesFileOutcome::NotRegularFile) {
        Cli::PrintError(FileMessage(Localisation::Cli_FichierPasOrdinaire, {path}));
        return Cli::InputError;
    }
    // A file holding text but no number is someone else's file too: it is never replaced.
    const bool foreign = read.outcome == PrimesFileOutcome::NotPrimesFile ||
                         (read.outcome == PrimesFileOutcome::Empty && QFileInfo(path).size() > 0);
    if (foreign) {
        Cli::PrintError(FileMessage(Localisation::Cli_FichierPasPremiers, {path}));
        return Cli::InputError;
    }
    if (read.outcome == PrimesFileOutcome::ReadError) {
        if (read.systemError != 0) {
            // Not read at all (no permission, an I/O error): nothing is known of it, it stays.
            Cli::PrintError(ForTerminal(
                FileMessage(Localisation::Txt_FichierNonLu, {path, FileErrorCause(read.systemError)})));
            return Cli::InputError;
        }
        if (read.memoryFull) {
            // Sound as far as it was read: neither damaged nor rewritten.
            Cli::PrintError(ForTerminal(
                FileMessage(Localisation::Txt_FichierLuEnPartie, {path, QString::number(read.valuesRead)})));
            state.tooLarge = true;
        } else {
            Cli::PrintError(Localisation::Txt_ErreurLectFich());
            if (read.valuesRead > 4)
                Cli::PrintError(FileMessage(Localisation::Cli_FichierEndommage,
                                            {path, QString::number(read.valuesRead)}));
            state.damaged = true;
            if (!repair)
                Cli::PrintError(FileMessage(Localisation::Cli_FichierEndommageIntact, {path}));
        }
    }
    table = std::move(read.table);
    return std::nullopt;
}

// Where the old file went: a damaged one as before, a primes file with both counts.
QString KeptText(const PrimesFileSaveResult& saved, const QString& path)
{
    if (saved.keptBecause == KeptBecause::Damaged)
        return FileMessage(Localisation::Cli_FichierEndommageGarde, {saved.keptPath});
    if (saved.oldKind == PrimesFileThere::Kind::OwnFile)
        return FileMessage(
            Localisation::Txt_AncienGardeCompte,
            {path, QString::number(saved.oldCount), QString::number(saved.newCount), saved.keptPath});
    return FileMessage(Localisation::Txt_AncienFichGarde, {saved.keptPath});
}

// Why the old file could not be kept, which left it in place.
QString NotKeptText(const PrimesFileSaveResult& saved, const QString& path)
{
    if (saved.keptBecause == KeptBecause::Damaged)
        return FileMessage(Localisation::Cli_FichierEndommageNonGarde, {path});
    const QString cause = saved.cause.isEmpty() ? Localisation::Txt_CauseErreurES() : saved.cause;
    if (saved.oldKind == PrimesFileThere::Kind::OwnFile)
        return ForTerminal(
            FileMessage(Localisation::Txt_AncienNonGardeCompte,
                        {path, QString::number(saved.oldCount), QString::number(saved.newCount), cause}));
    return ForTerminal(FileMessage(Localisation::Txt_AncienNonGardeCause, {path, cause}));
}

// Replaces the file by the table when it has something new; false on a failure (said).
bool SavePrimesFile(const QString& path,
                    const PrimeTable& table,
                    const FileState& state,
                    std::optional<int> perLineAsked)
{
    const int filePerLine = static_cast<int>(std::min<quint64>(state.read.perLine, 999));
    const int perLine = perLineAsked.value_or(filePerLine);
    PrimesFileSaveRequest request;
    request.path = path;
    request.perLine = perLine;
    request.readStamp = state.read.stamp;
    request.keepOld = state.damaged ? KeepOldBeside::AlwaysAsDamaged : KeepOldBeside::WhenLosing;
    request.today = QDate::currentDate();
    const PrimesFileSaveResult saved = PrimesFileSave(request, table);
    if (!saved.keptPath.isEmpty())
        Cli::PrintError(KeptText(saved, path));
    switch (saved.outcome) {
    case PrimesFileSaveOutcome::Written:
        return true;
    case PrimesFileSaveOutcome::NotRegular:
        Cli::PrintError(FileMessage(Localisation::Cli_FichierPasOrdinaire, {path}));
        return false;
    case PrimesFileSaveOutcome::ChangedOnDisk:
        Cli::PrintError(FileMessage(Localisation::Cli_FichierModifie, {path}));
        return false;
    case PrimesFileSaveOutcome::OldNotKept:
        Cli::PrintError(NotKeptText(saved, path));
        return false;
    case PrimesFileSaveOutcome::ForeignLink:
        Cli::PrintError(ForTerminal(PrimesFileForeignLinkText(path, saved.linkTarget)));
        return false;
    case PrimesFileSaveOutcome::WriteError:
        break;
    }
    if (saved.cause.isEmpty())
        Cli::PrintError(Localisation::Txt_ErreurEcritFich());
    else
        // A new file: there is no old one to have stayed as it was.
        Cli::PrintError(ForTerminal(FileMessage(saved.hadFile ? Localisation::Txt_FichierNonEcrit
                                                              : Localisation::Txt_FichierNonEcritNouveau,
                                                {path, saved.cause})));
    return false;
}

// How many primes of the table are at most `value` (the table may reach beyond it: a file read).
quint64 CountUpTo(const PrimeTable& table, quint64 value)
{
    quint64 low = 0;
    quint64 high = table.size();
    while (low < high) {
        const quint64 middle = low + (high - low) / 2;
        if (table[middle] <= value)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The options of "premiers", taken off the command line.
struct Options {
    bool list = false;
    bool rank = false;
    std::optional<QString> path;
    std::optional<int> perLineAsked;
    bool repair = false;
};

Options TakeOptions(Cli::Arguments& arguments)
{
    Options options;
    options.list = arguments.takeFlag(QStringLiteral("liste"));
    options.rank = arguments.takeFlag(QStringLiteral("rang"));
    options.path = arguments.takeValue(QStringLiteral("fichier"));
    options.perLineAsked = TakePerLine(arguments);
    options.repair = arguments.takeFlag(QStringLiteral("reparer"));
    return options;
}

// Listing and ranks come from counting and sieving: they neither read nor write a file, and take
// no file option. The file options act on the primes file only.
void RefuseOptionsApart(const Options& options)
{
    if (options.list || options.rank) {
        const QString asked = options.list ? QStringLiteral("--liste") : QStringLiteral("--rang");
        const QString other = options.list && options.rank ? QStringLiteral("--rang")
                              : options.path               ? QStringLiteral("--fichier")
                              : options.perLineAsked       ? QStringLiteral("--par-ligne")
                              : options.repair             ? QStringLiteral("--reparer")
                                                           : QString();
        if (!other.isEmpty())
            throw Cli::UsageFailure{FileMessage(Localisation::Cli_OptionsIncompatibles, {asked, other})};
    } else if (!options.path && (options.perLineAsked || options.repair)) {
        throw Cli::UsageFailure{FileMessage(
            Localisation::Cli_OptionSansFichier,
            {options.perLineAsked ? QStringLiteral("--par-ligne") : QStringLiteral("--reparer")})};
    }
}

// An error status when the path can hold no primes file.
std::optional<int> RefuseUnusablePath(const QString& path)
{
    switch (PrimesFilePathKindOf(path)) {
    case PrimesFilePathKind::NotRegular:
        Cli::PrintError(FileMessage(Localisation::Cli_FichierPasOrdinaire, {path}));
        return Cli::InputError;
    case PrimesFilePathKind::Unreachable:
        Cli::PrintError(FileMessage(Localisation::Cli_FichierInaccessible, {path}));
        return Cli::InputError;
    case PrimesFilePathKind::Missing:
    case PrimesFilePathKind::Regular:
        break;
    }
    return std::nullopt;
}

// Held from the read to the end of the write, so that two runs never extend one file at once; an
// error status when another run keeps it.
std::optional<int> TakeLock(PrimesFileLock& lock, const QString& path)
{
    const QString locked = PrimesFileLockMessage(lock.Lock(LockWait), lock, path);
    if (locked.isEmpty())
        return std::nullopt;
    Cli::PrintError(ForTerminal(locked));
    return Cli::InputError;
}

// Extends the table up to `limit`; false when the user stopped it or memory ran out (told: what it
// kept is told once the save says whether the file holds it). A file larger than memory already
// filled it: the computation could add nothing. A limit the table reaches adds nothing either (the
// computation itself would append the next prime for a limit of 0).
bool ExtendTable(PrimeTable& table, quint64 limit, const FileState& file)
{
    if (file.tooLarge || limit <= table.last())
        return true;
    std::atomic<quint64> reached{0};
    CalcStop stop{ArretUrg};
    stop.reached = &reached;
    PremCalcResult result;
    {
        const auto previous = std::signal(SIGINT, StopOnInterrupt);
        Cli::ProgressBar bar(table.last(), limit, reached);
        result = NbresPremCalc(table, limit, stop);
        std::signal(SIGINT, previous);
    }
    if (result.end == PremCalcEnd::Stopped) {
        Cli::PrintError(Localisation::Cli_PremiersInterrompu());
        return false;
    }
    if (result.end == PremCalcEnd::MemoryFull) {
        Cli::PrintError(ForTerminal(Localisation::Txt_MemoirePremPleine()).section(u'\n', 0, 0));
        return false;
    }
    return true;
}

// Written only when it gains primes or the user asks for another layout; a damaged file only on
// request, a file larger than memory never. False on a failure (told). The primes of a computation
// cut short are said to be kept once they are.
bool SaveWhenNew(const QString& path,
                 const PrimeTable& table,
                 const FileState& file,
                 const Options& options,
                 bool cutShort)
{
    if (file.tooLarge || (file.damaged && !options.repair))
        return true;
    const std::optional<int> perLine = options.perLineAsked;
    const bool news = file.damaged || table.size() > file.read.countInFile ||
                      (perLine && static_cast<quint64>(*perLine) != file.read.perLine);
    if (!news)
        return true;
    if (!SavePrimesFile(path, table, file, perLine))
        return false;
    if (cutShort)
        Cli::PrintError(
            FileMessage(Localisation::Cli_TrouvesEnregistres, {QString::number(table.last()), path}));
    return true;
}

// The answer is about LIMITE, whatever the file held beyond it.
void WriteAnswer(const PrimeTable& table, quint64 limit)
{
    const quint64 count = CountUpTo(table, limit);
    PremiersSansTable::WriteCount(QString::number(count),
                                  count == 0 ? QString() : QString::number(table[count - 1]),
                                  QString::number(limit));
}

// The primes up to the limit with the primes file: read, extended, saved when it gains. A count
// cut short, or one the file could not keep, is no answer about LIMITE: nothing goes out as if
// the run had succeeded.
int ExtendPrimesFile(const QString& path, const Options& options, const QStringList& operands)
{
    const quint64 limit = TakeLimit(operands);
    if (limit > Primes::NbreMax) {
        Cli::PrintError(Cli::LimitTooLargeText(operands.front(), Primes::NbreMax));
        return Cli::InputError;
    }
    if (const auto refused = RefuseUnusablePath(path))
        return *refused;
    PrimesFileLock lock(path);
    if (const auto locked = TakeLock(lock, path))
        return *locked;
    PrimeTable table;
    FileState file;
    if (const auto failed = ReadPrimesFile(path, table, file, options.repair))
        return *failed;
    const bool cutShort = !ExtendTable(table, limit, file);
    if (!SaveWhenNew(path, table, file, options, cutShort))
        return Cli::InputError;
    if (cutShort || (file.tooLarge && table.last() < limit))
        return Cli::InputError;
    WriteAnswer(table, limit);
    const bool sound = !file.tooLarge && (!file.damaged || options.repair);
    return sound ? Cli::Success : Cli::InputError;
}

} // namespace

int RunPremiers(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const Options options = TakeOptions(arguments);
    RefuseOptionsApart(options);
    if (options.list)
        return PremiersSansTable::Liste(arguments.operands());
    if (options.rank)
        return PremiersSansTable::Rang(arguments.operands());
    // A count needs no table: it goes as far as the counting library.
    if (!options.path)
        return PremiersSansTable::Compte(TakeLimitText(arguments.operands()));
    return ExtendPrimesFile(*options.path, options, arguments.operands());
}
