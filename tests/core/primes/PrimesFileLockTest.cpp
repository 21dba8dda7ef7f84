// SPDX-License-Identifier: GPL-3.0-or-later
// Locks as an ordinary user meets them (another user's, unreadable, read-only), and the one text
// each lock state gives the window and the tool.
#include "primes/core/PrimesFileLock.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include "support/AsUnprivileged.h"
#include "support/RowName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteLock(const QString& path, const QByteArray& content, QFileDevice::Permissions mode, int ageSeconds)
{
    QFile file(path);
    // Flushed before its time is set: the close would otherwise write it, and date it now.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        return false;
    if (!file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                          QFileDevice::FileModificationTime))
        return false;
    file.close();
    return QFile::setPermissions(path, mode);
}

constexpr QFileDevice::Permissions Unreadable{};
constexpr QFileDevice::Permissions ReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// A folder where every user may make and remove files, as a shared folder is.
constexpr QFileDevice::Permissions Shared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;

struct OtherUsersLockRow {
    std::string name;
    // "DEAD" is replaced by a process id that cannot run, "HOST" by this machine's name.
    QByteArray content;
    QFileDevice::Permissions mode;
    int ageSeconds;
    PrimesFileLock::Result expected;
};

class OtherUsersLock : public ::testing::TestWithParam<OtherUsersLockRow> {};

// The lock is made by this test's user (root makes it another user's); it is taken as an
// ordinary user.
TEST_P(OtherUsersLock, IsTakenOverByItsSizeNeverByItsAgeAlone)
{
    const OtherUsersLockRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), Shared));
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    QByteArray content = row.content;
    content.replace("DEAD", "2147483646").replace("HOST", QSysInfo::machineHostName().toUtf8());
    ASSERT_TRUE(WriteLock(lockPath, content, row.mode, row.ageSeconds));
    const QByteArray seen = AsUnprivileged([&] {
        PrimesFileLock lock(path);
        return QByteArray::number(static_cast<int>(lock.Lock(std::chrono::milliseconds(0))));
    });
    EXPECT_EQ(seen, QByteArray::number(static_cast<int>(row.expected)));
    // A lock taken over was this run's own until it went; any other is left where it was.
    EXPECT_EQ(QFileInfo::exists(lockPath), row.expected != PrimesFileLock::Result::Locked);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileLock,
    OtherUsersLock,
    ::testing::Values(
        OtherUsersLockRow{"EmptyUnreadableAndOld", "", Unreadable, 600, PrimesFileLock::Result::Locked},
        OtherUsersLockRow{"EmptyReadOnlyAndOld", "", ReadOnly, 600, PrimesFileLock::Result::Locked},
        OtherUsersLockRow{"EmptyUnreadableAndFresh", "", Unreadable, 0, PrimesFileLock::Result::Busy},
        OtherUsersLockRow{"UnreadableWithContentHowOldEver",
                          "DEAD\nmarvolentix\nHOST\n",
                          Unreadable,
                          86400,
                          PrimesFileLock::Result::Unreadable}),
    RowName());

// A lock left by another user's process that no longer runs is stale like this user's own: taken
// over where the folder lets this user remove it, otherwise reported. Only root can leave one.
struct DeadHolderRow {
    std::string name;
    QFileDevice::Permissions folderMode;
    bool sticky;
    PrimesFileLock::Result expected;
};

class DeadHolderOfAnotherUser : public ::testing::TestWithParam<DeadHolderRow> {};

TEST_P(DeadHolderOfAnotherUser, IsTakenOverWhereTheFolderAllows)
{
    const DeadHolderRow& row = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a lock of another user";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), row.folderMode));
    if (row.sticky) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    }
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    ASSERT_TRUE(WriteLock(
        lockPath, "2147483646\nmarvolentix\n" + QSysInfo::machineHostName().toUtf8() + '\n', ReadOnly, 600));
    const QByteArray seen = AsUnprivileged([&] {
        PrimesFileLock lock(path);
        const PrimesFileLock::Result result = lock.Lock(std::chrono::milliseconds(0));
        return QByteArray::number(static_cast<int>(result)) + ' ' +
               PrimesFileLockMessage(result, lock, path).toUtf8();
    });
    const QString message =
        row.expected == PrimesFileLock::Result::Locked
            ? QString()
            : Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouAbandonne(), {path, lockPath});
    EXPECT_EQ(seen, QByteArray::number(static_cast<int>(row.expected)) + ' ' + message.toUtf8());
    EXPECT_EQ(QFileInfo::exists(lockPath), row.expected != PrimesFileLock::Result::Locked);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileLock,
    DeadHolderOfAnotherUser,
    ::testing::Values(DeadHolderRow{"SharedFolder", Shared, false, PrimesFileLock::Result::Locked},
                      DeadHolderRow{"StickyFolder", Shared, true, PrimesFileLock::Result::DeadHolder}),
    RowName());

// In a sticky folder (/tmp), another user's lock that no program of this user can remove: an old
// one that says nothing of its holder is abandoned, as a dead holder's; an unreadable one and a
// link are for their owner or the administrator to remove, and the message says so. Only root
// can leave them.
struct StickyRow {
    std::string name;
    QByteArray content; // "LINK": a symbolic link to nothing
    QFileDevice::Permissions mode;
    int ageSeconds;
    PrimesFileLock::Result expected;
    QString (*message)();
};

class LockOfAnotherUserInAStickyFolder : public ::testing::TestWithParam<StickyRow> {};

TEST_P(LockOfAnotherUserInAStickyFolder, SaysWhoMayRemoveIt)
{
    const StickyRow& row = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can leave a lock of another user";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QString absent = dir.filePath(QStringLiteral("absent"));
    if (row.content == "LINK") {
        ASSERT_EQ(::symlink(QFile::encodeName(absent).constData(), QFile::encodeName(lockPath).constData()),
                  0);
    } else {
        ASSERT_TRUE(WriteLock(lockPath, row.content, row.mode, row.ageSeconds));
    }
    const QByteArray seen = AsUnprivileged([&] {
        PrimesFileLock lock(path);
        const PrimesFileLock::Result result = lock.Lock(std::chrono::milliseconds(0));
        return QByteArray::number(static_cast<int>(result)) + ' ' +
               PrimesFileLockMessage(result, lock, path).toUtf8();
    });
    const QString message = row.content == "LINK"
                                ? Fncts::FillTemplate(row.message(), {path, lockPath, absent})
                                : Fncts::FillTemplate(row.message(), {path, lockPath});
    EXPECT_EQ(seen, QByteArray::number(static_cast<int>(row.expected)) + ' ' + message.toUtf8());
    EXPECT_TRUE(QFileInfo(lockPath).isSymLink() || QFileInfo::exists(lockPath));
}

INSTANTIATE_TEST_SUITE_P(PrimesFileLock,
                         LockOfAnotherUserInAStickyFolder,
                         ::testing::Values(StickyRow{"EmptyAndOld",
                                                     "",
                                                     ReadOnly,
                                                     3 * 86400,
                                                     PrimesFileLock::Result::DeadHolder,
                                                     Localisation::Txt_FichNbPremVerrouAbandonne},
                                           StickyRow{"GarbledAndOld",
                                                     "n'importe quoi\n",
                                                     ReadOnly,
                                                     3 * 86400,
                                                     PrimesFileLock::Result::DeadHolder,
                                                     Localisation::Txt_FichNbPremVerrouAbandonne},
                                           StickyRow{"EmptyAndFreshIsBeingMade",
                                                     "",
                                                     ReadOnly,
                                                     0,
                                                     PrimesFileLock::Result::Busy,
                                                     Localisation::Txt_FichNbPremOccupe},
                                           StickyRow{"Unreadable",
                                                     "2147483646\nmarvolentix\nailleurs\n",
                                                     Unreadable,
                                                     3 * 86400,
                                                     PrimesFileLock::Result::Unreadable,
                                                     Localisation::Txt_FichNbPremVerrouIllisibleAutrui},
                                           StickyRow{"Link",
                                                     "LINK",
                                                     {},
                                                     0,
                                                     PrimesFileLock::Result::Link,
                                                     Localisation::Txt_FichNbPremVerrouLienAutrui}),
                         RowName());

// Another program removes the lock while this run holds it, and another run may take it since:
// at the end this run removes only its own lock, and says nothing in the toolkit's words.
struct RemovedMeanwhileRow {
    std::string name;
    bool anotherRunTakesIt;
};

class LockRemovedMeanwhile : public ::testing::TestWithParam<RemovedMeanwhileRow> {};

QStringList ToolkitWarnings;

TEST_P(LockRemovedMeanwhile, IsNeverRemovedAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QByteArray otherRun =
        QByteArray::number(::getpid()) + "\nmarvolentix-cli\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    ToolkitWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { ToolkitWarnings << text; });
    {
        PrimesFileLock lock(path);
        ASSERT_EQ(lock.Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::Locked);
        ASSERT_TRUE(QFile::remove(lockPath));
        if (GetParam().anotherRunTakesIt) {
            ASSERT_TRUE(WriteLock(lockPath, otherRun, ReadOnly | QFileDevice::WriteOwner, 0));
        }
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ToolkitWarnings.isEmpty()) << ToolkitWarnings.join(u'\n').toStdString();
    EXPECT_EQ(QFileInfo::exists(lockPath), GetParam().anotherRunTakesIt);
    if (GetParam().anotherRunTakesIt) {
        QFile kept(lockPath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), otherRun);
    }
}

INSTANTIATE_TEST_SUITE_P(PrimesFileLock,
                         LockRemovedMeanwhile,
                         ::testing::Values(RemovedMeanwhileRow{"NothingInItsPlace", false},
                                           RemovedMeanwhileRow{"AnotherRunsLockInItsPlace", true}),
                         RowName());

// A symbolic link where the lock goes is never followed nor removed: what it names stays as it was,
// and the user is told what the link leads to.
struct LinkRow {
    std::string name;
    // Where the link leads, "DIR/" standing for the test's folder.
    QString target;
    // The file made there first, if any ("HOST": this machine's name).
    QByteArray targetContent;
    bool makeTarget;
};

class LinkAsLock : public ::testing::TestWithParam<LinkRow> {};

TEST_P(LinkAsLock, IsNeverFollowedAndIsNamed)
{
    const LinkRow& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), Shared));
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    const QString target = QString(row.target).replace(QStringLiteral("DIR/"), dir.path() + u'/');
    QByteArray content = row.targetContent;
    content.replace("HOST", QSysInfo::machineHostName().toUtf8());
    if (row.makeTarget) {
        ASSERT_TRUE(WriteLock(target, content, ReadOnly | QFileDevice::WriteOwner, 600));
    }
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(lockPath).constData()), 0);
    PrimesFileLock lock(path);
    const PrimesFileLock::Result result = lock.Lock(std::chrono::milliseconds(0));
    EXPECT_EQ(result, PrimesFileLock::Result::Link);
    EXPECT_EQ(PrimesFileLockMessage(result, lock, path),
              Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouLien(), {path, lockPath, target}));
    EXPECT_TRUE(QFileInfo(lockPath).isSymLink());
    if (row.makeTarget) {
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), content);
    }
    // The same as another user: no different path is taken where this one may not write.
    const QByteArray asUser = AsUnprivileged([&] {
        PrimesFileLock other(path);
        return QByteArray::number(static_cast<int>(other.Lock(std::chrono::milliseconds(0))));
    });
    EXPECT_EQ(asUser, QByteArray::number(static_cast<int>(PrimesFileLock::Result::Link)));
    EXPECT_TRUE(QFileInfo(lockPath).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileLock,
    LinkAsLock,
    ::testing::Values(LinkRow{"ToAFileOfTheUser", QStringLiteral("DIR/notes.txt"), "Mes notes\n", true},
                      LinkRow{"ToAnEmptyOldFile", QStringLiteral("DIR/vide.txt"), "", true},
                      LinkRow{"ToALockOfAGoneProcess",
                              QStringLiteral("DIR/autre.lock"),
                              "2147483646\nmarvolentix\nHOST\n",
                              true},
                      LinkRow{"ToDevNull", QStringLiteral("/dev/null"), {}, false},
                      LinkRow{"ToNothing", QStringLiteral("DIR/absent"), {}, false}),
    RowName());

// One text per lock state, for the window and the tool: the file, the lock, and what to do.
struct LockMessageRow {
    std::string name;
    PrimesFileLock::Result result;
    // The lock file's content ("HOST": this machine's name, "OTHERID": another machine id).
    QByteArray content;
    std::function<QString(const QString& path, const QString& lock)> expected;
};

class LockMessage : public ::testing::TestWithParam<LockMessageRow> {};

TEST_P(LockMessage, NamesTheFileTheLockAndTheHolder)
{
    const LockMessageRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.txt"));
    const QString lockPath = path + QStringLiteral(".lock");
    QByteArray content = row.content;
    content.replace("HOST", QSysInfo::machineHostName().toUtf8());
    if (content.contains("OTHERID")) {
        const QByteArray ours = QSysInfo::machineUniqueId();
        if (ours.isEmpty())
            GTEST_SKIP() << "this machine has no machine id";
        content.replace("OTHERID", QByteArray(ours.size(), ours.startsWith('0') ? '1' : '0'));
    }
    PrimesFileLock lock(path);
    if (!content.isEmpty()) {
        ASSERT_TRUE(WriteLock(lockPath, content, ReadOnly, 60));
        ASSERT_EQ(lock.Lock(std::chrono::milliseconds(0)), row.result);
    }
    EXPECT_EQ(PrimesFileLockMessage(row.result, lock, path), row.expected(path, lockPath));
}

QString Fill(QString (*entry)(), const QStringList& values)
{
    return Fncts::FillTemplate(entry(), values);
}

INSTANTIATE_TEST_SUITE_P(
    PrimesFileLock,
    LockMessage,
    ::testing::Values(
        LockMessageRow{"LockedSaysNothing",
                       PrimesFileLock::Result::Locked,
                       {},
                       [](const QString&, const QString&) { return QString(); }},
        LockMessageRow{"UnavailableSaysNothing",
                       PrimesFileLock::Result::Unavailable,
                       {},
                       [](const QString&, const QString&) { return QString(); }},
        LockMessageRow{"BusyNamesTheFileAndTheLock",
                       PrimesFileLock::Result::Busy,
                       {},
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremOccupe, {p, l});
                       }},
        LockMessageRow{"OtherMachineNamesIt",
                       PrimesFileLock::Result::OtherHost,
                       "4242\nmarvolentix\nailleurs.example\n",
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremVerrouAutreHote,
                                       {p, QStringLiteral("ailleurs.example"), l});
                       }},
        LockMessageRow{
            "OtherMachineOfOurNameIsAnotherMachine",
            PrimesFileLock::Result::OtherHost,
            "4242\nmarvolentix\nHOST\nOTHERID\n",
            [](const QString& p, const QString& l) {
                return Fill(Localisation::Txt_FichNbPremVerrouHomonyme, {p, QSysInfo::machineHostName(), l});
            }},
        LockMessageRow{"NotALockNamesWhatIsThere",
                       PrimesFileLock::Result::NotALock,
                       {},
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremVerrouPasFichier, {p, l});
                       }},
        LockMessageRow{"DeadHolderOfAnotherUserSaysWhoMayRemoveIt",
                       PrimesFileLock::Result::DeadHolder,
                       {},
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremVerrouAbandonne, {p, l});
                       }},
        LockMessageRow{"UnreadableSaysHowToRemoveIt",
                       PrimesFileLock::Result::Unreadable,
                       {},
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremVerrouIllisible, {p, l});
                       }}),
    RowName());

} // namespace
