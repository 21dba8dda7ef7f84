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

namespace {

bool WriteLock(const QString& path, const QByteArray& content, QFileDevice::Permissions mode, int ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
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
        LockMessageRow{"UnreadableSaysHowToRemoveIt",
                       PrimesFileLock::Result::Unreadable,
                       {},
                       [](const QString& p, const QString& l) {
                           return Fill(Localisation::Txt_FichNbPremVerrouIllisible, {p, l});
                       }}),
    RowName());

} // namespace
