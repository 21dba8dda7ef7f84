// SPDX-License-Identifier: GPL-3.0-or-later
// What a save keeps of the file it replaces, from what the last read knew of it: the quit's save
// and the save command (the same place chosen again) decide alike over the file read.
#include "primes/core/PrimesFileSavePlan.h"

#include "support/RowName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the last read knew of the file: as read (its stamp now), or read before it changed.
enum class Known { Sound, Damaged, Foreign, Unread, Partial, ChangedSince, OtherFile };

struct PlanRow {
    const char* name;
    Known known;
    bool damaged;    // kept beside as "(endommagé)"
    bool keptAncien; // kept beside as "(ancien, …)"
    bool askFirst;
    bool stampAsRead; // replaced only as it was read (a change since refuses the save)
};

class SavePlanTable : public ::testing::TestWithParam<PlanRow> {};

TEST_P(SavePlanTable, Decides)
{
    const PlanRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Nombre de Nombres Premiers : 4\r\n2\t3\t5\t7\r\n");
    file.close();
    KnownPrimesFile known{path, PrimesFileStampOf(path), false, false, false, false};
    PrimesFileStamp before = *known.stamp;
    before.size -= 1;
    switch (row.known) {
    case Known::Sound:
        break;
    case Known::Damaged:
        known.damaged = true;
        break;
    case Known::Foreign:
        known.foreign = true;
        break;
    case Known::Unread:
        known.unread = true;
        known.stamp.reset();
        break;
    case Known::Partial:
        known.partial = true;
        break;
    case Known::ChangedSince:
        known.damaged = true;
        known.stamp = before;
        break;
    case Known::OtherFile:
        known.damaged = true;
        known.path = dir.filePath(QStringLiteral("autre.txt"));
        break;
    }
    const QDate today(2027, 1, 4);
    const PrimesFileSavePlan plan = PrimesFileSavePlanFor(known, path, 7, today);
    EXPECT_EQ(plan.request.path, path);
    EXPECT_EQ(plan.request.perLine, 7);
    EXPECT_EQ(plan.request.keepOld,
              row.damaged      ? KeepOldBeside::AlwaysAsDamaged
              : row.keptAncien ? KeepOldBeside::Always
                               : KeepOldBeside::WhenLosing);
    EXPECT_EQ(plan.request.today, today);
    EXPECT_EQ(plan.askFirst, row.askFirst);
    EXPECT_EQ(plan.request.readStamp, row.stampAsRead ? known.stamp : PrimesFileStampOf(path));
}

// The quit's save and the save command (the same file chosen again in the save dialog) alike.
INSTANTIATE_TEST_SUITE_P(
    QuitSaveAndSaveCommand,
    SavePlanTable,
    ::testing::Values(PlanRow{"SoundFile", Known::Sound, false, false, false, true},
                      PlanRow{"DamagedFile", Known::Damaged, true, false, false, true},
                      PlanRow{"ForeignFile", Known::Foreign, false, true, false, true},
                      PlanRow{"UnreadFile", Known::Unread, false, true, true, false},
                      PlanRow{"CutShortByTheBudget", Known::Partial, false, true, false, true},
                      // Replaced only as it was read: the change since refuses the save.
                      PlanRow{"ChangedSinceItWasRead", Known::ChangedSince, true, false, false, true},
                      PlanRow{"AnotherFileWasRead", Known::OtherFile, false, false, false, false}),
    RowName());

} // namespace
