// SPDX-License-Identifier: GPL-3.0-or-later
// The primes file on disk: only regular files are read or replaced, a damaged file is kept
// before a repair, a file is replaced only as it was read, and keeps its owner and permissions.
#include "primes/core/PrimesFileAccess.h"
#include "messages/core/Localisation.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"

#include "PrimesFileFixtures.h"

#include "support/RowName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using PrimesFileFixtures::ReadAll;
using PrimesFileFixtures::TableUpTo;

// Opens for writing only, which makes QFile truncate what was there, so a second call on the same
// path replaces the content instead of adding to it. A short write counts as failure, and the file
// closes on return, before the caller looks at it again.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds what PrimesFileSave needs. `readStamp` is the state of the file as the caller last read
// it; `std::nullopt` says that no file was seen there, so a file found at the path counts as
// changed.
PrimesFileSaveRequest Request(const QString& path,
                              std::optional<PrimesFileStamp> readStamp,
                              KeepOldBeside keepOld = KeepOldBeside::WhenLosing)
{
    PrimesFileSaveRequest request;
    request.path = path;
    request.readStamp = readStamp;
    request.keepOld = keepOld;
    return request;
}

// The path as the bytes POSIX calls take. Callers use `constData()` within the same expression,
// because the pointer dies with this temporary array.
QByteArray Name(const QString& path)
{
    return QFile::encodeName(path);
}

// The type bits of the directory entry itself. `lstat` does not follow a link, so a link gives
// S_IFLNK whatever it leads to, and a save that put a regular file in the link's place would show.
// It gives 0 when nothing can be looked at, which lets callers use it as an existence test.
mode_t TypeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(Name(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The six primes up to 13, byte for byte as a save writes them: a header with the count, tabs
// between values, CRLF at line ends. Tests compare whole files with it, so changing a byte here
// breaks those on creation and repair as well as those that read it.
const QByteArray SoundFile = "Nombre de Nombres Premiers : 6\r\n2\t3\t5\t7\t11\t13\r\n";

// Things that are not a regular file, made in `dir` under the name "primes.txt". Each returns
// false when the system does not let the test make it.
struct NotRegularRow {
    const char* name;
    std::function<bool(const QString& dir, const QString& path)> make;
};

class NotRegularPath : public ::testing::TestWithParam<NotRegularRow> {};

// Takes one path through each entry point in turn: kind, replaceable, read, open, plain write and
// full save. Each must refuse it, and the entry must be of the same type afterwards. The device
// row needs privileges for `mknod`, so an ordinary user sees it skipped.
TEST_P(NotRegularPath, IsNeitherReadNorReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    if (!GetParam().make(dir.path(), path))
        GTEST_SKIP() << "cannot be made here";
    const mode_t before = TypeOf(path);

    EXPECT_EQ(PrimesFilePathKindOf(path), PrimesFilePathKind::NotRegular);
    EXPECT_FALSE(PrimesFileReplaceable(path));
    // A FIFO without a writer would block an ordinary open for ever.
    const PrimesFileReadResult read = PrimesFileRead(path);
    EXPECT_EQ(read.outcome, PrimesFileOutcome::NotRegularFile);
    // A refused read still hands back a usable table, the four primes that a new PrimeTable starts
    // with.
    EXPECT_EQ(read.table.toVector(), (std::vector<quint64>{2, 3, 5, 7}));
    QFile file;
    EXPECT_FALSE(OpenRegularFileForReading(file, path));

    EXPECT_FALSE(PrimesFileWrite(path, TableUpTo(100), 10));
    // The stamp comes from the refused read, so this is the request a program would make after
    // that read. The answer must name the real reason, NotRegular, and not ChangedOnDisk.
    const PrimesFileSaveResult saved = PrimesFileSave(Request(path, read.stamp), TableUpTo(100));
    EXPECT_EQ(saved.outcome, PrimesFileSaveOutcome::NotRegular);
    EXPECT_EQ(TypeOf(path), before);
    // Counts what is left in the folder, so that a temporary, lock or kept copy forgotten by the
    // refused save is noticed. QDir::System is needed because QDir leaves FIFOs, devices and
    // broken links out otherwise. LinkToFifo expects 2 entries, the link and its "fifo"; the other
    // rows expect 1.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
              TypeOf(dir.filePath(QStringLiteral("fifo"))) ? 2 : 1);
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(Name(path).constData(), 0600) == 0;
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    NotRegularPath,
    ::testing::Values(
        NotRegularRow{"Fifo", [](const QString&, const QString& path) { return MakeFifo(path); }},
        NotRegularRow{"CharacterDevice",
                      [](const QString&, const QString& path) {
                          // The same device as /dev/null, made here so that no real one is at risk.
                          return ::mknod(Name(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                      }},
        NotRegularRow{"Folder", [](const QString&, const QString& path) { return QDir().mkdir(path); }},
        NotRegularRow{"LinkToFifo",
                      [](const QString& dir, const QString& path) {
                          // The name "fifo" is also what the test looks for when it decides how
                          // many entries to expect, so the two must change together.
                          const QString fifo = dir + QStringLiteral("/fifo");
                          return MakeFifo(fifo) && QFile::link(fifo, path);
                      }},
        NotRegularRow{"LinkToNothing",
                      [](const QString& dir, const QString& path) {
                          // QFile::link does not ask that the target exists. Such a link counts as
                          // NotRegular rather than Missing, so a save does not create a file at
                          // the place it points to.
                          return QFile::link(dir + QStringLiteral("/nothing.txt"), path);
                      }}),
    RowName());

// The replacement must happen at the link's target. Were the new file moved over the link's own
// name, the link would be gone and the target would keep its old six primes, so both are checked:
// the link's type and the target's four primes up to 7.
TEST(PrimesFileAccess, LinkToARegularFileWritesItsTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    const QString link = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(WriteAll(target, SoundFile));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(PrimesFilePathKindOf(link), PrimesFilePathKind::Regular);
    EXPECT_TRUE(PrimesFileReplaceable(link));
    EXPECT_EQ(PrimesFileRead(link).outcome, PrimesFileOutcome::Table);
    ASSERT_TRUE(PrimesFileWrite(link, TableUpTo(7), 10));
    EXPECT_EQ(TypeOf(link), mode_t{S_IFLNK});
    EXPECT_EQ(ReadAll(target), QByteArray("Nombre de Nombres Premiers : 4\r\n2\t3\t5\t7\r\n"));
}

TEST(PrimesFileAccess, MissingFileIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    EXPECT_EQ(PrimesFilePathKindOf(path), PrimesFilePathKind::Missing);
    EXPECT_TRUE(PrimesFileReplaceable(path));
    // No stamp and no file agree with each other, so the save goes ahead. The primes up to 13 are
    // the six of SoundFile, which makes the comparison exact to the byte.
    const PrimesFileSaveResult saved = PrimesFileSave(Request(path, std::nullopt), TableUpTo(13));
    EXPECT_EQ(saved.outcome, PrimesFileSaveOutcome::Written);
    EXPECT_EQ(ReadAll(path), SoundFile);
}

// One look at a path tells what a save needs of it: its kind, whether it is a link, and for a
// regular file (a link's target) the stamp and the owner that the stat of the file gives.
struct LookRow {
    const char* name;
    // Makes "primes.txt" in `dir` (or not), and returns the path looked at.
    std::function<QString(const QString& dir)> make;
    // For a link, the kind of what it leads to; a link that leads nowhere is NotRegular.
    PrimesFilePathKind kind;
    // Whether the path itself is a link, whatever became of its target.
    bool link;
};

class PathLook : public ::testing::TestWithParam<LookRow> {};

// Compares the single look with the separate calls for kind and stamp, which must agree since
// nothing touches the path in between. A stamp is present exactly when the kind is Regular.
TEST_P(PathLook, TellsKindLinkStampAndOwnerAtOnce)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir.path());
    const PrimesFileLook look = PrimesFileLookAt(path);
    EXPECT_EQ(look.kind, GetParam().kind);
    EXPECT_EQ(look.kind, PrimesFilePathKindOf(path));
    EXPECT_EQ(look.link, GetParam().link);
    EXPECT_EQ(look.stamp, PrimesFileStampOf(path));
    EXPECT_EQ(look.stamp.has_value(), look.kind == PrimesFilePathKind::Regular);
    struct stat info {};
    // `stat` follows links, unlike the `lstat` of TypeOf, so for a link these are the owner, group
    // and mode of the target. The mode is compared whole, type bits included.
    if (look.kind == PrimesFilePathKind::Regular && ::stat(Name(path).constData(), &info) == 0) {
        EXPECT_EQ(look.owner, info.st_uid);
        EXPECT_EQ(look.group, info.st_gid);
        EXPECT_EQ(look.mode, info.st_mode);
    }
}

// Gives an empty path when the file cannot be written. The rows that look at this path directly
// expect Regular, and an empty path is NotRegular, so a failed setup fails the test instead of
// passing unseen.
QString Made(const QString& dir, const QByteArray& bytes)
{
    const QString path = dir + QStringLiteral("/primes.txt");
    return WriteAll(path, bytes) ? path : QString();
}

// The target may be missing, or be the link's own path: with "link.txt" as target the link leads
// to itself and following it can never end.
QString LinkedTo(const QString& dir, const QString& target)
{
    const QString link = dir + QStringLiteral("/link.txt");
    return QFile::link(target, link) ? link : QString();
}

// The rows separate three ways of finding nothing. A free name is Missing, and so is a name below
// a regular file, where no folder exists to hold it. Broken links, looping links and the empty
// path are NotRegular, because there a save has no plain place to create a file.
INSTANTIATE_TEST_SUITE_P(
    Paths,
    PathLook,
    ::testing::Values(
        LookRow{"RegularFile",
                [](const QString& dir) { return Made(dir, SoundFile); },
                PrimesFilePathKind::Regular,
                false},
        LookRow{"LinkToARegularFile",
                [](const QString& dir) { return LinkedTo(dir, Made(dir, SoundFile)); },
                PrimesFilePathKind::Regular,
                true},
        LookRow{"Nothing",
                [](const QString& dir) { return dir + QStringLiteral("/primes.txt"); },
                PrimesFilePathKind::Missing,
                false},
        LookRow{"UnderAFile",
                [](const QString& dir) { return Made(dir, SoundFile) + QStringLiteral("/primes.txt"); },
                PrimesFilePathKind::Missing,
                false},
        LookRow{"LinkToNothing",
                [](const QString& dir) { return LinkedTo(dir, dir + QStringLiteral("/nothing.txt")); },
                PrimesFilePathKind::NotRegular,
                true},
        LookRow{"LinkToItself",
                [](const QString& dir) { return LinkedTo(dir, dir + QStringLiteral("/link.txt")); },
                PrimesFilePathKind::NotRegular,
                true},
        LookRow{"Folder", [](const QString& dir) { return dir; }, PrimesFilePathKind::NotRegular, false},
        LookRow{
            "EmptyPath", [](const QString&) { return QString(); }, PrimesFilePathKind::NotRegular, false}),
    RowName());

TEST(PrimesFileAccess, FileInAReadOnlyFolderIsNotReplaceable)
{
    // Permission bits do not hold root back, so the expectations below would fail for it.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(WriteAll(path, SoundFile));
    // Takes the write right from the folder and leaves the file's own rights alone. A replacement
    // needs to create and rename entries in the folder, so a writable file is not enough; a new
    // name in it is refused for the same reason.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(PrimesFileReplaceable(path));
    EXPECT_FALSE(PrimesFileReplaceable(dir.filePath(QStringLiteral("new.txt"))));
    // Gives the write right back, without which QTemporaryDir could not delete the file when the
    // test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(PrimesFileAccess, DamagedFileIsKeptBesideBeforeItsRepair)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    // 15 is not a prime, so reading stops there with an error and keeps 2 to 13. Saving that table
    // gives SoundFile, which is how the repair is checked.
    const QByteArray damaged = "2\t3\t5\t7\t11\t13\t15\t17\r\n";
    // The second round damages the repaired file again. Its copy must get a numbered name,
    // "endommagé 2", and not overwrite the copy kept by the first round.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(WriteAll(path, damaged));
        const PrimesFileReadResult read = PrimesFileRead(path);
        ASSERT_EQ(read.outcome, PrimesFileOutcome::ReadError);
        const PrimesFileSaveResult saved =
            PrimesFileSave(Request(path, read.stamp, KeepOldBeside::AlwaysAsDamaged), read.table);
        EXPECT_EQ(saved.outcome, PrimesFileSaveOutcome::Written);
        const QString expected = round == 1 ? QStringLiteral("primes (endommagé).txt")
                                            : QStringLiteral("primes (endommagé 2).txt");
        EXPECT_EQ(saved.keptPath, dir.filePath(expected));
        EXPECT_EQ(ReadAll(saved.keptPath), damaged);
        EXPECT_EQ(ReadAll(path), SoundFile);
    }
}

TEST(PrimesFileAccess, FileChangedSinceItWasReadIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(WriteAll(path, SoundFile));
    const PrimesFileReadResult read = PrimesFileRead(path);
    ASSERT_TRUE(read.stamp.has_value());
    // Another program writes a longer table meanwhile.
    const QByteArray other = "Nombre de Nombres Premiers : 7\r\n2\t3\t5\t7\t11\t13\t17\r\n";
    ASSERT_TRUE(WriteAll(path, other));
    // The table offered has the 25 primes up to 100, more than the 7 now on disk. The refusal
    // therefore rests on the stamp and not on the loss of primes.
    const PrimesFileSaveResult saved = PrimesFileSave(Request(path, read.stamp), TableUpTo(100));
    EXPECT_EQ(saved.outcome, PrimesFileSaveOutcome::ChangedOnDisk);
    EXPECT_EQ(ReadAll(path), other);

    // A file that appears where there was none is someone else's too.
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    ASSERT_TRUE(WriteAll(fresh, other));
    EXPECT_EQ(PrimesFileSave(Request(fresh, std::nullopt), TableUpTo(100)).outcome,
              PrimesFileSaveOutcome::ChangedOnDisk);
    EXPECT_EQ(ReadAll(fresh), other);
}

TEST(PrimesFileAccess, SecondLockIsRefusedUntilTheFirstIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    // Held by pointer so that `reset()` below can end the first lock while the second object lives
    // on. The lock is taken before primes.txt exists: it does not need the file.
    auto first = std::make_unique<PrimesFileLock>(path);
    ASSERT_EQ(first->Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::Locked);
    EXPECT_EQ(first->LockPath(), dir.filePath(QStringLiteral("primes.txt.lock")));
    // The same file reached through a link shares the lock.
    ASSERT_TRUE(WriteAll(path, SoundFile));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    // The lock path must come from the link's target, primes.txt.lock. Were it link.txt.lock, two
    // programs could hold the same file at once. Both objects live in one process, so the lock
    // also keeps out a second holder with the same process id.
    PrimesFileLock second(link);
    EXPECT_EQ(second.Lock(std::chrono::milliseconds(50)), PrimesFileLock::Result::Busy);
    first.reset();
    // The object that was told Busy can be asked again, and with no waiting time it succeeds at
    // once since the first holder released the lock.
    EXPECT_EQ(second.Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::Locked);
}

TEST(PrimesFileAccess, ReplacementKeepsOwnerGroupAndPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(WriteAll(path, SoundFile));
    // Root can give the file ids other than its own, so a replacement that merely belonged to the
    // running process would be caught. An ordinary user may not, and uses its own ids, which makes
    // the owner check weaker there.
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 4242 : ::geteuid();
    const gid_t group = root ? 4343 : ::getegid();
    ASSERT_EQ(::chown(Name(path).constData(), owner, group), 0);
    // 0604 lets others read but not the group, a mode that the usual umasks do not give to a new
    // file. Finding it afterwards shows that it was carried over from the old file.
    ASSERT_EQ(::chmod(Name(path).constData(), 0604), 0);

    const PrimeTable table = TableUpTo(100);
    ASSERT_TRUE(PrimesFileWrite(path, table, 10));
    struct stat info {};
    ASSERT_EQ(::stat(Name(path).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    // The mask drops the file type and keeps the permission bits together with set-id and sticky,
    // so an extra bit would show too.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    EXPECT_EQ(PrimesFileRead(path).table.toVector(), table.toVector());
}

struct PerLineRow {
    const char* name;
    const char* text;
    // How many primes a line of the file is taken to hold.
    quint64 perLine;
};

class FilePerLine : public ::testing::TestWithParam<PerLineRow> {};

TEST_P(FilePerLine, IsReadFromTheFirstLine)
{
    EXPECT_EQ(PrimesFileReadBytes(QByteArrayView(GetParam().text)).perLine, GetParam().perLine);
}

// The first line of primes decides, after a header and blank lines are passed over: 5 primes, then
// 2, gives 5. A lone line is ambiguous, since it may just be unfilled: 6 primes on it give the
// usual 10, while 12 exceed ten and are kept as 12.
INSTANTIATE_TEST_SUITE_P(
    Files,
    FilePerLine,
    ::testing::Values(PerLineRow{"FivePerLine", "Nombre : 7\r\n2\t3\t5\t7\t11\r\n13\t17\r\n", 5},
                      PerLineRow{"OnePerLine", "2\r\n3\r\n5\r\n7\r\n", 1},
                      PerLineRow{"NoHeaderThreePerLine", "2\t3\t5\n7\t11\t13\n", 3},
                      PerLineRow{"BlankLineBetween", "Nombre : 6\r\n\r\n2\t3\t5\t7\r\n\r\n11\t13\r\n", 4},
                      PerLineRow{"OneShortLineMeansTheUsualTen", "Nombre : 6\r\n2\t3\t5\t7\t11\t13\r\n", 10},
                      PerLineRow{
                          "OneLongLineKeepsItsLength", "2\t3\t5\t7\t11\t13\t17\t19\t23\t29\t31\t37", 12}),
    RowName());

} // namespace

namespace {

// The name under which a file is kept beside before it is replaced.
struct KeptNameRow {
    std::string name;
    QString file;
    QString mark; // empty: the damaged mark
    QString kept;
};

class KeptBesideName : public ::testing::TestWithParam<KeptNameRow> {};

// The mark goes in brackets before the extension, and the leading dot of a hidden name does not
// count as the start of one: ".premiers" becomes ".premiers (endommagé)", still hidden. The
// expected names spell out the localised word, so they change with that text.
TEST_P(KeptBesideName, SaysWhyAndStaysHiddenWhenHidden)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().file);
    ASSERT_TRUE(WriteAll(path, "x"));
    const QString mark = GetParam().mark.isEmpty() ? Localisation::Txt_MotEndommage() : GetParam().mark;
    EXPECT_EQ(KeepBeside(path, mark), dir.filePath(GetParam().kept));
    EXPECT_EQ(ReadAll(dir.filePath(GetParam().kept)), QByteArray("x"));
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileAccess,
    KeptBesideName,
    ::testing::Values(
        KeptNameRow{"Extension", QStringLiteral("p.txt"), {}, QStringLiteral("p (endommagé).txt")},
        KeptNameRow{"Hidden", QStringLiteral(".premiers"), {}, QStringLiteral(".premiers (endommagé)")},
        KeptNameRow{
            "HiddenWithExtension", QStringLiteral(".p.txt"), {}, QStringLiteral(".p (endommagé).txt")},
        KeptNameRow{"NoExtension", QStringLiteral("premiers"), {}, QStringLiteral("premiers (endommagé)")},
        KeptNameRow{"ForeignContent",
                    QStringLiteral("p.txt"),
                    QStringLiteral("ancien"),
                    QStringLiteral("p (ancien).txt")}),
    RowName());

// Which lock left by another holder is taken over: only one whose holder is known to be gone.
struct LockRow {
    std::string name;
    // "PID" is replaced by a process id, "HOST" by this machine's name, "OTHERID" by a machine id
    // that is not this machine's
    QByteArray content;
    // True puts this test's own process id in place of PID, false one that cannot run.
    bool livePid;
    // How long ago the lock file was last modified, set by hand since the test cannot wait.
    int ageSeconds;
    PrimesFileLock::Result expected;
};

class StaleLock : public ::testing::TestWithParam<LockRow> {};

TEST_P(StaleLock, IsTakenOverOnlyWhenItsHolderIsGone)
{
    const LockRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    // A process id that runs (this one) or that cannot (beyond the system's largest).
    const QByteArray pid =
        row.livePid ? QByteArray::number(QCoreApplication::applicationPid()) : "2147483646";
    QByteArray content = row.content;
    content.replace("PID", pid).replace("HOST", QSysInfo::machineHostName().toUtf8());
    content.replace("APP", QCoreApplication::applicationName().toUtf8());
    if (content.contains("OTHERID")) {
        const QByteArray ours = QSysInfo::machineUniqueId();
        if (ours.isEmpty())
            GTEST_SKIP() << "this machine has no machine id";
        // An id as long as ours whose first character differs: if ours starts with '0' it is all
        // '1', otherwise all '0'. The lock can then be told from ours by the id's value but not by
        // its length.
        content.replace("OTHERID", QByteArray(ours.size(), ours.startsWith('0') ? '1' : '0'));
    }
    ASSERT_TRUE(WriteAll(lockPath, content));
    QFile lockFile(lockPath);
    // ReadWrite keeps the content just written, and QFile needs an open file to set its time. This
    // must come after the write, which would set the modification time to now.
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-row.ageSeconds),
                                     QFileDevice::FileModificationTime));
    lockFile.close();
    PrimesFileLock lock(path);
    // With no waiting time, a stale lock must be taken over on the first try.
    EXPECT_EQ(lock.Lock(std::chrono::milliseconds(0)), row.expected);
    if (row.expected == PrimesFileLock::Result::OtherHost) {
        // Two machines may share a name, and then the name alone would seem to point to this one.
        // The lock therefore reports both the holder's name and whether it equals ours.
        const bool ourName = row.content.contains("HOST");
        EXPECT_EQ(lock.HolderHost(),
                  ourName ? QSysInfo::machineHostName() : QStringLiteral("ailleurs.example"));
        EXPECT_EQ(lock.HolderHasOurName(), ourName);
    }
}

// Age decides only where the content names no holder: after 60 seconds the lock is taken, at 0 it
// is Busy. A live holder here keeps its lock even after 86400 seconds, a day, and a dead one loses
// it at once. For another machine the process id proves nothing, so one row has a live id and the
// other a dead one, both with OtherHost.
INSTANTIATE_TEST_SUITE_P(
    PrimesFileAccess,
    StaleLock,
    ::testing::Values(
        LockRow{"EmptyAndOld", "", false, 60, PrimesFileLock::Result::Locked},
        LockRow{"EmptyAndFresh", "", false, 0, PrimesFileLock::Result::Busy},
        LockRow{"GarbageAndOld", "\x01\x02", false, 60, PrimesFileLock::Result::Locked},
        LockRow{"LiveHolderHereHowOldEver", "PID\nAPP\nHOST\n", true, 86400, PrimesFileLock::Result::Busy},
        LockRow{"DeadHolderHere", "PID\nAPP\nHOST\n", false, 0, PrimesFileLock::Result::Locked},
        LockRow{"OtherMachine", "PID\nAPP\nailleurs.example\n", true, 60, PrimesFileLock::Result::OtherHost},
        LockRow{"OtherMachineOfTheSameName",
                "PID\nAPP\nHOST\nOTHERID\n",
                false,
                60,
                PrimesFileLock::Result::OtherHost}),
    RowName());

// Something else than a lock where the lock goes is never waited for as a live holder: the user
// must move it away.
TEST(PrimesFileAccess, FolderInTheLocksPlaceIsReportedAsNotALock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(QDir().mkdir(path + QStringLiteral(".lock")));
    PrimesFileLock lock(path);
    EXPECT_EQ(lock.Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::NotALock);
    // The folder must still be there: it is reported, not removed or replaced.
    EXPECT_TRUE(QFileInfo(path + QStringLiteral(".lock")).isDir());
}

// Taking the lock removes the temporaries that dead saves of this file left (kill -9 midway), and
// nothing else: a live process's, another file's, a name this program does not make.
TEST(PrimesFileAccess, TemporariesOfDeadSavesGoWhenTheLockIsTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("primes.txt"));
    ASSERT_TRUE(WriteAll(path, "2\t3\t5\t7\r\n"));
    // A temporary's name is the file's path, ".tmp-", the process id and a number. This id is
    // beyond those the system gives out, so its process counts as dead.
    const QString dead = path + QStringLiteral(".tmp-2147483646-0");
    // Each name breaks one condition for removal: the first two belong to running processes, the
    // third has a dead id but lacks the last number, the fourth has no id at all, and the fifth
    // has the full form but belongs to other.txt.
    const QStringList kept{path + QStringLiteral(".tmp-1-0"), // init runs
                           path + QStringLiteral(".tmp-") + QString::number(::getpid()) +
                               QStringLiteral("-3"),
                           path + QStringLiteral(".tmp-2147483646"),
                           path + QStringLiteral(".tmp-notes"),
                           dir.filePath(QStringLiteral("other.txt.tmp-2147483646-0"))};
    ASSERT_TRUE(WriteAll(dead, "2\t3"));
    for (const QString& name : kept)
        ASSERT_TRUE(WriteAll(name, "2\t3"));
    PrimesFileLock lock(path);
    // The cleaning is part of Lock itself, so its effect is checked right after, while the lock is
    // still held.
    ASSERT_EQ(lock.Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::Locked);
    EXPECT_FALSE(QFileInfo::exists(dead));
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
}

} // namespace
