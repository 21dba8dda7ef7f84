// SPDX-License-Identifier: GPL-3.0-or-later
// What a read of the primes file leaves the program with: the table, what counts as saved, what a
// later save knows of the file, what the user is told and what is left to ask or to start.
#include "primes/core/PrimesFileLoad.h"

#include "PrimesFileFixtures.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

using PrimesFileFixtures::TableUpTo;

// The tests create nothing here: the path is handed to the decision and looked for again in the
// known file and in the messages.
const QString Path = QStringLiteral("/home/u/premiers.txt");

// What the file thread brought back, as each row sets it.
enum class Brought {
    Sound,
    Empty,
    Foreign,
    Locked,
    Refused,
    Stopped,
    StoppedByQuit,
    Damaged,
    // Damaged so early that the read table holds only the default primes, where Damaged still has
    // 168 primes to keep.
    Garbled,
    CutShort,
    // Built like CutShort, with a range end added; that addition alone turns a partial table into
    // a file counted whole.
    Trusted
};

// Which caution a row expects; Caution() turns it into the exact text, so the table of rows stays
// free of wording.
enum class Told { Nothing, Lock, NotRead, Stopped, Damaged, NoneTaken, TooLarge };

struct LoadRow {
    const char* name;
    Brought brought;
    bool tableFromRead;
    // The primes that count as saved. 0 leaves even the default table to be saved, 4 is the size
    // of that default table and so leaves nothing to save, and the trusted row expects the
    // header's 500 although the table read holds 168.
    quint64 primesFromFile;
    // What a later save is to know of the file; no row sets more than one of the four.
    bool damaged, foreign, unread, partial;
    Told told;
    bool askAboutForeign;
    bool trusted;
};

// 168 primes up to 1000; a header of 500 for the files cut short.
PrimesFileReadOutcome Outcome(Brought brought)
{
    // A locked file returns with `read` still empty, since nothing was opened; this is how the
    // decision can tell it from a read that failed, and why its row expects no stamp.
    PrimesFileReadOutcome outcome;
    if (brought == Brought::Locked) {
        outcome.lockProblem = QStringLiteral("le fichier est verrouillé");
        return outcome;
    }
    PrimesFileReadResult& read = outcome.read.emplace();
    // The values are arbitrary: the test looks only at whether a stamp is there.
    read.stamp = PrimesFileStamp{1, 2, 3, 4};
    read.table = TableUpTo(1000);
    read.valuesRead = read.table.size();
    // The starting point for the stopped, damaged, refused and oversized reads; only Sound, Empty
    // and Foreign replace it below.
    read.outcome = PrimesFileOutcome::ReadError;
    switch (brought) {
    case Brought::Sound:
        read.outcome = PrimesFileOutcome::Table;
        read.countInFile = read.table.size();
        break;
    case Brought::Empty:
        read.outcome = PrimesFileOutcome::Empty;
        read.table = PrimeTable();
        break;
    case Brought::Foreign:
        read.outcome = PrimesFileOutcome::NotPrimesFile;
        read.table = PrimeTable();
        break;
    case Brought::Refused:
        read.table = PrimeTable();
        read.cause = QStringLiteral("l'accès est refusé");
        break;
    case Brought::Stopped:
    // Both stops bring back the same 168 primes and differ only in `quitting`, which must silence
    // the message and change nothing else.
    case Brought::StoppedByQuit:
        read.stopped = true;
        outcome.quitting = brought == Brought::StoppedByQuit;
        break;
    case Brought::Damaged:
        read.damaged = true;
        break;
    case Brought::Garbled:
        read.damaged = true;
        read.table = PrimeTable();
        // Fewer values than the four primes of the default table, so the message must say that
        // none were taken rather than give the table's size.
        read.valuesRead = 2;
        break;
    case Brought::CutShort:
    case Brought::Trusted:
        // The budget ran out at 168 primes of the 500 the header announces.
        read.memoryFull = true;
        read.headerCount = 500;
        read.perLine = 8;
        // 3571 is the 500th prime, so the range end agrees with the header count of 500. Without
        // it the same read is partial and told as too large.
        if (brought == Brought::Trusted)
            outcome.rangeEnd = 3571;
        break;
    // Already returned above; named here so that the switch covers the whole enumeration.
    case Brought::Locked:
        break;
    }
    return outcome;
}

// Builds the expected text from the program's own message templates, so a reworded message does
// not break the rows. The causes and the count of 168 repeat what Outcome() sets, and must change
// with it.
QString Caution(Told told)
{
    using Fncts::FillTemplate;
    switch (told) {
    case Told::Nothing:
        return {};
    case Told::Lock:
        return QStringLiteral("le fichier est verrouillé");
    case Told::NotRead:
        return FillTemplate(Localisation::Txt_FichNbPremNonLuCause(),
                            {Path, QStringLiteral("l'accès est refusé")});
    case Told::Stopped:
        return FillTemplate(Localisation::Txt_FichNbPremLectureArretee(), {Path, QStringLiteral("168")});
    case Told::Damaged:
        // Two templates, one inside the other: the sentence on what was kept fills the second
        // place of the damage message.
        return FillTemplate(
            Localisation::Txt_FichNbPremEndommage(),
            {Path, FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {QStringLiteral("168")})});
    case Told::NoneTaken:
        return FillTemplate(Localisation::Txt_FichNbPremEndommage(),
                            {Path, Localisation::Txt_AucunNbPremRepris()});
    case Told::TooLarge:
        return FillTemplate(Localisation::Txt_FichNbPremTropGrand(), {Path, QStringLiteral("168")});
    }
    return {};
}

class LoadTable : public ::testing::TestWithParam<LoadRow> {};

TEST_P(LoadTable, Decides)
{
    const LoadRow& row = GetParam();
    const PrimesFileReadOutcome outcome = Outcome(row.brought);
    const PrimesFileLoad load = PrimesFileLoadFor(Path, outcome);
    EXPECT_EQ(load.tableFromRead, row.tableFromRead);
    EXPECT_EQ(load.primesFromFile, row.primesFromFile);
    EXPECT_EQ(load.known.path, Path);
    // Any read leaves a stamp, even a refused or stopped one; only the lock prevents it.
    EXPECT_EQ(load.known.stamp.has_value(), row.brought != Brought::Locked);
    EXPECT_EQ(load.known.damaged, row.damaged);
    EXPECT_EQ(load.known.foreign, row.foreign);
    EXPECT_EQ(load.known.unread, row.unread);
    EXPECT_EQ(load.known.partial, row.partial);
    EXPECT_EQ(load.caution, Caution(row.told));
    EXPECT_EQ(load.askAboutForeign, row.askAboutForeign);
    // Forgetting the file takes the user's answer, so no load decides it alone.
    EXPECT_FALSE(load.forgetFile);
    EXPECT_EQ(load.trustedEnd.has_value(), row.trusted);
    // The optional is read only in the trusted row, where it is expected to hold a value.
    if (row.trusted) {
        EXPECT_EQ(*load.trustedEnd, quint64{3571});
        EXPECT_EQ(load.headerCount, quint64{500});
        EXPECT_EQ(load.perLine, 8);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PrimesFileLoad, LoadTable, ::testing::Values(
    //       name                         brought                 table  saved  dam.   for.   unread part.  told              ask    trusted
    LoadRow{"SoundFileIsTheTable",         Brought::Sound,         true,  168,  false, false, false, false, Told::Nothing,   false, false},
    LoadRow{"EmptyFileGivesTheDefault",    Brought::Empty,         false, 0,    false, false, false, false, Told::Nothing,   false, false},
    LoadRow{"ForeignFileIsAskedAbout",     Brought::Foreign,       false, 0,    false, true,  false, false, Told::Nothing,   true,  false},
    LoadRow{"LockedFileIsNotRead",         Brought::Locked,        false, 4,    false, false, true,  false, Told::Lock,      false, false},
    LoadRow{"RefusedFileIsNotRead",        Brought::Refused,       false, 4,    false, false, true,  false, Told::NotRead,   false, false},
    LoadRow{"StoppedReadKeepsWhatWasRead", Brought::Stopped,       true,  168,  false, false, false, true,  Told::Stopped,   false, false},
    LoadRow{"QuitStopsTheReadSilently",    Brought::StoppedByQuit, true,  168,  false, false, false, true,  Told::Nothing,   false, false},
    LoadRow{"DamagedFileKeepsItsBeginning",Brought::Damaged,       true,  168,  true,  false, false, false, Told::Damaged,   false, false},
    LoadRow{"GarbledFileKeepsNone",        Brought::Garbled,       true,  4,    true,  false, false, false, Told::NoneTaken, false, false},
    LoadRow{"FileCutShortByTheBudget",     Brought::CutShort,      true,  168,  false, false, false, true,  Told::TooLarge,  false, false},
    LoadRow{"FileTrustedByItsSize",        Brought::Trusted,       true,  500,  false, false, false, false, Told::Nothing,   false, true}),
    RowName());
// clang-format on

struct AnswerRow {
    const char* name;
    ForeignFileAnswer answer;
    quint64 primesFromFile;
    bool forgetFile;
};

// The second half of the decision on a foreign file, once the user has been asked.
class ForeignAnswerTable : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(ForeignAnswerTable, CompletesTheDecision)
{
    const AnswerRow& row = GetParam();
    // Not const: the answer is written into this same load, which starts with 0 primes saved and
    // nothing to forget. Keep leaves both as they are, Forget sets `forgetFile`, and no answer
    // raises the count to 4.
    PrimesFileLoad load = PrimesFileLoadFor(Path, Outcome(Brought::Foreign));
    PrimesFileForeignAnswered(load, row.answer);
    EXPECT_EQ(load.primesFromFile, row.primesFromFile);
    EXPECT_EQ(load.forgetFile, row.forgetFile);
    EXPECT_FALSE(load.tableFromRead);
    // The answer does not change what the file is: a later save must still know it as foreign.
    EXPECT_TRUE(load.known.foreign);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PrimesFileLoad, ForeignAnswerTable, ::testing::Values(
    // Kept: the default table is offered for saving over it.
    AnswerRow{"KeptIsOverwrittenLater",      ForeignFileAnswer::Keep,       0, false},
    AnswerRow{"ForgottenIsNoLongerChosen",   ForeignFileAnswer::Forget,     0, true},
    // A quit closed the question: nothing is offered for saving over it.
    AnswerRow{"UnansweredStaysChosenUnsaved",ForeignFileAnswer::Unanswered, 4, false}),
    RowName());
// clang-format on

TEST(PrimesFileLoad, LateDamageIsToldAsAnyDamage)
{
    // With the same path and count, damage found after the load must give the very text of a
    // damaged read.
    EXPECT_EQ(PrimesFileLateDamageMessage(Path, 168), Caution(Told::Damaged));
}

} // namespace
