// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes survives a write that fails halfway (a full disk): the old file
// stays byte for byte, the failure is reported with its cause, and no temporary file is left.
// The failure is made without root by a child process with a small file size limit, where writes
// beyond it fail as on a full disk.
#include "ui_services/core/DurableFile.h"
#include "app/core/PrefsFile.h"
#include "app/core/PrefsWriter.h"
#include "primes/PrimesFileFixtures.h"
#include "primes/core/PrimesFile.h"
#include "support/InChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

struct WriterCase {
    const char* name;
    const char* fileName;
    // Writes the file in `folder`; true when the writer says it succeeded, `cause` else.
    std::function<bool(const QString& folder, QString& cause)> write;
};

QByteArray OldContent()
{
    return QByteArrayLiteral("contenu d'avant\r\n2\t3\t5\t7\t11\r\n");
}

// Runs `write` in a child whose files may not grow beyond `limit` bytes; returns what the child
// reported: its result and the cause it was given.
std::pair<bool, QString> WriteUnderSizeLimit(const WriterCase& row, const QString& folder, rlim_t limit)
{
    const QByteArray report = InChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        QString cause;
        const bool ok = row.write(folder, cause);
        return QByteArray(ok ? "1" : "0") + cause.toUtf8();
    });
    if (report.isEmpty())
        return {true, QStringLiteral("the child reported nothing")};
    return {report.startsWith('1'), QString::fromUtf8(report.mid(1))};
}

class DurableWriteTest : public ::testing::TestWithParam<WriterCase> {};

TEST_P(DurableWriteTest, FailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromUtf8(GetParam().fileName));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(OldContent());
    }
    const auto [ok, cause] = WriteUnderSizeLimit(GetParam(), dir.path(), 200);
    EXPECT_FALSE(ok) << "a write that could not finish is reported as failed";
    EXPECT_EQ(cause, QStringLiteral("le fichier dépasse la taille permise"));
    EXPECT_EQ(PrimesFileFixtures::ReadAll(path), OldContent());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary file is left behind";

    // Without the limit the same write replaces the file.
    QString unusedCause;
    EXPECT_TRUE(GetParam().write(dir.path(), unusedCause));
    EXPECT_NE(PrimesFileFixtures::ReadAll(path), OldContent());
}

// clang-format off
const WriterCase WriterCases[] = {
    {"PrimesFile", "premiers.txt", [](const QString& folder, QString& cause) {
         return PrimesFileWrite(QDir(folder).filePath(QStringLiteral("premiers.txt")),
                                PrimesFileFixtures::TableUpTo(1000), 10, {}, &cause);
     }},
    {"SettingsFile", "Marvolentix Prefs.txt", [](const QString& folder, QString& cause) {
         return PrefsSaveFile(folder, PrefsDefaults(QDateTime::currentDateTime()), &cause) ==
                PrefsSaveOutcome::Written;
     }},
    {"DurableFileItself", "texte.txt", [](const QString& folder, QString& cause) {
         DurableFile file(QDir(folder).filePath(QStringLiteral("texte.txt")));
         const bool ok = file.open() && file.write(QByteArray(300, 'x')) && file.commit();
         cause = file.errorText();
         return ok;
     }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Writers, DurableWriteTest, ::testing::ValuesIn(WriterCases), [](const auto& row) {
    return std::string(row.param.name);
});

TEST(DurableFileTest, LinkKeepsPointingToTheReplacedTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("cible.txt"));
    const QString link = dir.filePath(QStringLiteral("lien.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(QFile::link(target, link));
    DurableFile file(link);
    ASSERT_TRUE(file.open() && file.write("nouveau") && file.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(PrimesFileFixtures::ReadAll(target), QByteArray("nouveau"));
}

TEST(DurableFileTest, CancelledWriteLeavesNothing)
{
    QTemporaryDir dir;
    {
        DurableFile file(dir.filePath(QStringLiteral("jamais.txt")));
        ASSERT_TRUE(file.open() && file.write("début"));
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
