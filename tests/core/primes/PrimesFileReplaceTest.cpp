// SPDX-License-Identifier: GPL-3.0-or-later
// The rule at the bottom of every save: at the moment of replacing, the writer looks at the file
// there and keeps it beside when it would lose primes or is not a whole primes file of this
// program; when it cannot keep it (a full disk), nothing is replaced.
#include "primes/core/PrimesFileReplace.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileSave.h"

#include "PrimesFileFixtures.h"

#include "support/InChild.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;
using Kind = PrimesFileThere::Kind;

const QDate Today(2027, 1, 4);
const QByteArray Notes = "Mes notes importantes\r\n";

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file this program writes for the primes up to `limit`, `perLine` a line.
QByteArray OwnFile(quint64 limit, int perLine = 10)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    return PrimesFileWrite(path, TableUpTo(limit), perLine) ? ReadAll(path) : QByteArray();
}

PrimesFileSaveRequest Request(const QString& path, KeepOldBeside keepOld = KeepOldBeside::WhenLosing)
{
    PrimesFileSaveRequest request;
    request.path = path;
    request.readStamp = PrimesFileStampOf(path);
    request.keepOld = keepOld;
    request.today = Today;
    return request;
}

// What the writer sees at the place, from the file's first line and size.
struct ThereRow {
    const char* name;
    std::function<QByteArray()> bytes; // nothing: no file
    Kind kind;
    quint64 count;
    bool whole;
};

class WhatIsThere : public ::testing::TestWithParam<ThereRow> {};

TEST_P(WhatIsThere, IsReadFromTheHeaderAndTheSize)
{
    const ThereRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    if (row.bytes) {
        ASSERT_TRUE(WriteAll(path, row.bytes()));
    }
    const PrimesFileThere there = PrimesFileThereNow(path);
    EXPECT_EQ(there.kind, row.kind);
    EXPECT_EQ(there.count, row.count);
    EXPECT_EQ(there.whole, row.whole);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileReplace,
    WhatIsThere,
    ::testing::Values(
        ThereRow{"NothingThere", {}, Kind::Nothing, 0, false},
        ThereRow{"EmptyFile", [] { return QByteArray(); }, Kind::Empty, 0, false},
        ThereRow{"WholeFileOfOurs", [] { return OwnFile(1000); }, Kind::OwnFile, 168, true},
        ThereRow{"OnePrimeALine", [] { return OwnFile(100, 1); }, Kind::OwnFile, 26, true},
        ThereRow{"AllOnOneLine", [] { return OwnFile(100, 999); }, Kind::OwnFile, 26, true},
        ThereRow{"CutShortByACrash", [] { return OwnFile(1000).chopped(9); }, Kind::OwnFile, 168, false},
        ThereRow{"TextAddedAtTheEnd", [] { return OwnFile(1000) + Notes; }, Kind::OwnFile, 168, false},
        ThereRow{"HeaderOverWrongPrimes",
                 [] { return QByteArray("Nombre de Nombres Premiers : 4\r\n2\t3\t5\t9\r\n"); },
                 Kind::OwnFile,
                 4,
                 false},
        ThereRow{"LineEndsOfAnotherEditor",
                 [] { return OwnFile(1000).replace("\r\n", "\n"); },
                 Kind::Foreign,
                 0,
                 false},
        ThereRow{
            "PrimesWithoutTheHeader", [] { return QByteArray("2\t3\t5\t7\r\n"); }, Kind::Foreign, 0, false},
        ThereRow{"SomeoneElsesNotes", [] { return Notes; }, Kind::Foreign, 0, false}),
    RowName());

// The rule: what is kept, from what is there, the count put in its place and the caller's ask.
struct RuleRow {
    const char* name;
    PrimesFileThere there;
    quint64 newCount;
    KeepOldBeside asked;
    KeptBecause kept;
};

class KeepRule : public ::testing::TestWithParam<RuleRow> {};

TEST_P(KeepRule, Decides)
{
    const RuleRow& row = GetParam();
    EXPECT_EQ(WhyKeepBeside(row.there, row.newCount, row.asked), row.kept);
}

constexpr PrimesFileThere Whole168{Kind::OwnFile, 168, 7'000, true};

INSTANTIATE_TEST_SUITE_P(
    PrimesFileReplace,
    KeepRule,
    ::testing::Values(
        RuleRow{"NothingThere", {}, 4, KeepOldBeside::WhenLosing, KeptBecause::None},
        RuleRow{"NothingThereAskedAlways", {}, 4, KeepOldBeside::Always, KeptBecause::None},
        RuleRow{"EmptyFile", {Kind::Empty, 0, 0, false}, 4, KeepOldBeside::WhenLosing, KeptBecause::None},
        RuleRow{"MorePrimesPutInItsPlace", Whole168, 1229, KeepOldBeside::WhenLosing, KeptBecause::None},
        RuleRow{"AsManyPrimesPutInItsPlace", Whole168, 168, KeepOldBeside::WhenLosing, KeptBecause::None},
        RuleRow{
            "FewerPrimesPutInItsPlace", Whole168, 167, KeepOldBeside::WhenLosing, KeptBecause::FewerPrimes},
        RuleRow{"NotWhole",
                {Kind::OwnFile, 168, 6'999, false},
                1229,
                KeepOldBeside::WhenLosing,
                KeptBecause::NotWhole},
        RuleRow{"SomeoneElsesFile",
                {Kind::Foreign, 0, 20, false},
                1229,
                KeepOldBeside::WhenLosing,
                KeptBecause::NotOurs},
        RuleRow{"AskedAlways", Whole168, 1229, KeepOldBeside::Always, KeptBecause::Asked},
        RuleRow{"AskedAsDamaged", Whole168, 1229, KeepOldBeside::AlwaysAsDamaged, KeptBecause::Damaged}),
    RowName());

// A whole save over the file there: what is written, what is kept beside and under which name,
// and the two counts the user is told.
struct SaveRow {
    const char* name;
    std::function<QByteArray()> before; // nothing: no file
    quint64 limit;                      // the table saved: every prime up to it
    KeepOldBeside asked;
    const char* kept; // the kept copy's name, nullptr for none
    quint64 oldCount;
};

class SaveOverWhatIsThere : public ::testing::TestWithParam<SaveRow> {};

TEST_P(SaveOverWhatIsThere, KeepsWhatWouldBeLost)
{
    const SaveRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    const QByteArray before = row.before ? row.before() : QByteArray();
    if (row.before) {
        ASSERT_TRUE(WriteAll(path, before));
    }
    const PrimeTable table = TableUpTo(row.limit);
    const PrimesFileSaveResult saved = PrimesFileSave(Request(path, row.asked), table);
    ASSERT_EQ(saved.outcome, PrimesFileSaveOutcome::Written);
    EXPECT_EQ(ReadAll(path), OwnFile(row.limit));
    EXPECT_EQ(saved.newCount, table.size());
    EXPECT_EQ(saved.oldCount, row.oldCount);
    const QStringList others =
        QDir(dir.path()).entryList({QStringLiteral("premiers (*")}, QDir::Files | QDir::Hidden);
    if (row.kept == nullptr) {
        EXPECT_TRUE(saved.keptPath.isEmpty());
        EXPECT_TRUE(others.isEmpty()) << others.join(u' ').toStdString();
        return;
    }
    EXPECT_EQ(saved.keptPath, dir.filePath(QString::fromUtf8(row.kept)));
    EXPECT_EQ(ReadAll(saved.keptPath), before);
    EXPECT_EQ(others.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileReplace,
    SaveOverWhatIsThere,
    ::testing::Values(
        SaveRow{"NoFileBefore", {}, 1000, KeepOldBeside::WhenLosing, nullptr, 0},
        SaveRow{
            "ShorterFileReplaced", [] { return OwnFile(100); }, 1000, KeepOldBeside::WhenLosing, nullptr, 26},
        SaveRow{"SameCountOtherLayout",
                [] { return OwnFile(1000, 7); },
                1000,
                KeepOldBeside::WhenLosing,
                nullptr,
                168},
        SaveRow{"LongerFileKeptWithItsCount",
                [] { return OwnFile(10000); },
                1000,
                KeepOldBeside::WhenLosing,
                "premiers (ancien, 1 229 nombres, 2027-01-04).txt",
                1229},
        SaveRow{"CutShortFileKept",
                [] { return OwnFile(10000).chopped(100); },
                100000,
                KeepOldBeside::WhenLosing,
                "premiers (ancien, 2027-01-04).txt",
                1229},
        SaveRow{"NotesKept",
                [] { return Notes; },
                100,
                KeepOldBeside::WhenLosing,
                "premiers (ancien, 2027-01-04).txt",
                0},
        SaveRow{"AskedOverAShorterFile",
                [] { return OwnFile(100); },
                1000,
                KeepOldBeside::Always,
                "premiers (ancien, 26 nombres, 2027-01-04).txt",
                26},
        SaveRow{"DamagedAskedAsSuch",
                [] { return OwnFile(100).replace("\t97\t", "\t98\t"); },
                1000,
                KeepOldBeside::AlwaysAsDamaged,
                "premiers (endommagé).txt",
                26}),
    RowName());

TEST(PrimesFileReplace, NameTakenGivesTheNextNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    const QByteArray longer = OwnFile(10000);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(WriteAll(path, longer));
        const PrimesFileSaveResult saved = PrimesFileSave(Request(path), TableUpTo(100));
        ASSERT_EQ(saved.outcome, PrimesFileSaveOutcome::Written);
        EXPECT_EQ(saved.keptPath,
                  dir.filePath(round == 1
                                   ? QStringLiteral("premiers (ancien, 1 229 nombres, 2027-01-04).txt")
                                   : QStringLiteral("premiers (ancien, 1 229 nombres, 2027-01-04, 2).txt")));
        EXPECT_EQ(ReadAll(saved.keptPath), longer);
    }
}

// Another program (one that takes no lock) writes a longer file while the save writes its own:
// the check made before the save passed, the rule at the moment of replacing still sees it.
TEST(PrimesFileReplace, FileLengthenedDuringTheSaveIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("premiers.txt"));
    ASSERT_TRUE(WriteAll(path, OwnFile(100)));
    const QByteArray longer = OwnFile(2'000'000);
    bool lengthened = false;
    const PrimesFileProgress otherProgram = [&](quint64, quint64) {
        if (!lengthened)
            lengthened = WriteAll(path, longer);
    };
    const PrimeTable table = TableUpTo(1'000'000);
    const PrimesFileSaveResult saved = PrimesFileSave(Request(path), table, otherProgram);
    ASSERT_TRUE(lengthened);
    ASSERT_EQ(saved.outcome, PrimesFileSaveOutcome::Written);
    EXPECT_EQ(saved.oldKind, Kind::OwnFile);
    EXPECT_EQ(saved.oldCount, quint64{148'933});
    EXPECT_EQ(saved.newCount, quint64{78'498});
    EXPECT_EQ(saved.keptPath,
              dir.filePath(QStringLiteral("premiers (ancien, 148 933 nombres, 2027-01-04).txt")));
    EXPECT_EQ(ReadAll(saved.keptPath), longer);
    EXPECT_EQ(ReadAll(path), OwnFile(1'000'000));
}

// The primes file's path is a symbolic link ("lien.txt" -> "cible.txt"): only a primes file of
// ours (or an empty file) is written through it; anything else is the user's own file, never
// written through: nothing changes, and the message names the link and its target. A link to
// nothing is not a file to write (as before).
struct LinkRow {
    const char* name;
    std::function<QByteArray()> target; // nothing: a link to nothing
    PrimesFileSaveOutcome outcome;
};

class SaveThroughALink : public ::testing::TestWithParam<LinkRow> {};

TEST_P(SaveThroughALink, WritesOnlyIntoAPrimesFileOfOurs)
{
    const LinkRow& row = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cible.txt"));
    const QString link = dir.filePath(QStringLiteral("lien.txt"));
    const QByteArray before = row.target ? row.target() : QByteArray();
    if (row.target) {
        ASSERT_TRUE(WriteAll(target, before));
    }
    ASSERT_TRUE(QFile::link(target, link));
    const QStringList namesBefore = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    const PrimesFileSaveResult saved = PrimesFileSave(Request(link), TableUpTo(1000));
    EXPECT_EQ(saved.outcome, row.outcome);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    if (row.outcome == PrimesFileSaveOutcome::Written) {
        EXPECT_EQ(ReadAll(target), OwnFile(1000));
        return;
    }
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), namesBefore);
    if (row.outcome != PrimesFileSaveOutcome::ForeignLink)
        return;
    EXPECT_EQ(saved.linkTarget, target);
    EXPECT_EQ(saved.cause, Fncts::FillTemplate(Localisation::Txt_FichNbPremLienEtranger(), {link, target}));
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileReplace,
    SaveThroughALink,
    ::testing::Values(
        LinkRow{"ToSomeoneElsesNotes", [] { return Notes; }, PrimesFileSaveOutcome::ForeignLink},
        LinkRow{"ToPrimesWithoutTheHeader",
                [] { return QByteArray("2\t3\t5\t7\r\n"); },
                PrimesFileSaveOutcome::ForeignLink},
        LinkRow{"ToAPrimesFileOfOurs", [] { return OwnFile(100); }, PrimesFileSaveOutcome::Written},
        LinkRow{"ToADamagedPrimesFileOfOurs",
                [] { return OwnFile(100).chopped(5); },
                PrimesFileSaveOutcome::Written},
        LinkRow{"ToAnEmptyFile", [] { return QByteArray(); }, PrimesFileSaveOutcome::Written},
        LinkRow{"ToNothing", {}, PrimesFileSaveOutcome::NotRegular}),
    RowName());

// The link's target becomes the user's notes while the save writes (another program): the rule
// at the moment of replacing sees it, and nothing is written through the link.
TEST(PrimesFileReplace, LinkTargetTurnedIntoNotesDuringTheSaveIsLeftAlone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cible.txt"));
    const QString link = dir.filePath(QStringLiteral("lien.txt"));
    ASSERT_TRUE(WriteAll(target, OwnFile(100)));
    ASSERT_TRUE(QFile::link(target, link));
    bool changed = false;
    const PrimesFileProgress otherProgram = [&](quint64, quint64) {
        if (!changed)
            changed = WriteAll(target, Notes);
    };
    const PrimesFileSaveResult saved = PrimesFileSave(Request(link), TableUpTo(100000), otherProgram);
    ASSERT_TRUE(changed);
    EXPECT_EQ(saved.outcome, PrimesFileSaveOutcome::ForeignLink);
    EXPECT_EQ(ReadAll(target), Notes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              QStringList({QStringLiteral("cible.txt"), QStringLiteral("lien.txt")}));
}

// An ordinary user's new user namespace maps nobody to anybody until told: the user becomes its
// root, owner of the tmpfs it mounts there.
bool BecomeRootOfTheNewUserNamespace(uid_t uid, gid_t gid)
{
    const auto write = [](const char* path, const QByteArray& text) {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(text) == text.size();
    };
    return write("/proc/self/setgroups", "deny") &&
           write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") &&
           write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
}

// A real full disk: a small tmpfs of its own, in a mount namespace of a child process, whose
// last free inodes another program takes while the save writes. Neither a link nor a copy of the
// longer file can then be made: nothing is replaced, and the cause is said.
TEST(PrimesFileReplace, NothingIsReplacedWhenNoCopyCanBeKept)
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("disque"));
    ASSERT_TRUE(QDir().mkdir(mountPoint));
    const QByteArray longer = OwnFile(10000);
    const QByteArray outcome = InChild([&]() -> QByteArray {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        const bool root = uid == 0;
        if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "skip: no mount namespace";
        if (!root && !BecomeRootOfTheNewUserNamespace(uid, gid))
            return "skip: no user namespace of its own";
        // The mount stays in this namespace: nothing of it reaches the rest of the system.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=8m,nr_inodes=64") !=
                0)
            return "skip: tmpfs cannot be mounted";
        const QString path = mountPoint + QStringLiteral("/premiers.txt");
        if (!WriteAll(path, longer))
            return "old file not written";
        bool full = false;
        const PrimesFileProgress fillingTheDisk = [&](quint64, quint64) {
            for (int n = 0; !full; ++n)
                full = !WriteAll(mountPoint + QStringLiteral("/autre-") + QString::number(n), "x");
        };
        const PrimesFileSaveResult saved = PrimesFileSave(Request(path), TableUpTo(1000), fillingTheDisk);
        QByteArray seen = full ? "full " : "not full ";
        seen += saved.outcome == PrimesFileSaveOutcome::OldNotKept ? "not kept " : "other outcome ";
        seen += saved.oldCount == 1229 && saved.newCount == 168 ? "counts " : "wrong counts ";
        seen += ReadAll(path) == longer ? "intact " : "changed ";
        seen += saved.cause.toUtf8() + ' ';
        const QStringList names =
            QDir(mountPoint).entryList({QStringLiteral("premiers*")}, QDir::Files | QDir::Hidden);
        seen += names.join(u'|').toUtf8();
        ::umount(QFile::encodeName(mountPoint).constData());
        return seen;
    });
    if (outcome.startsWith("skip: "))
        GTEST_SKIP() << outcome.mid(6).toStdString();
    EXPECT_EQ(outcome, "full not kept counts intact le disque est plein premiers.txt");
}

} // namespace
