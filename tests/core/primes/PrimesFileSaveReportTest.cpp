// SPDX-License-Identifier: GPL-3.0-or-later
// What a save writes from, and what its end leaves the program with: whether the file was
// written, what counts as saved, what is known of the file and what the user is told.
#include "primes/core/PrimesFileSaveReport.h"

#include "PrimesFileFixtures.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

using Fncts::FillTemplate;

// Plain text only: the results below are built by hand, so no test here creates or opens a file at
// these paths.
const QString Path = QStringLiteral("/home/u/premiers.txt");
const QString Kept = QStringLiteral("/home/u/premiers (ancien, 2027-01-04).txt");
// Default cause in Result, so the rows of failed saves find it in their expected text without
// passing it. The row that passes an empty cause expects Txt_CauseErreurES in its place.
const QString Cause = QStringLiteral("le disque est plein");

// One end of a save and what the user is told of it. A written save speaks through the note, or
// not at all; a save that did not write speaks through the caution and leaves the note empty.
struct EndRow {
    const char* name;
    std::optional<PrimesFileSaveResult> saved; // nothing: the lock kept the save from running
    bool written;
    QString note;
    QString caution;
    // The file replaced was found damaged just before the save, its first so many primes sound.
    std::optional<quint64> soundBeforeDamage{};
};

// The defaults describe a save over a file of ours with nothing kept beside, so a row names only
// what differs from that.
PrimesFileSaveResult Result(PrimesFileSaveOutcome outcome,
                            PrimesFileThere::Kind oldKind = PrimesFileThere::Kind::OwnFile,
                            QString keptPath = {},
                            KeptBecause because = KeptBecause::None,
                            bool hadFile = true,
                            QString cause = Cause)
{
    PrimesFileSaveResult result;
    result.outcome = outcome;
    result.oldKind = oldKind;
    result.keptPath = std::move(keptPath);
    result.keptBecause = because;
    // False only in the row of a new file, where it selects Txt_FichierNonEcritNouveau instead of
    // Txt_FichierNonEcrit.
    result.hadFile = hadFile;
    // Unlike the new count, so a message that swapped the two would not match: the rows expect
    // "500" and then "168".
    result.oldCount = 500;
    result.newCount = 168;
    result.cause = std::move(cause);
    return result;
}

class SaveEndTable : public ::testing::TestWithParam<EndRow> {};

TEST_P(SaveEndTable, Decides)
{
    const EndRow& row = GetParam();
    const PrimeTable table = PrimesFileFixtures::TableUpTo(1000);
    // The members go by position: table, upTo, count, stop. Here upTo is 997, the last prime of
    // the table and not the limit 1000, and count is 168.
    const PrimesSource source{&table, table.last(), table.size(), nullptr};
    // Four different made-up values, handed in as the file's stamp after the save; a written save
    // must give them back unchanged in known.stamp.
    const PrimesFileStamp now{1, 2, 3, 4};
    // The lock's text is passed for every row but expected only where there is no saved result;
    // with a result, its outcome decides the message.
    const PrimesFileSaveEnd end = PrimesFileSaveEndFor(
        Path, source, row.saved, QStringLiteral("le fichier est verrouillé"), now, row.soundBeforeDamage);
    EXPECT_EQ(end.written, row.written);
    EXPECT_EQ(end.note, row.note);
    EXPECT_EQ(end.caution, row.caution);
    if (row.written) {
        EXPECT_EQ(end.primesFromFile, quint64{168});
        EXPECT_EQ(end.known.path, Path);
        EXPECT_EQ(end.known.stamp, std::optional<PrimesFileStamp>(now));
        // The new file is sound whatever it replaced, so even the rows over a damaged or foreign
        // file expect clear flags. A damaged flag left set would make the next save plan keep a
        // sound file beside as damaged.
        EXPECT_FALSE(end.known.damaged || end.known.foreign || end.known.unread || end.known.partial);
    }
}

using Kind = PrimesFileThere::Kind;
using Outcome = PrimesFileSaveOutcome;

// clang-format off
INSTANTIATE_TEST_SUITE_P(PrimesFileSaveEnd, SaveEndTable, ::testing::Values(
    EndRow{"WrittenTellsNothing", Result(Outcome::Written), true, {}, {}},
    EndRow{"KeptOwnFileGivesBothCounts", Result(Outcome::Written, Kind::OwnFile, Kept, KeptBecause::FewerPrimes), true,
           FillTemplate(Localisation::Txt_AncienGardeCompte(), {Path, "500", "168", Kept}), {}},
    EndRow{"KeptDamagedFileSaysWhere", Result(Outcome::Written, Kind::OwnFile, Kept, KeptBecause::Damaged), true,
           FillTemplate(Localisation::Txt_AncienFichGarde(), {Kept}), {}},
    EndRow{"DamageFoundJustBeforeIsToldWithWhereItWasKept",
           Result(Outcome::Written, Kind::OwnFile, Kept, KeptBecause::Damaged), true,
           FillTemplate(Localisation::Txt_FichNbPremEndommageGarde(), {Path, "999", Kept}), {}, quint64{999}},
    EndRow{"DamageFoundJustBeforeOfAFailedSaveIsToldElsewhere",
           Result(Outcome::WriteError), false, {}, FillTemplate(Localisation::Txt_FichierNonEcrit(), {Path, Cause}),
           quint64{999}},
    EndRow{"KeptForeignFileSaysWhere", Result(Outcome::Written, Kind::Foreign, Kept, KeptBecause::Asked), true,
           FillTemplate(Localisation::Txt_AncienFichGarde(), {Kept}), {}},
    EndRow{"LockedFileIsNotWritten", std::nullopt, false, {}, QStringLiteral("le fichier est verrouillé")},
    EndRow{"NotAFileIsLeftAlone", Result(Outcome::NotRegular), false, {},
           FillTemplate(Localisation::Txt_FichierNonEcrit(), {Path, Localisation::Txt_CausePasFichier()})},
    EndRow{"ChangedOnDiskIsLeftAlone", Result(Outcome::ChangedOnDisk), false, {},
           FillTemplate(Localisation::Txt_FichNbPremModifie(), {Path})},
    EndRow{"OwnFileNotKeptGivesBothCounts", Result(Outcome::OldNotKept), false, {},
           FillTemplate(Localisation::Txt_AncienNonGardeCompte(), {Path, "500", "168", Cause})},
    EndRow{"OtherFileNotKeptGivesTheCause", Result(Outcome::OldNotKept, Kind::Foreign), false, {},
           FillTemplate(Localisation::Txt_AncienNonGardeCause(), {Path, Cause})},
    EndRow{"WriteErrorOverAFile", Result(Outcome::WriteError), false, {},
           FillTemplate(Localisation::Txt_FichierNonEcrit(), {Path, Cause})},
    EndRow{"WriteErrorOfANewFile", Result(Outcome::WriteError, Kind::Nothing, {}, KeptBecause::None, false), false, {},
           FillTemplate(Localisation::Txt_FichierNonEcritNouveau(), {Path, Cause})},
    EndRow{"UnknownCauseIsAnInputOutputError",
           Result(Outcome::WriteError, Kind::OwnFile, {}, KeptBecause::None, true, {}), false, {},
           FillTemplate(Localisation::Txt_FichierNonEcrit(), {Path, Localisation::Txt_CauseErreurES()})}),
    RowName());
// clang-format on

TEST(PrimesFileSaveSource, IsTheTableUnlessTheRangeGoesPastIt)
{
    const PrimeTable table = PrimesFileFixtures::TableUpTo(1000);
    // Only the flag's address matters here: both sources must carry this pointer on, so that a
    // stop raised by the caller reaches the writing.
    const std::atomic<bool> stop{false};
    KnownPrimes known;
    // Same limit as the table's, so the range brings no further prime and the table stays the
    // source, ending at 997.
    known.Extend(1000);
    const PrimesSource fromTable = PrimesFileSaveSource(table, known, &stop);
    EXPECT_EQ(fromTable.table, &table);
    EXPECT_EQ(fromTable.upTo, table.last());
    EXPECT_EQ(fromTable.count, quint64{168});
    EXPECT_EQ(fromTable.stop, &stop);
    // The range now goes past the table, which itself is unchanged and still holds 168 primes.
    known.Extend(10000);
    const PrimesSource fromRange = PrimesFileSaveSource(table, known, &stop);
    // A null table marks a source taken from the range: its extent is then given by upTo and count
    // alone, with 1229 primes up to 10000.
    EXPECT_EQ(fromRange.table, nullptr);
    EXPECT_EQ(fromRange.upTo, known.upTo());
    EXPECT_EQ(fromRange.count, quint64{1229});
    EXPECT_EQ(fromRange.stop, &stop);
}

} // namespace
