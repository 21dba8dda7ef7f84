// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsReader.h"

#include "core/app/PrefsTestSupport.h"
#include "core/words/PrintQString.h"
#include "support/RowName.h"

#include "primes/core/PrimeTable.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks how the bytes of a settings file become preferences, then where the main window is placed
// and which menu row a language code stands for. No file on disk is used: PrefsParse gets its text
// from memory. In the first table each row changes a copy of the defaults, and the whole Prefs is
// compared, so a line that also touched another setting fails. The same TestLaunch() goes to the
// parser and to the defaults, or their launch dates would differ. A second table puts bad values
// between good lines and checks both the report and what was still applied.
struct ReadRow {
    std::string name;
    QByteArray file;
    // What the file changes in the defaults.
    std::function<void(Prefs&)> change;
    bool affHelpTag = true;
};

// The rows here must parse without an error; values that are reported belong to
// PrefsReadErrorTable.
class PrefsReadTable : public ::testing::TestWithParam<ReadRow> {};

TEST_P(PrefsReadTable, AppliesTheLines)
{
    const ReadRow& row = GetParam();
    const PrefsParseResult result = PrefsParse(row.file, TestLaunch());
    // The message reads the error's key, and gtest evaluates it only when the assertion has
    // failed, so the key is never taken from an empty optional.
    ASSERT_FALSE(result.error.has_value()) << result.error->key.toStdString();
    Prefs expected = PrefsDefaults(TestLaunch());
    row.change(expected);
    EXPECT_EQ(result.prefs, expected);
    // The help tag setting is not part of Prefs. It comes back beside it, so comparing the
    // preferences would miss it.
    EXPECT_EQ(result.affHelpTag, row.affHelpTag);
}

// Each line ends with a line feed, the last one too, so WithLineEnds can turn the whole text into
// the other two styles. "Afficher HelpTag" is left out, because its result lies outside Prefs, and
// has rows of its own.
const QByteArray FullFile = "Date Launch :@: 2022-03-07 14:05:09\n"
                            "Deja Envoye Don 03 :@: True\n"
                            "Auto Check Update :@: True\n"
                            "Fenetre WinMain :@: 100,200,640,480\n"
                            "Majuscule :@: True\n"
                            "Fenetre WinNbres_1ers :@: 10,40,520,400\n"
                            "Liste Nb1ers Visible :@: True\n"
                            "Fichier Nbres 1ers :@: /\\home\\moi\\premiers.txt\n"
                            "Nbre Nb Prem par Lignes :@: 12\n"
                            "Base Org :@: 8\n"
                            "Base Dest :@: 34\n"
                            "Nbre Base 09AZ :@: 1\n"
                            "Format Auto :@: False\n"
                            "Trait d'union :@: False\n"
                            "Langue Nombre Lettre :@: ch be\n"
                            "Monnaie :@: franc\n"
                            "Centime :@: centime\n"
                            "Monnaies :@: francs\n"
                            "Centimes :@: centimes\n"
                            "Budget Memoire Nb1ers :@: 1073741824\n"
                            "Monnaie Feminin :@: True\n"
                            "Centime Feminin :@: True\n"
                            "Orthographe 1990 :@: True\n";

// The values FullFile must give, written out by hand and not taken from the text. A line added
// there needs its assignment here, or the three EveryKey rows fail.
void FullChange(Prefs& p)
{
    p.dateLaunch = QDateTime(QDate(2022, 3, 7), QTime(14, 5, 9));
    p.dejaDonne = true;
    p.autoCheckUpdt = true;
    p.winMain = std::array<qint32, 4>{100, 200, 640, 480};
    p.words.majuscule = true;
    p.winNBP = {10, 40, 520, 400};
    p.listeVisible = true;
    // The parser keeps the path in its stored form, backslashes included; turning it into a usable
    // path is left to others.
    p.fichierNbres1ers = QStringLiteral("/\\home\\moi\\premiers.txt");
    p.nbreNbPparLigne = 12;
    // This is the row in the menu, counted from 0, and not the base itself.
    p.bases.baseOrgRow = 8;
    p.bases.baseDestRow = 34;
    p.bases.alphabet = 1;
    p.formatAuto = false;
    p.words.traitUnion = false;
    p.langCode = QStringLiteral("ch be");
    p.words.monnaie = QStringLiteral("franc");
    p.words.centime = QStringLiteral("centime");
    p.words.monnaies = QStringLiteral("francs");
    p.words.centimes = QStringLiteral("centimes");
    // This is 2 to the power 30. A budget beyond the machine's memory is replaced by the default,
    // so these rows need a machine that has at least this much.
    p.memoryBudget = 1073741824;
    p.words.monnaieFeminin = true;
    p.words.centimeFeminin = true;
    p.words.orthographe1990 = true;
}

// The text is taken by value, so the replacement works on a copy and FullFile keeps its line feeds
// for the other rows.
QByteArray WithLineEnds(QByteArray text, const char* lineEnd)
{
    return text.replace("\n", lineEnd);
}

// For rows whose lines leave the defaults as they are, because they are ignored, fall back to the
// default or already state it.
const auto Nothing = [](Prefs&) {};

// Each row pins one rule. Row numbers wrap instead of failing: 18446744073709551617 is 2^64 + 1
// and gives row 1, and 4294967301 is 2^32 + 5 and gives row 5. The memory budget does not wrap:
// 2^64 gives the default. The separator is " :@: " with both its spaces, and the first one on the
// line ends the key, so "a :@: b " is a value kept whole, with its last space.
INSTANTIATE_TEST_SUITE_P(
    Prefs,
    PrefsReadTable,
    ::testing::Values(
        ReadRow{"EmptyFileGivesDefaults", "", Nothing},
        ReadRow{"EveryKeyLf", FullFile, FullChange},
        ReadRow{"EveryKeyCrLf", WithLineEnds(FullFile, "\r\n"), FullChange},
        ReadRow{"EveryKeyCr", WithLineEnds(FullFile, "\r"), FullChange},
        ReadRow{"KeysInAnyCaseBooleanTrueInAnyCase",
                "AUTO check UPDATE :@: true",
                [](Prefs& p) { p.autoCheckUpdt = true; }},
        ReadRow{"BooleanYesIsFalseAndLaterLineWins",
                "Auto Check Update :@: True\nAuto Check Update :@: yes",
                Nothing},
        ReadRow{"EmptyBooleanIsFalse", "Majuscule :@: ", [](Prefs& p) { p.words.majuscule = false; }},
        ReadRow{"DateThatIsNoDateKeepsLaunch", "Date Launch :@: hier", Nothing},
        ReadRow{"WinMainFourNumbersKept",
                "Fenetre WinMain :@: 100,20,600,400",
                [](Prefs& p) {
                    // The parser keeps a top of 20 as it stands. Refusing it as too high on the
                    // screen is the work of PrefsWinMainPosition.
                    p.winMain = std::array<qint32, 4>{100, 20, 600, 400};
                }},
        ReadRow{"MissingFieldsReadZero",
                "Fenetre WinNbres_1ers :@: 1,2",
                [](Prefs& p) {
                    // Two numbers out of four do not make the line invalid: the missing ones are
                    // 0, not the defaults of 500 and 540.
                    p.winNBP = {1, 2, 0, 0};
                }},
        ReadRow{"NumbersTruncatedTo16Bits",
                "Fenetre WinNbres_1ers :@: 70000,-70000,x,12.9",
                [](Prefs& p) {
                    // These fields hold 16 bits: 70000 - 65536 = 4464, and -70000 + 65536 = -4464.
                    // Text that is no number gives 0, and 12.9 loses its fraction.
                    p.winNBP = {4464, -4464, 0, 12};
                }},
        ReadRow{"NumberBeyond64BitsWraps",
                "Base Org :@: 18446744073709551617",
                [](Prefs& p) { p.bases.baseOrgRow = 1; }},
        ReadRow{
            "RowTruncatedTo32Bits", "Base Dest :@: 4294967301", [](Prefs& p) { p.bases.baseDestRow = 5; }},
        ReadRow{"LastRowAccepted",
                "Base Org :@: 34\nNbre Base 09AZ :@: 1",
                [](Prefs& p) {
                    // Row 34 is the last one accepted; 35 is in the error table.
                    p.bases.baseOrgRow = 34;
                    p.bases.alphabet = 1;
                }},
        ReadRow{"PerLineZeroGivesTen", "Nbre Nb Prem par Lignes :@: 0", Nothing},
        ReadRow{"PerLineNegativeGivesTen", "Nbre Nb Prem par Lignes :@: -5", Nothing},
        ReadRow{"PerLineAboveFieldGivesTen", "Nbre Nb Prem par Lignes :@: 1000", Nothing},
        ReadRow{"PerLineLargestKept",
                "Nbre Nb Prem par Lignes :@: 999",
                [](Prefs& p) { p.nbreNbPparLigne = 999; }},
        ReadRow{"ValueKeepsLaterSeparators",
                "Monnaie :@: a :@: b ",
                [](Prefs& p) { p.words.monnaie = QStringLiteral("a :@: b "); }},
        ReadRow{"KeyIsNotTrimmed", "Monnaie  :@: x\n Centime :@: y", Nothing},
        ReadRow{"OtherDonationSuffixIsUnknown", "Deja Envoye Don 02 :@: True", Nothing},
        ReadRow{"LineWithoutSeparatorIgnored", "Majuscule:@:True\nMajuscule :@:True\nMajuscule", Nothing},
        ReadRow{"UnknownLanguageKeptForTheLanguageStep",
                "Langue Nombre Lettre :@: de",
                [](Prefs& p) { p.langCode = QStringLiteral("de"); }},
        ReadRow{"HelpTagFalse",
                "Afficher HelpTag :@: False\nMonnaie :@: x",
                [](Prefs& p) { p.words.monnaie = QStringLiteral("x"); },
                false},
        ReadRow{"HelpTagFirstLineCounts",
                "afficher helptag :@: False\nAfficher HelpTag :@: True",
                Nothing,
                false},
        ReadRow{"HelpTagTrueInAnyCase", "Afficher HelpTag :@: tRUE", Nothing, true},
        ReadRow{"BudgetZeroGivesDefault", "Budget Memoire Nb1ers :@: 0", Nothing},
        ReadRow{"BudgetNegativeGivesDefault", "Budget Memoire Nb1ers :@: -1", Nothing},
        ReadRow{"BudgetTextGivesDefault", "Budget Memoire Nb1ers :@: 12 Go", Nothing},
        ReadRow{"BudgetBeyond64BitsGivesDefault", "Budget Memoire Nb1ers :@: 18446744073709551616", Nothing},
        // A budget beyond this machine's memory (a file from a larger machine) is the default.
        ReadRow{"BudgetLargestGivesDefault", "Budget Memoire Nb1ers :@: 18446744073709551615", Nothing},
        ReadRow{
            "FeminineUnitAlone", "monnaie feminin :@: TRUE", [](Prefs& p) { p.words.monnaieFeminin = true; }},
        ReadRow{"FeminineHundredthAlone",
                "Centime Feminin :@: True",
                [](Prefs& p) { p.words.centimeFeminin = true; }},
        ReadRow{"Spelling1990Alone",
                "Orthographe 1990 :@: True",
                [](Prefs& p) { p.words.orthographe1990 = true; }},
        ReadRow{"Spelling1990OtherValueIsTraditional", "Orthographe 1990 :@: 1990", Nothing},
        ReadRow{"FeminineOtherValueIsMasculine", "Monnaie Feminin :@: oui\nCentime Feminin :@: ", Nothing},
        ReadRow{"InvalidUtf8LineSkippedNextApplied",
                "\xff\xfe\x80 :@: \xc3\nBase Org :@: 3",
                [](Prefs& p) { p.bases.baseOrgRow = 3; }},
        ReadRow{"InvalidUtf8InValueReplaced",
                "Monnaie :@: \xff",
                [](Prefs& p) { p.words.monnaie = QString(QChar::ReplacementCharacter); }},
        ReadRow{"NulInsideAValue",
                QByteArray("Base Org :@: 5\0\nBase Dest :@: 7", 32),
                [](Prefs& p) {
                    // The length 32 counts the 31 bytes written and the literal's closing NUL, so
                    // both values end with a NUL and each number stops before it. Without a length
                    // the array would end at the first NUL, and "Base Dest" would never be seen.
                    p.bases.baseOrgRow = 5;
                    p.bases.baseDestRow = 7;
                }}),
    RowName());

TEST(PrefsRead, LongLineIsReadWhole)
{
    // 5 << 20 is 5242880 bytes on a single line. The row after it shows that reading goes on at
    // the right place, and as x is one byte in UTF-8, the sizes in characters and in bytes agree.
    const QByteArray value(5 << 20, 'x');
    const PrefsParseResult result = PrefsParse("Monnaie :@: " + value + "\nBase Org :@: 2", TestLaunch());
    EXPECT_EQ(result.prefs.words.monnaie.size(), value.size());
    EXPECT_EQ(result.prefs.bases.baseOrgRow, 2);
}

// The other tests compare with PrefsDefaults itself and would not notice a default that changed.
// Here the values are written out.
TEST(PrefsRead, DefaultsAreTheTables)
{
    const Prefs p = PrefsDefaults(TestLaunch());
    EXPECT_EQ(p.dateLaunch, TestLaunch());
    EXPECT_EQ(p.winNBP, (std::array<qint16, 4>{-1, -1, 500, 540}));
    EXPECT_EQ(p.bases.baseOrgRow, 14);
    EXPECT_EQ(p.langCode, QStringLiteral("fr"));
    EXPECT_EQ(p.words.monnaies, QStringLiteral("euros"));
    // No value is a third state, different from false: an empty "Majuscule" line gives false,
    // while a file without that line leaves the setting open.
    EXPECT_FALSE(p.words.majuscule.has_value());
    EXPECT_EQ(p.memoryBudget, 0U) << "the machine's own default, never carried to another machine";
    EXPECT_FALSE(p.words.monnaieFeminin);
    EXPECT_FALSE(p.words.centimeFeminin);
    EXPECT_FALSE(p.words.orthographe1990) << "older files have no such line: the traditional spelling";
}

// A value that names no row is passed over: every other line is applied, and the first bad line
// is reported once.
struct ErrorRow {
    std::string name;
    QByteArray file;
    // The key as the file spells it, not as the program does: the row with "base org" expects it
    // back in lower case.
    QString key;
    // The text as it was read, before any conversion: 4294967295 is reported as such and not as
    // the -1 it becomes.
    QString value;
    // Counted from 1, with the line that the test puts in front included. A row holding only its
    // bad line therefore expects 2, and BaseDestNegative, which has a good line first, expects 3.
    qsizetype line;
};

class PrefsReadErrorTable : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(PrefsReadErrorTable, PassesOverTheBadValue)
{
    const ErrorRow& row = GetParam();
    // The row's text stands between good lines, and a second bad value, 98, comes later. If the
    // later error replaced the first, the key, value and line checks would show it.
    const PrefsParseResult result =
        PrefsParse("Auto Check Update :@: True\n" + row.file +
                       "\nMonnaie :@: après\nBase Dest :@: 7\nBase Org :@: 98\nAfficher HelpTag :@: False",
                   TestLaunch());
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->key, row.key) << "the first bad line is the one reported";
    EXPECT_EQ(result.error->value, row.value);
    EXPECT_EQ(result.error->line, row.line);
    EXPECT_TRUE(result.prefs.autoCheckUpdt) << "lines before the bad one are applied";
    EXPECT_EQ(result.prefs.words.monnaie, QStringLiteral("après")) << "lines after the bad one are applied";
    // In the rows where "Base Dest" itself is bad, the good line further down still sets it: a
    // refused value does not block its key.
    EXPECT_EQ(result.prefs.bases.baseDestRow, 7);
    EXPECT_EQ(result.prefs.bases.baseOrgRow, 14) << "a bad value keeps its setting's default";
    // Only 0 and 1 are accepted here, so the rows with 2 and -1 must leave the default 0.
    EXPECT_EQ(result.prefs.bases.alphabet, 0);
    // This line comes last, after two bad values, so reading must have gone on to the end.
    EXPECT_FALSE(result.affHelpTag);
}

// The range is checked after the cut to 32 bits: 4294967295 is 2^32 - 1, which becomes -1 and is
// refused, whereas 2^32 + 5 in the other table becomes 5 and passes.
INSTANTIATE_TEST_SUITE_P(
    Prefs,
    PrefsReadErrorTable,
    ::testing::Values(
        ErrorRow{"BaseOrg99", "Base Org :@: 99", "Base Org", "99", 2},
        ErrorRow{"BaseOrgOnePastLast", "base org :@: 35", "base org", "35", 2},
        ErrorRow{"BaseDestNegative", "Majuscule :@: True\nBase Dest :@: -1", "Base Dest", "-1", 3},
        ErrorRow{"BaseDestTruncatedNegative", "Base Dest :@: 4294967295", "Base Dest", "4294967295", 2},
        ErrorRow{"RadioTwo", "Nbre Base 09AZ :@: 2", "Nbre Base 09AZ", "2", 2},
        ErrorRow{"RadioNoneSelected", "Nbre Base 09AZ :@: -1", "Nbre Base 09AZ", "-1", 2},
        ErrorRow{"RowBeyond64Bits",
                 "Base Org :@: 99999999999999999999999",
                 "Base Org",
                 "99999999999999999999999",
                 2}),
    RowName());

struct PositionRow {
    std::string name;
    // Left, top, width and height as saved; no value stands for a file without the key.
    std::optional<std::array<qint32, 4>> winMain;
    QPoint expected;
};

class PrefsPositionTable : public ::testing::TestWithParam<PositionRow> {};

TEST_P(PrefsPositionTable, PlacesTheMainWindow)
{
    Prefs prefs = PrefsDefaults(TestLaunch());
    prefs.winMain = GetParam().winMain;
    // With this screen and window, the largest left is 1280 - 600 = 680 and the largest top 1024 -
    // 400 = 624. A saved place beyond either, with a negative left or with a top under 30, gives
    // way to (20, 60).
    EXPECT_EQ(PrefsWinMainPosition(prefs, QSize(1280, 1024), QSize(600, 400)), GetParam().expected);
}

// On a small screen the window that fits it leaves no room for the usual 60 from the top.
TEST(PrefsPosition, SmallScreenPlacesTheWindowHigher)
{
    const Prefs prefs = PrefsDefaults(TestLaunch());
    // The screen has 600 - 540 = 60 to spare in height, and the top of 30 leaves 30 below the
    // window. In the next case 80 are spare, and the top of 50 again leaves 30.
    EXPECT_EQ(PrefsWinMainPosition(prefs, QSize(800, 600), QSize(565, 540)), QPoint(20, 30));
    EXPECT_EQ(PrefsWinMainPosition(prefs, QSize(1024, 600), QSize(565, 520)), QPoint(20, 50));
}

using Win = std::array<qint32, 4>;
// The rows sit on both sides of each limit: 680 is kept and 681 is not, 624 is kept and 625 is
// not. Only the place counts, as the saved size of 1 by 1 changes nothing. For the largest left,
// adding the window's width in 32 bits would overflow and could make the place look as if it
// fitted.
INSTANTIATE_TEST_SUITE_P(
    Prefs,
    PrefsPositionTable,
    ::testing::Values(PositionRow{"MissingKey", std::nullopt, QPoint(20, 60)},
                      PositionRow{"TopBelow30", Win{100, 20, 600, 400}, QPoint(20, 60)},
                      PositionRow{"SavedSizeIgnored", Win{100, 200, 1, 1}, QPoint(100, 200)},
                      PositionRow{"Top30Accepted", Win{0, 30, 0, 0}, QPoint(0, 30)},
                      PositionRow{"NegativeLeft", Win{-1, 200, 0, 0}, QPoint(20, 60)},
                      PositionRow{"RightEdgeFits", Win{680, 624, 0, 0}, QPoint(680, 624)},
                      PositionRow{"PastRightEdge", Win{681, 200, 0, 0}, QPoint(20, 60)},
                      PositionRow{"PastBottomEdge", Win{100, 625, 0, 0}, QPoint(20, 60)},
                      PositionRow{"LargestLeftDoesNotWrap", Win{2147483647, 200, 0, 0}, QPoint(20, 60)}),
    RowName());

TEST(PrefsLanguage, CodesInAnyCase)
{
    EXPECT_EQ(PrefsLangRow(u"EN"), 0);
    EXPECT_EQ(PrefsLangRow(u"fr"), 1);
    // The whole code is compared, in any case: "ch be" and "be" are different rows.
    EXPECT_EQ(PrefsLangRow(u"Ch Be"), 2);
    EXPECT_EQ(PrefsLangRow(u"BE"), 3);
    // Row 0 is a real language, so an unknown code has to give no value instead of 0. The parser
    // still keeps "de" in langCode, and this is the step that turns it away.
    EXPECT_FALSE(PrefsLangRow(u"de").has_value());
    EXPECT_FALSE(PrefsLangRow(u"").has_value());
    EXPECT_EQ(PrefsLangErrorDetail(QStringLiteral("de")),
              QStringLiteral("PrefsCharger, LangNbreLettr = 'de'"));
}

} // namespace
