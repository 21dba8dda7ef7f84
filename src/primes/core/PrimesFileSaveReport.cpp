// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileSaveReport.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"

#include <QLocale>

namespace {

// Chooses which primes a save writes, and afterwards turns its result into what the user is told
// and what is remembered of the file. A failure yields a caution and leaves the remembered file
// unset; a success yields the new state and, when the old file was kept beside, a note saying
// where. The helpers above the two public functions pick the message by outcome, and give counts
// only where the old file's header supplied one.
QString Grouped(quint64 n)
{
    return FormatNbre(QString::number(n), true, QLocale()).trimmed();
}

// Why a save did not happen, naming the file and what was kept.
QString FailureMessage(const PrimesFileSaveResult& saved, const QString& path)
{
    // The writer may not know the cause; a general one then fills the template's place.
    const QString cause = saved.cause.isEmpty() ? Localisation::Txt_CauseErreurES() : saved.cause;
    switch (saved.outcome) {
    case PrimesFileSaveOutcome::Written:
        break;
    case PrimesFileSaveOutcome::NotRegular:
        return Fncts::FillTemplate(Localisation::Txt_FichierNonEcrit(),
                                   {path, Localisation::Txt_CausePasFichier()});
    case PrimesFileSaveOutcome::ChangedOnDisk:
        return Fncts::FillTemplate(Localisation::Txt_FichNbPremModifie(), {path});
    case PrimesFileSaveOutcome::OldNotKept:
        // Only an OwnFile has a count read from its header; for another kind `oldCount` would show
        // a meaningless 0.
        if (saved.oldKind == PrimesFileThere::Kind::OwnFile)
            return Fncts::FillTemplate(Localisation::Txt_AncienNonGardeCompte(),
                                       {path, Grouped(saved.oldCount), Grouped(saved.newCount), cause});
        return Fncts::FillTemplate(Localisation::Txt_AncienNonGardeCause(), {path, cause});
    case PrimesFileSaveOutcome::ForeignLink:
        return PrimesFileForeignLinkText(path, saved.linkTarget);
    case PrimesFileSaveOutcome::WriteError:
        // A new file: there is no old one to have stayed as it was.
        return Fncts::FillTemplate(saved.hadFile ? Localisation::Txt_FichierNonEcrit()
                                                 : Localisation::Txt_FichierNonEcritNouveau(),
                                   {path, cause});
    }
    // Reached by Written, which PrimesFileSaveEndFor does not pass here, or by a value outside the
    // enum.
    return Localisation::Txt_ErreurEcritFich();
}

// Where the old file went, with both counts when it was a primes file of ours.
QString KeptMessage(const PrimesFileSaveResult& saved, const QString& path)
{
    // A file kept as damaged gets the plain message, without its header's count.
    if (saved.oldKind == PrimesFileThere::Kind::OwnFile && saved.keptBecause != KeptBecause::Damaged)
        return Fncts::FillTemplate(Localisation::Txt_AncienGardeCompte(),
                                   {path, Grouped(saved.oldCount), Grouped(saved.newCount), saved.keptPath});
    return Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {saved.keptPath});
}

} // namespace

PrimesSource
PrimesFileSaveSource(const PrimeTable& table, const KnownPrimes& known, const std::atomic<bool>* stop)
{
    // The table is used when it holds at least as many primes as are known, equality included.
    // Otherwise the source has no table, only the bound and the count: with 1 000 known and 600 in
    // the table, the source announces 1 000.
    if (known.count() > table.size())
        return {nullptr, known.upTo(), known.count(), stop};
    return {&table, table.last(), table.size(), stop};
}

PrimesFileSaveEnd PrimesFileSaveEndFor(const QString& path,
                                       const PrimesSource& source,
                                       const std::optional<PrimesFileSaveResult>& saved,
                                       const QString& lockProblem,
                                       const std::optional<PrimesFileStamp>& stampNow,
                                       std::optional<quint64> soundBeforeDamage)
{
    PrimesFileSaveEnd end;
    // No result means no save was tried, and the lock's problem is the whole message.
    if (!saved) {
        end.caution = lockProblem;
        return end;
    }
    if (saved->outcome != PrimesFileSaveOutcome::Written) {
        end.caution = FailureMessage(*saved, path);
        return end;
    }
    end.written = true;
    end.primesFromFile = source.count;
    // `stampNow` describes the file just written, so that a later save compares against it and not
    // against the old file; the flags start again at false.
    end.known = {path, stampNow, false, false, false, false};
    // The message with the sound count needs both the count and a copy kept as damaged. A count of
    // 0 is still a count, as the optional is tested and not its value.
    if (!saved->keptPath.isEmpty())
        end.note = soundBeforeDamage && saved->keptBecause == KeptBecause::Damaged
                       ? Fncts::FillTemplate(Localisation::Txt_FichNbPremEndommageGarde(),
                                             {path, Grouped(*soundBeforeDamage), saved->keptPath})
                       : KeptMessage(*saved, path);
    return end;
}
