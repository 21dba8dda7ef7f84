// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/Localisation.h"

#include <QCoreApplication>
#include <QTranslator>

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>
#include <string>

namespace {

TEST(Localisation, HasEveryEntryOnceWithoutMarker)
{
    // The count is fixed on purpose: adding or removing a catalogue entry means changing the 93
    // here as well.
    const auto& names = Localisation::catalogueNames();
    EXPECT_EQ(names.size(), 93u);
    // Both loops fill the same set, so an extra name must differ from the catalogue's names as
    // well as from the other extras.
    std::set<std::string> unique;
    for (const char* name : names) {
        // insert() gives false in second when the name is already there, which is how a duplicate
        // shows.
        EXPECT_TRUE(unique.insert(name).second) << name;
        const QString text = Localisation::byName(name);
        EXPECT_FALSE(text.isEmpty()) << name;
        EXPECT_FALSE(text.contains(u'‡')) << name;
    }
    for (const char* name : Localisation::extraNames())
        EXPECT_TRUE(unique.insert(name).second) << name;
}

// The accessor is kept as a plain function pointer, so one test body can call a different function
// for each row.
struct CatalogueRow {
    const char* name;
    QString (*accessor)();
    const char* french;
};

class CatalogueTexts : public ::testing::TestWithParam<CatalogueRow> {};

TEST_P(CatalogueTexts, AccessorGivesTheFrenchText)
{
    const CatalogueRow& row = GetParam();
    // The same text is reached by two routes, the accessor and the lookup by name; checking both
    // catches a name tied to the wrong text. The expected strings hold accents and no-break
    // spaces, hence fromUtf8.
    EXPECT_EQ(row.accessor(), QString::fromUtf8(row.french));
    EXPECT_EQ(Localisation::byName(row.name), QString::fromUtf8(row.french));
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    CatalogueTexts,
    ::testing::Values(
        CatalogueRow{"Txt_ErrNbre", &Localisation::Txt_ErrNbre, "#Erreur Nbre !"},
        CatalogueRow{"Txt_ErrBase", &Localisation::Txt_ErrBase, "#Erreur Base !"},
        CatalogueRow{"Txt_Attente", &Localisation::Txt_Attente, "…"},
        CatalogueRow{
            "Txt_PlusGdNbrePossible", &Localisation::Txt_PlusGdNbrePossible, "Plus grand nombre possible = "},
        CatalogueRow{"Txt_PourLesGdsNbres",
                     &Localisation::Txt_PourLesGdsNbres,
                     "Pour les grands nombres, cliquez Décomposer.\rCela peut être long."},
        CatalogueRow{
            "Txt_AideNonDispo",
            &Localisation::Txt_AideNonDispo,
            "L'aide n'est pas disponible pour ¿%.\rVeuillez lire «\u00a0¿%\u00a0».\r \rCette version a été "
            "compilée pour ¿%."},
        CatalogueRow{"A_LangLoc", &Localisation::A_LangLoc, "fr"},
        CatalogueRow{"Txt_IlYaNouvNbPrem",
                     &Localisation::Txt_IlYaNouvNbPrem,
                     "Il y a ¿% nouveaux nombres premiers, souhaitez-vous les enregistrer\u00a0?"},
        CatalogueRow{"Menu_EditUndo", &Localisation::Menu_EditUndo, "&Annuler"},
        CatalogueRow{"Btn_SauvFich_HT",
                     &Localisation::Btn_SauvFich_HT,
                     "Maj-clic (ou Ctrl+O) pour choisir un fichier existant\rAlt-clic (ou clic droit, ou la "
                     "touche Menu) pour ouvrir le fichier dans l'éditeur de texte"}),
    RowName());

// French typography in every text the windows show: a no-break space before ? ! : ; and inside
// « », which are the quotes (not “ ”), so that a question mark never starts a line of its own.
// The command-line tool's own lines and the two result markers stay as scripts compare them.
TEST(Localisation, TextsFollowFrenchTypography)
{
    // Matches an ordinary space, then one of ? ! : ; and then white space or the end of the text.
    // "choses :" with a plain space is caught, while the same text with U+00A0 is not, nor is a
    // mark followed directly by a letter. Static, so the pattern is built once.
    static const QRegularExpression plainSpaceBefore(QStringLiteral(R"( [?!:;](\s|$))"));
    // A copy, because the extra names are appended to it below and the catalogue's own list must
    // not grow.
    std::vector<const char*> names = Localisation::catalogueNames();
    const std::vector<const char*>& extra = Localisation::extraNames();
    names.insert(names.end(), extra.begin(), extra.end());
    for (const char* name : names) {
        const std::string entry(name);
        // These entries may keep a plain space before the mark, as "#Erreur Nbre !" does, and
        // would fail the pattern.
        if (entry.starts_with("Cli_") || entry == "Txt_ErrNbre" || entry == "Txt_ErrBase")
            continue;
        const QString text = Localisation::byName(name);
        EXPECT_FALSE(plainSpaceBefore.match(text).hasMatch()) << name;
        EXPECT_FALSE(text.contains(u'“') || text.contains(u'”')) << name;
        // With the no-break space inside the quotes neither pair is found; a plain U+0020 after «
        // or before » is.
        EXPECT_FALSE(text.contains(QStringLiteral("« ")) || text.contains(QStringLiteral(" »"))) << name;
    }
}

TEST(Localisation, InfosTexteLines)
{
    // The lines of this text are separated by \n, unlike the \r used inside several catalogue
    // entries, so the split must be on \n.
    const QStringList lines = Localisation::Infos_Texte().split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("Ce programme permet plusieurs choses\u00a0:"));
    // A blank line is written as one space, not as an empty string.
    EXPECT_EQ(lines.at(1), QStringLiteral(" "));
    EXPECT_TRUE(lines.at(6).startsWith(QStringLiteral("☞ Transcrire ce nombre en lettres.")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Localisation Anglaise\u00a0: ")));
    // A final \n would make the split end with an empty string, and last() would no longer be the
    // localisation line.
    EXPECT_FALSE(Localisation::Infos_Texte().endsWith(u'\n'));
}

TEST(Localisation, TranslationFollowsTheCurrentLanguageAndFallsBackToFrench)
{
    QTranslator translator;
    // The path comes from a macro set by the build; without the loaded file the rest of the test
    // would compare French with English, so it stops here.
    ASSERT_TRUE(translator.load(QStringLiteral(MARVO_TEST_QM)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // The accessor follows a translator installed after the program started, so the text has to be
    // looked up at each call and not kept from an earlier one.
    EXPECT_EQ(Localisation::Txt_ErrNbre(), QStringLiteral("#Number Error !"));
    EXPECT_EQ(Localisation::A_LangLoc(), QStringLiteral("en"));
    EXPECT_EQ(Localisation::Txt_ErrBase(), QStringLiteral("#Erreur Base !")); // not translated
    // Taken out before the test ends, so that tests run later in the same process read French
    // again; the two checks that follow show the change works in both directions.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(Localisation::Txt_ErrNbre(), QStringLiteral("#Erreur Nbre !"));
    EXPECT_EQ(Localisation::A_LangLoc(), QStringLiteral("fr"));
}

} // namespace
