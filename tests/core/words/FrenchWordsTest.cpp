// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/FrenchWords.h"

#include "messages/core/Localisation.h"
#include "support/RowName.h"
#include "words/PrintQString.h"

#include <gtest/gtest.h>

namespace {

// Words without their trailing space; `chBe` is null when it agrees with `fr`, `be` when it
// agrees with `chBe` (Belgium differs from Belgium and Switzerland only in the eighties).
struct FrenchRow {
    const char* name;
    const char* digits;
    const char* fr;
    const char* chBe;
    // Must be given wherever Belgium says quatre-vingt: left null for 80, it would fall back on
    // chBe and expect "huitante" instead of "quatre-vingts".
    const char* be = nullptr;
};

class FrenchWords : public ::testing::TestWithParam<FrenchRow> {};

// Runs one number through the three variants. The currency leaves no mark on these rows, since it
// shows only after exact millions. Those cannot be rows here: the test adds a space to the words,
// and "un million d'" ends without one. FrenchArticle holds them.
TEST_P(FrenchWords, WritesBothVariants)
{
    const FrenchRow& row = GetParam();
    const QString digits = QString::fromLatin1(row.digits);
    const QString fr = QString::fromUtf8(row.fr) + u' ';
    // The fallback takes fr with its space already added, so the space is joined only to a column
    // that is given. Added after the choice, it would be doubled for a null column.
    const QString chBe = row.chBe ? QString::fromUtf8(row.chBe) + u' ' : fr;
    // Has to come after chBe, which may itself be fr by now. For 70 a null be becomes "septante ";
    // for 21 it becomes "vingt et un " by way of chBe.
    const QString be = row.be ? QString::fromUtf8(row.be) + u' ' : chBe;
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::France, u"euros"), fr);
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::BelgiumSwiss, u"euros"), chBe);
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::Belgium, u"euros"), be);
}

// The s of vingt and cent stays at the end of the number and before a noun such as millions, and
// goes before mille or another number: 200 is "deux cents", 201 "deux cent un", 200000 "deux cent
// mille", 200001000 "deux cents millions mille". Mille drops its "un" only when its group is
// exactly 1: 1001 is "mille un", but 101001 is "cent un mille un". In 71081091 the three columns
// all differ, since Belgium mixes septante and nonante with quatre-vingt-un.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    FrenchWords,
    ::testing::Values(
        FrenchRow{"Zero", "0", "zéro", nullptr},
        FrenchRow{"One", "1", "un", nullptr},
        FrenchRow{"Seventeen", "17", "dix-sept", nullptr},
        FrenchRow{"TwentyOne", "21", "vingt et un", nullptr},
        FrenchRow{"TwentyTwo", "22", "vingt-deux", nullptr},
        FrenchRow{"SixtyOne", "61", "soixante et un", nullptr},
        FrenchRow{"Seventy", "70", "soixante-dix", "septante"},
        FrenchRow{"SeventyOne", "71", "soixante et onze", "septante et un"},
        FrenchRow{"SeventyTwo", "72", "soixante-douze", "septante-deux"},
        FrenchRow{"SeventySeven", "77", "soixante-dix-sept", "septante-sept"},
        FrenchRow{"Eighty", "80", "quatre-vingts", "huitante", "quatre-vingts"},
        FrenchRow{"EightyOne", "81", "quatre-vingt-un", "huitante et un", "quatre-vingt-un"},
        FrenchRow{"EightyTwo", "82", "quatre-vingt-deux", "huitante-deux", "quatre-vingt-deux"},
        FrenchRow{"EightyNine", "89", "quatre-vingt-neuf", "huitante-neuf", "quatre-vingt-neuf"},
        FrenchRow{"Ninety", "90", "quatre-vingt-dix", "nonante"},
        FrenchRow{"NinetyOne", "91", "quatre-vingt-onze", "nonante et un"},
        FrenchRow{"NinetySeven", "97", "quatre-vingt-dix-sept", "nonante-sept"},
        FrenchRow{"NinetyNine", "99", "quatre-vingt-dix-neuf", "nonante-neuf"},
        FrenchRow{"Hundred", "100", "cent", nullptr},
        FrenchRow{"HundredOne", "101", "cent un", nullptr},
        FrenchRow{"HundredTwentyOne", "121", "cent vingt et un", nullptr},
        FrenchRow{"HundredEighty", "180", "cent quatre-vingts", "cent huitante", "cent quatre-vingts"},
        FrenchRow{"HundredSeventyOne", "171", "cent soixante et onze", "cent septante et un"},
        FrenchRow{
            "HundredEightyOne", "181", "cent quatre-vingt-un", "cent huitante et un", "cent quatre-vingt-un"},
        FrenchRow{"TwoHundred", "200", "deux cents", nullptr},
        FrenchRow{"TwoHundredOne", "201", "deux cent un", nullptr},
        FrenchRow{"Thousand", "1000", "mille", nullptr},
        FrenchRow{"ThousandOne", "1001", "mille un", nullptr},
        FrenchRow{"TwentyOneThousand", "21000", "vingt et un mille", nullptr},
        FrenchRow{"EightyThousand", "80000", "quatre-vingt mille", "huitante mille", "quatre-vingt mille"},
        FrenchRow{"EightyOneThousand",
                  "81000",
                  "quatre-vingt-un mille",
                  "huitante et un mille",
                  "quatre-vingt-un mille"},
        FrenchRow{"TwoHundredThousand", "200000", "deux cent mille", nullptr},
        FrenchRow{"MillionOne", "1000001", "un million un", nullptr},
        FrenchRow{"MillionThousand", "1001000", "un million mille", nullptr},
        FrenchRow{"ThousandsGroupWithOneBelow", "101001", "cent un mille un", nullptr},
        FrenchRow{"EightyMillionsOne",
                  "80000001",
                  "quatre-vingts millions un",
                  "huitante millions un",
                  "quatre-vingts millions un"},
        FrenchRow{"TwoHundredMillionsThousand", "200001000", "deux cents millions mille", nullptr},
        FrenchRow{"MilliardTwoHundredThousand", "1000200000", "un milliard deux cent mille", nullptr},
        FrenchRow{"SeventyEightyNinetyOneInGroups",
                  "71081091",
                  "soixante et onze millions quatre-vingt-un mille quatre-vingt-onze",
                  "septante et un millions huitante et un mille nonante et un",
                  "septante et un millions quatre-vingt-un mille nonante et un"},
        FrenchRow{"Largest",
                  "999999999999",
                  "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf "
                  "millions neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf",
                  "neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf cent "
                  "nonante-neuf mille neuf cent nonante-neuf"}),
    RowName());

// A feminine name: the "un" that counts the name itself becomes "une"; the "un" of a scale word
// ("vingt et un mille", "un million") and onze stay. Same columns as FrenchRow.
class FrenchFeminineWords : public ::testing::TestWithParam<FrenchRow> {};

// The last argument asks for the feminine. These columns hold the complete result, final space
// included, and the test adds nothing. FrenchWords uses the same row type but adds the space
// itself, so a row copied from one table to the other must be adapted.
TEST_P(FrenchFeminineWords, CountsAFeminineName)
{
    const FrenchRow& row = GetParam();
    const QString digits = QString::fromLatin1(row.digits);
    const QString fr = QString::fromUtf8(row.fr);
    const QString chBe = row.chBe ? QString::fromUtf8(row.chBe) : fr;
    const QString be = row.be ? QString::fromUtf8(row.be) : chBe;
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::France, u"livres", true), fr);
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::BelgiumSwiss, u"livres", true), chBe);
    EXPECT_EQ(ConvNbreLettresFr(digits, FrenchVariant::Belgium, u"livres", true), be);
}

// Only the last group can give "une": 21021 is "vingt et un mille vingt et une". The variants part
// at 71, which is "soixante et onze " in France but "septante et une " in the two others, because
// only the latter ends in un. Exact millions keep "un million de ", with no feminine form at all.
INSTANTIATE_TEST_SUITE_P(
    Feminine,
    FrenchFeminineWords,
    ::testing::Values(
        FrenchRow{"Zero", "0", "zéro ", nullptr},
        FrenchRow{"One", "1", "une ", nullptr},
        FrenchRow{"Two", "2", "deux ", nullptr},
        FrenchRow{"Eleven", "11", "onze ", nullptr},
        FrenchRow{"TwentyOne", "21", "vingt et une ", nullptr},
        FrenchRow{"ThirtyOne", "31", "trente et une ", nullptr},
        FrenchRow{"SixtyOne", "61", "soixante et une ", nullptr},
        FrenchRow{"SeventyOne", "71", "soixante et onze ", "septante et une "},
        FrenchRow{"EightyOne", "81", "quatre-vingt-une ", "huitante et une ", "quatre-vingt-une "},
        FrenchRow{"NinetyOne", "91", "quatre-vingt-onze ", "nonante et une "},
        FrenchRow{"HundredOne", "101", "cent une ", nullptr},
        FrenchRow{"HundredEightyOne",
                  "181",
                  "cent quatre-vingt-une ",
                  "cent huitante et une ",
                  "cent quatre-vingt-une "},
        FrenchRow{"ThousandOne", "1001", "mille une ", nullptr},
        FrenchRow{"TwentyOneThousand", "21000", "vingt et un mille ", nullptr},
        FrenchRow{"TwentyOneThousandTwentyOne", "21021", "vingt et un mille vingt et une ", nullptr},
        FrenchRow{"EightyOneThousandEightyOne",
                  "81081",
                  "quatre-vingt-un mille quatre-vingt-une ",
                  "huitante et un mille huitante et une ",
                  "quatre-vingt-un mille quatre-vingt-une "},
        FrenchRow{"Million", "1000000", "un million de ", nullptr},
        FrenchRow{"TwentyOneMillions", "21000000", "vingt et un millions de ", nullptr},
        FrenchRow{"MillionOne", "1000001", "un million une ", nullptr},
        FrenchRow{"MilliardOne", "1000000001", "un milliard une ", nullptr},
        FrenchRow{"MillionThousand", "1001000", "un million mille ", nullptr}),
    RowName());

// Exact millions and milliards end with the article of the plural currency name.
struct ArticleRow {
    const char* name;
    const char* digits;
    const char* currencyPlural;
    // The whole result with its own ending, to which the test adds nothing: "d'" must touch the
    // name that follows, while "de " and plain words end in a space.
    const char* expected;
};

class FrenchArticle : public ::testing::TestWithParam<ArticleRow> {};

// One text serves the three variants because no row has a group that ends in 70 to 99, where their
// words differ. A row such as 80000000 would fail for BelgiumSwiss, which writes huitante.
TEST_P(FrenchArticle, FollowsExactMillions)
{
    const ArticleRow& row = GetParam();
    const QString expected = QString::fromUtf8(row.expected);
    const QString currency = QString::fromUtf8(row.currencyPlural);
    for (FrenchVariant variant : {FrenchVariant::France, FrenchVariant::BelgiumSwiss, FrenchVariant::Belgium})
        EXPECT_EQ(ConvNbreLettresFr(QString::fromLatin1(row.digits), variant, currency), expected)
            << static_cast<int>(variant);
}

// The article elides before a vowel, be it accented, capital or the ligature œ, and also before
// yens and the sign €, which gets the same article as the word euros. It appears only when nothing
// remains below the millions: 2005000000 ends in "millions d'", but 3001000 ends in "mille " and
// 1000001 in "un ".
INSTANTIATE_TEST_SUITE_P(
    Elision,
    FrenchArticle,
    ::testing::Values(ArticleRow{"MillionEuros", "1000000", "euros", "un million d'"},
                      ArticleRow{"MillionDollars", "1000000", "dollars", "un million de "},
                      ArticleRow{"TwoMilliardsEuros", "2000000000", "euros", "deux milliards d'"},
                      ArticleRow{"TwoHundredMillionsEuros", "200000000", "euros", "deux cents millions d'"},
                      ArticleRow{"MilliardYens", "1000000000", "yens", "un milliard d'"},
                      ArticleRow{"EuroSign", "3000000", "€", "trois millions d'"},
                      ArticleRow{"AccentedVowel", "2000000", "écus", "deux millions d'"},
                      ArticleRow{"CapitalAccentedVowel", "2000000", "Écus", "deux millions d'"},
                      ArticleRow{"Ligature", "2000000", "œufs", "deux millions d'"},
                      ArticleRow{"EmptyCurrency", "5000000", "", "cinq millions de "},
                      ArticleRow{
                          "MilliardAndMillions", "2005000000", "euros", "deux milliards cinq millions d'"},
                      ArticleRow{"NotExactMillions", "1000001", "euros", "un million un "},
                      ArticleRow{"ThousandsAfterMillions", "3001000", "euros", "trois millions mille "}),
    RowName());

struct GroupRow {
    const char* name;
    const char* group;
    // Place of the group counted from the right, starting at 1: units, thousands, millions,
    // milliards. It selects the scale word and also the agreement before it.
    qint16 rank;
    const char* expected;
};

class FrenchGroup : public ::testing::TestWithParam<GroupRow> {};

TEST_P(FrenchGroup, WritesOneGroupWithItsScale)
{
    const GroupRow& row = GetParam();
    EXPECT_EQ(TrouvNbreLettr(QString::fromLatin1(row.group), row.rank, FrenchVariant::France),
              QString::fromUtf8(row.expected));
}

// The same figures change with the rank. "1" is "un", then "mille" without un, then "un million".
// "300" gives "trois cent mille" at rank 2 but "trois cents millions" at rank 3, because million
// is a noun and mille is not. "480" keeps its s at rank 1, where nothing follows. No result has a
// trailing space.
INSTANTIATE_TEST_SUITE_P(
    Groups,
    FrenchGroup,
    ::testing::Values(GroupRow{"OneUnits", "1", 1, "un"},
                      GroupRow{"OneThousands", "1", 2, "mille"},
                      GroupRow{"OneMillions", "1", 3, "un million"},
                      GroupRow{"OneMilliards", "1", 4, "un milliard"},
                      GroupRow{"EightyThousands", "80", 2, "quatre-vingt mille"},
                      GroupRow{"EightyMilliards", "80", 4, "quatre-vingts milliards"},
                      GroupRow{"ThreeHundredThousands", "300", 2, "trois cent mille"},
                      GroupRow{"ThreeHundredMillions", "300", 3, "trois cents millions"},
                      GroupRow{"HundredOneThousands", "101", 2, "cent un mille"},
                      GroupRow{"FourHundredEightyUnits", "480", 1, "quatre cent quatre-vingts"}),
    RowName());

// The long scale of the 1961 decree: each power of a thousand from 10^6 on has a noun, which
// counts like million: "un billion", "deux billions", and an exact number takes "d'" or "de".
struct ScaleRow {
    // Kept to ASCII even where the noun has an accent, as in Decillion for "décillion": gtest
    // accepts only ASCII letters, digits and underscores in a parameter name.
    const char* name;
    // Number of zeros after the leading figures. It must be at least 3, because the test chops
    // three of them, and a multiple of three, so that the leading figures fall in the group that
    // the noun names.
    int power;
    const char* noun;
};

class FrenchScale : public ::testing::TestWithParam<ScaleRow> {};

// Five numbers per noun cover singular and plural, both articles, the s of vingt and cent before a
// noun, and a remainder after it. For power 6 they are 1000000, 2000000, 80000000, 200000001 and
// 1000001.
TEST_P(FrenchScale, NamesThePowerAsANoun)
{
    const ScaleRow& row = GetParam();
    const QString noun = QString::fromUtf8(row.noun);
    const QString zeros(row.power, u'0');
    EXPECT_EQ(ConvNbreLettresFr(u'1' + zeros, FrenchVariant::France, u"euros"),
              QStringLiteral("un ") + noun + QStringLiteral(" d'"));
    EXPECT_EQ(ConvNbreLettresFr(u'2' + zeros, FrenchVariant::France, u"livres"),
              QStringLiteral("deux ") + noun + QStringLiteral("s de "));
    EXPECT_EQ(ConvNbreLettresFr(QStringLiteral("80") + zeros, FrenchVariant::Belgium, u"euros"),
              QStringLiteral("quatre-vingts ") + noun + QStringLiteral("s d'"));
    // The 1 replaces the last zero, so the length and the noun stay the same. With a remainder
    // there is no article, though the currency is euros as above.
    EXPECT_EQ(
        ConvNbreLettresFr(QStringLiteral("200") + zeros.chopped(1) + u'1', FrenchVariant::France, u"euros"),
        QStringLiteral("deux cents ") + noun + QStringLiteral("s un "));
    EXPECT_EQ(ConvNbreLettresFr(
                  u'1' + zeros.chopped(3) + QStringLiteral("001"), FrenchVariant::France, u"euros", true),
              QStringLiteral("un ") + noun + QStringLiteral(" une "));
}

// The last row gives the longest numbers: 200 and 63 more figures make 66, the most that is
// written before the size message takes over.
INSTANTIATE_TEST_SUITE_P(Decree,
                         FrenchScale,
                         ::testing::Values(ScaleRow{"Million", 6, "million"},
                                           ScaleRow{"Milliard", 9, "milliard"},
                                           ScaleRow{"Billion", 12, "billion"},
                                           ScaleRow{"Billiard", 15, "billiard"},
                                           ScaleRow{"Trillion", 18, "trillion"},
                                           ScaleRow{"Trilliard", 21, "trilliard"},
                                           ScaleRow{"Quadrillion", 24, "quadrillion"},
                                           ScaleRow{"Quadrilliard", 27, "quadrilliard"},
                                           ScaleRow{"Quintillion", 30, "quintillion"},
                                           ScaleRow{"Quintilliard", 33, "quintilliard"},
                                           ScaleRow{"Sextillion", 36, "sextillion"},
                                           ScaleRow{"Sextilliard", 39, "sextilliard"},
                                           ScaleRow{"Septillion", 42, "septillion"},
                                           ScaleRow{"Septilliard", 45, "septilliard"},
                                           ScaleRow{"Octillion", 48, "octillion"},
                                           ScaleRow{"Octilliard", 51, "octilliard"},
                                           ScaleRow{"Nonillion", 54, "nonillion"},
                                           ScaleRow{"Nonilliard", 57, "nonilliard"},
                                           ScaleRow{"Decillion", 60, "décillion"},
                                           ScaleRow{"Decilliard", 63, "décilliard"}),
                         RowName());

// Numbers that need several nouns at once, or none for the zeros between them. As a plain TEST it
// is registered under FrenchWords, apart from the Numbers/FrenchWords of the table.
TEST(FrenchWords, JoinsTheLargeNouns)
{
    // 1001 and 60 zeros is 10^63 + 10^60: two neighbouring groups of 1 each take their own noun,
    // and the article comes once, at the end.
    EXPECT_EQ(ConvNbreLettresFr(QStringLiteral("1001") + QString(60, u'0'), FrenchVariant::France, u"euros"),
              QStringLiteral("un décilliard un décillion d'"));
    // This is 10^18 + 10^6. The three groups of zeros between trillion and million (billiard,
    // billion, milliard) leave no word.
    EXPECT_EQ(ConvNbreLettresFr(u"1000000000001000000", FrenchVariant::BelgiumSwiss, u"francs"),
              QStringLiteral("un trillion un million de "));
    // 66 nines are 22 groups of 999, and each holds "quatre-vingt-dix-neuf" once, so a lost or
    // repeated group would change the count.
    EXPECT_EQ(
        ConvNbreLettresFr(QString(66, u'9'), FrenchVariant::France, u"euros").count(u"quatre-vingt-dix-neuf"),
        22);
}

// The limit is on the number of figures, and the three variants share it. The size message is
// returned alone, without the final space or article that words would have.
TEST(FrenchWordsErrors, SixtySevenFiguresGiveTheSizeMessage)
{
    const QString message = Localisation::Txt_EntrerNbreAuDessousDe();
    // 10^66, the smallest number of 67 figures and so the first one refused.
    const QString reach = u'1' + QString(66, u'0');
    EXPECT_EQ(ConvNbreLettresFr(reach, FrenchVariant::France, u"euros"), message);
    EXPECT_EQ(ConvNbreLettresFr(QString(67, u'9'), FrenchVariant::BelgiumSwiss, u"euros"), message);
    EXPECT_EQ(ConvNbreLettresFr(QString(67, u'9'), FrenchVariant::Belgium, u"euros"), message);
    EXPECT_EQ(ConvNbreLettresFr(u'1' + QString(100, u'0'), FrenchVariant::France, u"euros"), message);
}

} // namespace
