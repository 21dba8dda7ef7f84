// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsWriter.h"

#include "app/core/PrefsReader.h"
#include "core/app/PrefsTestSupport.h"
#include "core/words/PrintQString.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Prefs Everything()
{
    Prefs p = PrefsDefaults(TestLaunch());
    p.dejaDonne = true;
    p.autoCheckUpdt = true;
    p.winMain = std::array<qint32, 4>{-5, 70, 800, 600};
    p.words.majuscule = true;
    p.winNBP = {-1, 32767, -32768, 540};
    p.listeVisible = false;
    p.fichierNbres1ers = QStringLiteral("/\\home\\Élodie\\mes premiers%5C.txt");
    p.nbreNbPparLigne = 7;
    p.bases.baseOrgRow = 0;
    p.bases.baseDestRow = 34;
    p.bases.alphabet = 1;
    p.formatAuto = false;
    p.words.traitUnion = true;
    p.langCode = QStringLiteral("en");
    p.words.monnaie = QStringLiteral("dollar :@: US");
    p.words.centime = QString();
    p.words.monnaies = QStringLiteral("dollars");
    p.words.centimes = QStringLiteral("cents ¢");
    p.memoryBudget = 1234567890;
    p.words.monnaieFeminin = true;
    p.words.orthographe1990 = true;
    return p;
}

TEST(PrefsWrite, EveryKeyInTableOrderWithCrLf)
{
    const QString expected = QStringLiteral("Date Launch :@: 2026-12-13 10:00:00\r\n"
                                            "Deja Envoye Don 03 :@: True\r\n"
                                            "Auto Check Update :@: True\r\n"
                                            "Fenetre WinMain :@: -5,70,800,600\r\n"
                                            "Majuscule :@: True\r\n"
                                            "Fenetre WinNbres_1ers :@: -1,32767,-32768,540\r\n"
                                            "Liste Nb1ers Visible :@: False\r\n"
                                            "Fichier Nbres 1ers :@: /\\home\\Élodie\\mes premiers%5C.txt\r\n"
                                            "Nbre Nb Prem par Lignes :@: 7\r\n"
                                            "Base Org :@: 0\r\n"
                                            "Base Dest :@: 34\r\n"
                                            "Nbre Base 09AZ :@: 1\r\n"
                                            "Format Auto :@: False\r\n"
                                            "Trait d'union :@: True\r\n"
                                            "Langue Nombre Lettre :@: en\r\n"
                                            "Monnaie :@: dollar :@: US\r\n"
                                            "Centime :@: \r\n"
                                            "Monnaies :@: dollars\r\n"
                                            "Centimes :@: cents ¢\r\n"
                                            "Budget Memoire Nb1ers :@: 1234567890\r\n"
                                            "Monnaie Feminin :@: True\r\n"
                                            "Centime Feminin :@: False\r\n"
                                            "Orthographe 1990 :@: True\r\n");
    EXPECT_EQ(PrefsText(Everything()), expected);
}

TEST(PrefsWrite, TooltipLineIsDropped)
{
    const PrefsParseResult read = PrefsParse("Afficher HelpTag :@: False\r\n", TestLaunch());
    EXPECT_FALSE(read.affHelpTag);
    EXPECT_FALSE(PrefsText(read.prefs).contains(QStringLiteral("HelpTag")));
}

TEST(PrefsWrite, LineBreakInATextCannotAddALine)
{
    Prefs p = Everything();
    p.words.monnaie = QStringLiteral("euro\r\nBase Org :@: 99");
    p.words.centimes = QStringLiteral("a\nb\rc");
    const PrefsParseResult back = PrefsParse(PrefsText(p).toUtf8(), TestLaunch());
    ASSERT_FALSE(back.error.has_value());
    EXPECT_EQ(back.prefs.words.monnaie, QStringLiteral("euro  Base Org :@: 99"));
    EXPECT_EQ(back.prefs.words.centimes, QStringLiteral("a b c"));
    EXPECT_EQ(back.prefs.bases.baseOrgRow, 0);
}

struct RoundRow {
    std::string name;
    std::function<Prefs()> make;
};

class PrefsRoundTrip : public ::testing::TestWithParam<RoundRow> {};

TEST_P(PrefsRoundTrip, ReadsBackWhatWasWritten)
{
    const Prefs written = GetParam().make();
    const QString text = PrefsText(written);
    const PrefsParseResult read = PrefsParse(text.toUtf8(), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
    ASSERT_FALSE(read.error.has_value());
    EXPECT_EQ(read.prefs, written);
    EXPECT_TRUE(read.affHelpTag);
    EXPECT_EQ(PrefsText(read.prefs), text);
}

Prefs DefaultsFilledIn()
{
    Prefs p = PrefsDefaults(TestLaunch());
    p.winMain = std::array<qint32, 4>{20, 60, 600, 400};
    p.words.majuscule = false;
    p.listeVisible = true;
    p.words.traitUnion = false;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Prefs,
                         PrefsRoundTrip,
                         ::testing::Values(RoundRow{"Defaults", DefaultsFilledIn},
                                           RoundRow{"EveryValueChanged", Everything}),
                         RowName());

} // namespace
