// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsFile.h"
#include "app/core/PrefsFolder.h"

#include "core/app/PrefsTestSupport.h"
#include "core/words/PrintQString.h"
#include "support/AsUnprivileged.h"
#include "support/KilledWriter.h"
#include "support/RowName.h"
#include "ui_services/core/AbsPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

// A folder that every user may go through and read, and only its owner write.
constexpr QFileDevice::Permissions Passable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther;

// Opening with WriteOnly empties a file that is already there, so the bytes given are the whole
// content afterwards. The file is closed when the function returns, and a caller can read it or
// link to it straight away. The ASSERT macros need a function returning void, and a failure here
// leaves only this helper: the test that called it is marked as failed but goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, the same as an empty file. A test that has to
// tell the two apart checks for existence on its own.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// gtest builds a new fixture for each test, so each one starts with its own empty folder, which
// QTemporaryDir removes when the fixture is destroyed.
class PrefsFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString prefsPath() const { return dir.filePath(PrefsFileName.toString()); }
};

TEST_F(PrefsFileTest, NoFileIsAFirstRunWithDefaults)
{
    const PrefsLoadResult result = PrefsLoadFile(dir.path(), TestLaunch());
    // fileFound is what tells a first run from a file with nothing in it: the preferences are the
    // defaults in both cases, and neither is a parse error.
    EXPECT_FALSE(result.fileFound);
    EXPECT_FALSE(result.parsed.error.has_value());
    EXPECT_EQ(result.parsed.prefs, PrefsDefaults(TestLaunch()));
}

TEST_F(PrefsFileTest, EmptyFileIsReadWithDefaults)
{
    // The braces give an empty QByteArray: the file is created with no bytes in it.
    WriteFile(prefsPath(), {});
    const PrefsLoadResult result = PrefsLoadFile(dir.path(), TestLaunch());
    EXPECT_TRUE(result.fileFound);
    EXPECT_FALSE(result.parsed.error.has_value());
    EXPECT_EQ(result.parsed.prefs, PrefsDefaults(TestLaunch()));
}

// A settings file that is there but cannot be read is reported with its cause, in French; the
// defaults apply (the file is then never written over during the run).
struct UnusableRow {
    std::string name;
    // Puts something unusable in place of the settings file.
    std::function<bool(const QString& path)> make;
    // The exact French wording: the test compares it as a whole, so a change to the message in the
    // loader has to be made here too.
    QString cause;
};

class PrefsUnusableFile : public ::testing::TestWithParam<UnusableRow> {};

TEST_P(PrefsUnusableFile, IsReportedAndReadAsDefaults)
{
    QTemporaryDir dir;
    // QTemporaryDir makes its folder for the owner alone. Without wider permissions another user
    // would be stopped at the folder and would never get as far as the file under test.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), Passable));
    const QString path = dir.filePath(PrefsFileName.toString());
    ASSERT_TRUE(GetParam().make(path));
    // The load runs inside the callback and its three results come back as one byte string, which
    // is compared outside. For the Folder row that string is "found, ce n'est pas un fichier
    // ordinaire, defaults".
    const QByteArray seen = AsUnprivileged([&] {
        const PrefsLoadResult result = PrefsLoadFile(dir.path(), TestLaunch());
        return QByteArray(result.fileFound ? "found, " : "absent, ") + result.unusable.toUtf8() +
               (result.parsed.prefs == PrefsDefaults(TestLaunch()) ? ", defaults" : ", other values");
    });
    EXPECT_EQ(seen, "found, " + GetParam().cause.toUtf8() + ", defaults");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsUnusableFile,
    ::testing::Values(
        UnusableRow{"TooLarge", [](const QString& path) {
            // The key and separator take 12 bytes, so the file is 12 bytes over PrefsMaxFileBytes.
            // The line is otherwise a proper settings line: its size is the only reason to refuse
            // it.
            QFile file(path);
            return file.open(QIODevice::WriteOnly) &&
                   file.write("Monnaie :@: " + QByteArray(PrefsMaxFileBytes, 'x')) > 0;
        }, QStringLiteral("il est bien trop grand pour un fichier de réglages")},
        UnusableRow{"Folder", [](const QString& path) { return QDir().mkdir(path); },
                    QStringLiteral("ce n'est pas un fichier ordinaire")},
        UnusableRow{"BrokenLink", [](const QString& path) { return QFile::link(path + QStringLiteral(".absent"), path); },
                    QStringLiteral("ce n'est pas un fichier ordinaire")},
        UnusableRow{"LinkToADevice", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); },
                    QStringLiteral("ce n'est pas un fichier ordinaire")},
        UnusableRow{"Unreadable", [](const QString& path) {
            // The permissions are cut down to owner write only after the content is in, so nobody
            // has the read right, the owner included. Root would read the file all the same, which
            // is why the load runs under AsUnprivileged. The content is a valid line, so the
            // refused access is the only cause to report.
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write("Monnaie :@: x") > 0 &&
                   file.setPermissions(QFileDevice::WriteOwner);
        }, QStringLiteral("l'accès est refusé")}),
    RowName());
// clang-format on

TEST_F(PrefsFileTest, SavedFileIsTheWritersTextAndReadsBack)
{
    // A file is already in place, so this test covers replacing one and not only creating one.
    WriteFile(prefsPath(), "ancien contenu plus long que le nouveau, bien plus long encore ......");
    Prefs prefs = PrefsDefaults(TestLaunch());
    // A letter outside ASCII shows that the text is written and read back as UTF-8.
    prefs.words.monnaie = QStringLiteral("écu");
    ASSERT_EQ(PrefsSaveFile(dir.path(), prefs), PrefsSaveOutcome::Written);
    EXPECT_EQ(ReadFile(prefsPath()), PrefsText(prefs).toUtf8());
    EXPECT_EQ(PrefsLoadFile(dir.path(), TestLaunch()).parsed.prefs.words.monnaie, QStringLiteral("écu"));
    // Hidden files are listed too, or a temporary whose name starts with a dot would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{PrefsFileName.toString()})
        << "no temporary file is left behind";
}

// Saving does not create the folder: the caller gets NoFolder, an outcome apart from Failed, and
// the disk stays as it was.
TEST_F(PrefsFileTest, MissingFolderWritesNothing)
{
    EXPECT_EQ(PrefsSaveFile(dir.filePath(QStringLiteral("absent")), PrefsDefaults(TestLaunch())),
              PrefsSaveOutcome::NoFolder);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent"))));
}

TEST_F(PrefsFileTest, UnwritableTargetFailsAndKeepsNothingHalfWritten)
{
    // A folder where the file should be: the write cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(PrefsFileName.toString()));
    // The folder that holds the settings is there, so the outcome is Failed and not NoFolder.
    EXPECT_EQ(PrefsSaveFile(dir.path(), PrefsDefaults(TestLaunch())), PrefsSaveOutcome::Failed);
    EXPECT_TRUE(QFileInfo(prefsPath()).isDir());
}

// A primes file that is gone for now (an unplugged volume) keeps its place in the settings.
TEST_F(PrefsFileTest, PrimesFileGoneStaysWritten)
{
    const QString file = dir.filePath(QStringLiteral("premiers é.txt"));
    WriteFile(file, "x");
    // The stored form has backslashes between its parts, and GetFitemAbsPath and AbsPathDisplay
    // turn it back into the ordinary path.
    const QString value = PrefsFichierValue(file);
    EXPECT_TRUE(value.endsWith(QStringLiteral("\\premiers é.txt")));
    EXPECT_EQ(GetFitemAbsPath(value, true), file);
    ASSERT_TRUE(QFile::remove(file));
    // The value must not depend on the file being there: a save made while the volume is away
    // would otherwise lose the user's choice.
    EXPECT_EQ(PrefsFichierValue(file), value);
    EXPECT_EQ(AbsPathDisplay(value), file);
    // No file chosen stays an empty value and does not become the path of some folder.
    EXPECT_EQ(PrefsFichierValue(QString()), QString());
}

// Through a symbolic link the writer replaces only a settings file (a folder of dotfiles), and
// leaves any other file as it was, the link included: checked when writing, as a link may be put
// in place after the start.
struct LinkRow {
    std::string name;
    // What the link's target holds; none for a link that leads nowhere.
    std::optional<QByteArray> target;
    // Written means that the target now holds the new text; with ForeignLink the target must be
    // exactly as it was.
    PrefsSaveOutcome outcome;
};

// gtest finds this function by the type of its argument and prints the row's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const LinkRow& row, std::ostream* os)
{
    *os << row.name;
}

class PrefsWriteThroughLink : public ::testing::TestWithParam<LinkRow> {};

TEST_P(PrefsWriteThroughLink, WritesOnlyASettingsFile)
{
    QTemporaryDir dir;
    // The link and its target sit in different folders, so the files beside the target can be
    // counted without the link among them.
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString target = dir.filePath(QStringLiteral("dotfiles/Marvolentix Prefs.txt"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    // An empty QByteArray still counts as a value here: ToAnEmptyFile creates a file of zero
    // bytes, while the Broken row has no value and creates nothing.
    if (GetParam().target)
        WriteFile(target, *GetParam().target);
    const QString link = QDir(data).filePath(PrefsFileName.toString());
    ASSERT_TRUE(QFile::link(target, link));
    Prefs prefs = PrefsDefaults(TestLaunch());
    prefs.words.monnaie = QStringLiteral("écu");

    EXPECT_EQ(PrefsSaveFile(data, prefs), GetParam().outcome);
    // A writer that renamed its new file onto the link's own path would put an ordinary file there
    // and cut the user's link. The link has to survive whatever the outcome.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (GetParam().outcome == PrefsSaveOutcome::Written) {
        EXPECT_EQ(ReadFile(target), PrefsText(prefs).toUtf8());
    } else if (GetParam().target) {
        EXPECT_EQ(ReadFile(target), *GetParam().target);
    } else {
        // A link that leads nowhere is not a way to create a file: the missing target must still
        // be missing.
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // The condition covers both tests joined by the or. One file is expected when the target was
    // there before or has been written, and none for the Broken row; a temporary left beside the
    // target would make the count too high.
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(),
              GetParam().target || GetParam().outcome == PrefsSaveOutcome::Written ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsWriteThroughLink,
    ::testing::Values(
        LinkRow{"ToSettingsInDotfiles", "Monnaie :@: euro\r\nCentime :@: cent\r\n", PrefsSaveOutcome::Written},
        LinkRow{"ToHandEditedSettings", "\nMonnaie :@: euro\n\n  \nBase Org :@: 99\n", PrefsSaveOutcome::Written},
        LinkRow{"ToAnEmptyFile", QByteArray(), PrefsSaveOutcome::Written},
        LinkRow{"ToNotes", "Mes notes importantes\n", PrefsSaveOutcome::ForeignLink},
        LinkRow{"ToSettingsWithANoteAdded", "Monnaie :@: euro\r\nà ne pas perdre\r\n", PrefsSaveOutcome::ForeignLink},
        LinkRow{"ToALargeFileOfSettingsLines",
                QByteArray("Monnaie :@: ") + QByteArray(PrefsMaxFileBytes, 'x'), PrefsSaveOutcome::ForeignLink},
        LinkRow{"Broken", std::nullopt, PrefsSaveOutcome::ForeignLink}),
    RowName());
// clang-format on

// The start reads nothing of a linked file that is not a settings file, and names it.
TEST_F(PrefsFileTest, LinkToAnotherFileIsNotRead)
{
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    // The first line is a valid setting on purpose. As the second is not, the whole file is
    // refused, and "livre" must not reach the preferences.
    WriteFile(notes, "Monnaie :@: livre\nMes notes importantes\n");
    ASSERT_TRUE(QFile::link(notes, prefsPath()));
    const PrefsLoadResult result = PrefsLoadFile(dir.path(), TestLaunch());
    EXPECT_TRUE(result.fileFound);
    EXPECT_EQ(result.foreignTarget, notes);
    // A link to a foreign file is reported through foreignTarget alone; unusable is kept for files
    // that cannot be read.
    EXPECT_TRUE(result.unusable.isEmpty());
    EXPECT_EQ(result.parsed.prefs, PrefsDefaults(TestLaunch()));
}

// A settings write that a kill -9 ended left its temporary; the next start removes it, beside the
// file or beside the file a link leads to, and leaves a live writer's and the settings themselves.
class PrefsDeadTemporaries : public ::testing::TestWithParam<bool> {};

TEST_P(PrefsDeadTemporaries, GoAtTheNextStart)
{
    const bool throughLink = GetParam();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString dotfiles = dir.filePath(QStringLiteral("dotfiles"));
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(dotfiles));
    const QString path = QDir(data).filePath(PrefsFileName.toString());
    // path is where the program looks for its settings, and file is where the bytes really are.
    // They differ only in the run through a link.
    const QString file = throughLink ? QDir(dotfiles).filePath(PrefsFileName.toString()) : path;
    const QByteArray settings = PrefsText(PrefsDefaults(TestLaunch())).toUtf8();
    WriteFile(file, settings);
    if (throughLink) {
        ASSERT_TRUE(QFile::link(file, path));
    }
    // The writer is handed the first 40 bytes of the settings, and the path of the temporary it
    // leaves comes back. An empty path would mean that there is nothing to test.
    const QString dead = KillWriterMidway(path, settings.left(40));
    ASSERT_FALSE(dead.isEmpty());
    // Even when the save goes through a link, the temporary belongs beside the real file: a rename
    // replaces a file in one step only within one file system.
    ASSERT_EQ(QFileInfo(dead).absolutePath(), QFileInfo(file).absolutePath());
    // The name carries the process id of the test's parent, a process that is running and is not
    // the test itself. The temporary must therefore be taken for one still being written.
    const QString live = file + QStringLiteral(".tmp-") + QString::number(::getppid()) + QStringLiteral("-0");
    WriteFile(live, "Monnaie :@: ");

    // Only the folder with the link is passed, so in the linked run the clean-up has to follow the
    // link to find the dead temporary.
    PrefsRemoveDeadTemporaries(data);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_EQ(ReadFile(path), settings);
}

// gtest takes only letters, digits and underscores in these names, and no name twice, so the two
// values are spelled out.
INSTANTIATE_TEST_SUITE_P(Prefs, PrefsDeadTemporaries, ::testing::Values(false, true), [](const auto& row) {
    return row.param ? "ThroughALink" : "BesideTheFile";
});

class PrefsFolderTest : public ::testing::Test {
  protected:
    // This has to stay the first member: the three paths below are initialised from it, in the
    // order of declaration.
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QString config = dir.filePath(QStringLiteral("config"));
    // SetUp does not create this folder, so each test decides what is there before the call.
    QString expected = dir.filePath(QStringLiteral("data/fr.Pelisk.Marvolentix Datas"));
    // The ASSERT macros cannot be used in a constructor, which returns nothing; when one fails
    // here, gtest skips the test's body.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QDir().mkpath(config));
    }
};

TEST_F(PrefsFolderTest, CreatesTheDataFolder)
{
    // The result is an optional, and comparing it with a path also fails when it holds nothing.
    EXPECT_EQ(DefDossAppDataPref(data, config), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

TEST_F(PrefsFolderTest, CreatesAMissingPerUserDataFolder)
{
    // Two levels are missing here, fresh and share, so making only the last folder would not be
    // enough.
    const QString fresh = dir.filePath(QStringLiteral("fresh/share"));
    EXPECT_EQ(DefDossAppDataPref(fresh, config), fresh + QStringLiteral("/fr.Pelisk.Marvolentix Datas"));
}

TEST_F(PrefsFolderTest, MovesTheOldFolderWithItsSettings)
{
    ASSERT_TRUE(QDir(config).mkdir(QStringLiteral("Marvolentix")));
    // Row 3 is not the default, so the last check cannot pass on a new folder without settings:
    // the file must have moved along.
    WriteFile(config + QStringLiteral("/Marvolentix/Marvolentix Prefs.txt"), "Base Org :@: 3\r\n");
    ASSERT_EQ(DefDossAppDataPref(data, config), expected);
    EXPECT_FALSE(QFileInfo::exists(config + QStringLiteral("/Marvolentix")));
    EXPECT_EQ(PrefsLoadFile(expected, TestLaunch()).parsed.prefs.bases.baseOrgRow, 3);
}

TEST_F(PrefsFolderTest, ExistingDataFolderWinsOverTheOldOne)
{
    ASSERT_TRUE(QDir(config).mkdir(QStringLiteral("Marvolentix")));
    ASSERT_TRUE(QDir().mkpath(expected));
    WriteFile(expected + QStringLiteral("/Marvolentix Prefs.txt"), "Base Org :@: 5\r\n");
    ASSERT_EQ(DefDossAppDataPref(data, config), expected);
    // The old folder is neither merged nor deleted when the new one is already there.
    EXPECT_TRUE(QFileInfo::exists(config + QStringLiteral("/Marvolentix")));
    EXPECT_EQ(PrefsLoadFile(expected, TestLaunch()).parsed.prefs.bases.baseOrgRow, 5);
}

TEST_F(PrefsFolderTest, OldItemThatIsAFileIsLeftAlone)
{
    // Only a folder counts as the old one. A plain file of that name stays where it is, and a new
    // data folder is made.
    WriteFile(config + QStringLiteral("/Marvolentix"), "pas un dossier");
    ASSERT_EQ(DefDossAppDataPref(data, config), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_TRUE(QFileInfo(config + QStringLiteral("/Marvolentix")).isFile());
}

TEST_F(PrefsFolderTest, DataFolderThatIsAFileIsUnusable)
{
    WriteFile(expected, "pas un dossier");
    // The third argument, which receives the cause, may be left out; the failure itself shows as
    // an optional without a value.
    EXPECT_FALSE(DefDossAppDataPref(data, config).has_value());
}

TEST_F(PrefsFolderTest, PerUserDataPathThatIsAFileIsUnusable)
{
    const QString file = dir.filePath(QStringLiteral("fichier"));
    WriteFile(file, "x");
    EXPECT_FALSE(DefDossAppDataPref(file, config).has_value());
    // An empty path is refused as well and is not taken for the current folder.
    EXPECT_FALSE(DefDossAppDataPref(QString(), config).has_value());
}

TEST_F(PrefsFolderTest, ReadOnlyParentIsReportedWithItsCause)
{
    // Reading and entering stay allowed, so the only thing that can fail is creating a folder
    // inside.
    const auto readOnly = Passable & ~QFileDevice::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), Passable));
    ASSERT_TRUE(QFile::setPermissions(data, readOnly));
    const QByteArray seen = AsUnprivileged([&] {
        // Filled in on failure: path names the folder that could not be made, not its read-only
        // parent, and cause holds the French text.
        DataFolderProblem problem;
        const bool made = DefDossAppDataPref(data, config, &problem).has_value();
        return made ? QByteArray("made") : (problem.path + QStringLiteral(" : ") + problem.cause).toUtf8();
    });
    EXPECT_EQ(seen, (expected + QStringLiteral(" : l'accès est refusé")).toUtf8());
    // Entries cannot be removed from a folder without the write right, so it is given back before
    // QTemporaryDir clears the tree. The check above is an EXPECT, so this line runs even when
    // that check fails.
    QFile::setPermissions(data, Passable);
}

} // namespace
