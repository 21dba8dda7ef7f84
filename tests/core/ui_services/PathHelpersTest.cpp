// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/PathHelpers.h"
#include "ui_services/core/AbsPath.h"

#include "core/words/PrintQString.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the helpers that turn a file path into a stored text and back. AbsPath_f writes a volume
// name and the folders below it, separated by backslashes; GetFitemAbsPath finds the volume again
// and rebuilds the system path, or gives an empty string. Many tests pass their own volume list,
// with temporary folders as volume roots, so the expected text does not depend on the machine;
// others use the volumes really mounted. The rest covers extensions, links, usability checks and
// the application's folder.
struct ExtensionRow {
    std::string name;
    QString item;
    QString expected;
};

class ExtensionTable : public ::testing::TestWithParam<ExtensionRow> {};

TEST_P(ExtensionTable, IsTheLastDotAndAfter)
{
    EXPECT_EQ(Extension_f(GetParam().item), GetParam().expected);
}

// The dot is searched in the last path component, so "/d.x/liste" has no extension. A dot that
// opens the name does not count, as in ".profile", while ".notes.txt" still gives ".txt". A final
// dot is an extension by itself.
INSTANTIATE_TEST_SUITE_P(Paths,
                         ExtensionTable,
                         ::testing::Values(ExtensionRow{"Simple", "/d/liste.txt", ".txt"},
                                           ExtensionRow{"TwoDots", "/d/a.b.txt", ".txt"},
                                           ExtensionRow{"NoDot", "/d/liste", ""},
                                           ExtensionRow{"HiddenName", "/d/.profile", ""},
                                           ExtensionRow{"HiddenNameWithExtension", "/d/.notes.txt", ".txt"},
                                           ExtensionRow{"TrailingDot", "/d/liste.", "."},
                                           ExtensionRow{"DotInFolderOnly", "/d.x/liste", ""}),
                         RowName());

bool MakeFile(const QString& path)
{
    QFile file(path);
    // The text is five bytes long, and a short write counts as failure. The file is flushed and
    // closed when the local object goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write("2\t3\r\n") == 5;
}

// Names this system allows and the path string must carry back to the same file.
struct NameRow {
    std::string name;
    QString relative; // below the temporary folder; folders on the way are made
};

class AbsPathRoundTrip : public ::testing::TestWithParam<NameRow> {
  protected:
    QTemporaryDir dir;
};

TEST_P(AbsPathRoundTrip, GivesBackTheSameFile)
{
    const QString file = dir.path() + u'/' + GetParam().relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(MakeFile(file));

    const QString stored = AbsPath_f(file, true);
    ASSERT_FALSE(stored.isEmpty());
    // A name may hold a line break, but its stored form may not, so it fits on one line of text.
    EXPECT_FALSE(stored.contains(u'\n'));
    EXPECT_EQ(GetFitemAbsPath(stored, true), file) << stored.toStdString();
    EXPECT_EQ(GetFitemAbsPath(stored + u'\\', true), file) << "a trailing separator is dropped";

    // The folder, marked, leads back to the folder.
    const QString folder = QFileInfo(file).path();
    // With true as second argument a folder gets a closing backslash, which sets it apart from a
    // file; the reader takes the mark off again.
    const QString storedFolder = AbsPath_f(folder, true);
    EXPECT_TRUE(storedFolder.endsWith(u'\\'));
    EXPECT_EQ(GetFitemAbsPath(storedFolder, true), folder);
}

// The backslash separates parts in the stored form, so one inside a name must be escaped or it
// would split the name in two. The percent sign must be escaped as well: a file really named
// "%5C%41.txt" would otherwise come back with a backslash and an A. "fichier\" ends in a backslash
// of its own, which must not be confused with the folder mark.
INSTANTIATE_TEST_SUITE_P(Paths,
                         AbsPathRoundTrip,
                         ::testing::Values(NameRow{"Plain", "liste.txt"},
                                           NameRow{"Blanks", "mes premiers/liste des premiers .txt"},
                                           NameRow{"Accents", "Élodie/été à Noël ¢.txt"},
                                           NameRow{"LeadingDots", ".cache/..liste"},
                                           NameRow{"BackslashInName", "a\\b/c\\.txt"},
                                           NameRow{"TrailingBackslash", "dossier\\/fichier\\"},
                                           NameRow{"PercentAndEscapeLookalike", "100%/%5C%41.txt"},
                                           NameRow{"LineBreakAndTab", "ligne\nsuite/\ttab\r.txt"},
                                           NameRow{"SeparatorLookalike", "a :@: b/x"}),
                         RowName());

class PathHelpersTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const QString& relative) const { return dir.filePath(relative); }
};

TEST_F(PathHelpersTest, StoredFormOnAVolumeOfItsOwn)
{
    // The temporary folder plays the root of a volume, so the stored text begins with "Disque" and
    // holds nothing of the real path above it.
    const QList<Volume> volumes{{QStringLiteral("Disque"), dir.path()}};
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Docs")));
    ASSERT_TRUE(MakeFile(path(QStringLiteral("Docs/liste.txt"))));
    ASSERT_TRUE(MakeFile(path(QStringLiteral("Docs/a\\b%.txt"))));
    EXPECT_EQ(AbsPath_f(path(QStringLiteral("Docs/liste.txt")), true, volumes),
              QStringLiteral("Disque\\Docs\\liste.txt"));
    EXPECT_EQ(AbsPath_f(path(QStringLiteral("Docs")), true, volumes), QStringLiteral("Disque\\Docs\\"));
    EXPECT_EQ(AbsPath_f(path(QStringLiteral("Docs")), false, volumes), QStringLiteral("Disque\\Docs"));
    // A backslash becomes %5C and a percent sign %25, so the single name "a\b%.txt" remains one
    // part.
    EXPECT_EQ(AbsPath_f(path(QStringLiteral("Docs/a\\b%.txt")), true, volumes),
              QStringLiteral("Disque\\Docs\\a%5Cb%25.txt"));
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("DISQUE\\Docs\\liste.txt"), true, volumes),
              path(QStringLiteral("Docs/liste.txt")))
        << "volume names match in any letter case";
    // A volume name with nothing after it stands for the volume's root, returned without a
    // trailing slash.
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Disque\\"), true, volumes), dir.path());
    EXPECT_EQ(AbsPath_f(QStringLiteral("/ailleurs/x"), true, volumes), QString()) << "on no volume";
}

TEST_F(PathHelpersTest, DeletedFileGivesAReferenceToTheMissingFile)
{
    const QString file = path(QStringLiteral("liste.txt"));
    ASSERT_TRUE(MakeFile(file));
    const QString stored = AbsPath_f(file, true);
    ASSERT_TRUE(QFile::remove(file));
    // The last component may be missing as long as its folder is there; whether the file exists is
    // a separate question, put to PasNil_Existe_Alias.
    EXPECT_EQ(GetFitemAbsPath(stored, true), file);
    EXPECT_FALSE(PasNil_Existe_Alias(GetFitemAbsPath(stored, true), false));
}

TEST_F(PathHelpersTest, MissingFolderGivesNone)
{
    // The stored text is cut before its last backslash and given a folder that does not exist.
    // Unlike a missing file, a missing folder on the way gives an empty result.
    const QString stored = AbsPath_f(path(QStringLiteral("liste.txt")), true);
    EXPECT_EQ(
        GetFitemAbsPath(stored.left(stored.lastIndexOf(u'\\')) + QStringLiteral("\\absent\\liste.txt"), true),
        QString());
}

TEST_F(PathHelpersTest, MissingVolumeGivesNone)
{
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Volume Absent\\Docs\\liste.txt"), true), QString());
    // This volume is in the list but its root folder was not created, which must give the same
    // result as a name that is not listed at all.
    const QString gone = path(QStringLiteral("démonté"));
    const QList<Volume> volumes{{QStringLiteral("Cle"), gone}};
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Cle\\liste.txt"), true, volumes), QString())
        << "volume root not there";
}

TEST_F(PathHelpersTest, FirstVolumeHoldingTheFileIsChosenElseTheFirstHoldingTheFolder)
{
    for (const char* name : {"v1/Docs", "v2/Docs", "v3/Docs"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromUtf8(name))));
    ASSERT_TRUE(MakeFile(path(QStringLiteral("v3/Docs/liste.txt"))));
    // "Cle" matches v2 and v3, since case is ignored, but not v1, although v1 also has a Docs
    // folder. liste.txt exists on v3 alone, so v3 wins over the earlier v2. autre.txt exists
    // nowhere, so the first match holding Docs, v2, is taken.
    const QList<Volume> volumes{{QStringLiteral("Autre"), path(QStringLiteral("v1"))},
                                {QStringLiteral("Cle"), path(QStringLiteral("v2"))},
                                {QStringLiteral("cle"), path(QStringLiteral("v3"))}};
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Cle\\Docs\\liste.txt"), true, volumes),
              path(QStringLiteral("v3/Docs/liste.txt")));
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Cle\\Docs\\autre.txt"), true, volumes),
              path(QStringLiteral("v2/Docs/autre.txt")));
}

TEST_F(PathHelpersTest, VolumesDifferingOnlyInCaseKeepTheirOwnFiles)
{
    for (const char* name : {"v1/Docs", "v2/Docs"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromUtf8(name))));
    ASSERT_TRUE(MakeFile(path(QStringLiteral("v1/Docs/liste.txt"))));
    ASSERT_TRUE(MakeFile(path(QStringLiteral("v2/Docs/liste.txt"))));
    const QList<Volume> volumes{{QStringLiteral("USB"), path(QStringLiteral("v1"))},
                                {QStringLiteral("usb"), path(QStringLiteral("v2"))}};
    const QString second = path(QStringLiteral("v2/Docs/liste.txt"));
    // Both volumes hold the file, so picking the first match regardless of case would give the one
    // on v1. The exact spelling "usb" must come first for the path to return to v2.
    EXPECT_EQ(GetFitemAbsPath(AbsPath_f(second, true, volumes), true, volumes), second);
    // "Usb" equals neither name exactly, so list order decides and v1 is taken.
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("Usb\\Docs\\liste.txt"), true, volumes),
              path(QStringLiteral("v1/Docs/liste.txt")));
}

TEST_F(PathHelpersTest, MalformedPathsGiveNone)
{
    const QList<Volume> volumes{{QStringLiteral("V"), dir.path()}};
    // The folder exists, so the paths below that name it are refused for their form and not
    // because it is missing. One closing backslash is accepted elsewhere, but two leave an empty
    // part. Dot parts would allow climbing out of the volume, and a slash cannot belong to a name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d")));
    for (const QString& bad : {QString(),
                               QStringLiteral("\\"),
                               QStringLiteral("\\d"),
                               QStringLiteral("V\\\\d"),
                               QStringLiteral("V\\d\\\\"),
                               QStringLiteral("V\\..\\d"),
                               QStringLiteral("V\\d\\.."),
                               QStringLiteral("V\\.\\d"),
                               QStringLiteral("V\\d/x\\y")})
        EXPECT_EQ(GetFitemAbsPath(bad, true, volumes), QString()) << bad.toStdString();
}

TEST_F(PathHelpersTest, LinkWhoseTargetIsGone)
{
    const QString target = path(QStringLiteral("cible.txt"));
    const QString link = path(QStringLiteral("lien.txt"));
    ASSERT_TRUE(MakeFile(target));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(PasNil_Existe_Alias(link, true));
    EXPECT_EQ(GetItemMoT_f(link, true), target);
    EXPECT_EQ(GetItemMoT_f(link, false), link);
    // The stored text names the link and not its target: the same text gives the target when links
    // are followed and the link when they are not.
    EXPECT_EQ(GetFitemAbsPath(AbsPath_f(link, true), true), target);
    EXPECT_EQ(GetFitemAbsPath(AbsPath_f(link, true), false), link);

    // From here the link dangles. It is still usable as an item in itself, but not when it has to
    // be followed.
    ASSERT_TRUE(QFile::remove(target));
    EXPECT_FALSE(PasNil_Existe_Alias(link, true));
    EXPECT_TRUE(PasNil_Existe_Alias(link, false));
    EXPECT_EQ(GetItemMoT_f(link, true), link) << "the alias itself when it leads nowhere";
    EXPECT_EQ(GetFitemAbsPath(AbsPath_f(link, true), true), link);
}

TEST_F(PathHelpersTest, LinkLoopIsNotUsable)
{
    const QString a = path(QStringLiteral("a"));
    const QString b = path(QStringLiteral("b"));
    // The first argument is the target, so a points to b and then b to a. Following them has no
    // end, and the result must be the same as for a dangling link.
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));
    EXPECT_FALSE(PasNil_Existe_Alias(a, true));
    EXPECT_EQ(GetItemMoT_f(a, true), a);
}

TEST_F(PathHelpersTest, UsabilityAndFreshReferences)
{
    EXPECT_FALSE(PasNil_Existe_Alias(QString(), false));
    EXPECT_FALSE(PasNil_Existe_Alias(path(QStringLiteral("absent")), false));
    EXPECT_TRUE(PasNil_Existe_Alias(dir.path(), true));
    EXPECT_EQ(GetItemMoT_f(QString(), true), QString());
    // The root's slash is the whole path and must survive the removal of trailing slashes.
    EXPECT_EQ(GetItemMoT_f(QStringLiteral("/"), true), QStringLiteral("/"));
    // Neither x nor y exists, so the doubled slash, the ".." and the final slash are resolved on
    // the text alone.
    EXPECT_EQ(GetItemMoT_f(dir.path() + QStringLiteral("//x/../y/"), false), path(QStringLiteral("y")));
    EXPECT_TRUE(Fncts::DossPasPack_f(dir.path()));
    EXPECT_FALSE(Fncts::DossPasPack_f(path(QStringLiteral("absent"))));
}

TEST(PathHelpers, ApplicationFolderHoldsThisExecutable)
{
    // On Linux /proc/self/exe is a link to the running program; canonicalPath follows it and gives
    // the folder that holds the real file.
    EXPECT_EQ(RetDossCetApp(), QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

TEST(PathHelpers, RootVolumeComesFirst)
{
    const QList<Volume> volumes = MountedVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes[0].name, QStringLiteral("/"));
    // The root volume is named "/", so its stored form is that name followed by the folder mark.
    // It must survive the round trip although the name is itself a slash.
    EXPECT_EQ(AbsPath_f(QStringLiteral("/"), true), QStringLiteral("/\\"));
    EXPECT_EQ(GetFitemAbsPath(QStringLiteral("/\\"), true), QStringLiteral("/"));
}

} // namespace
