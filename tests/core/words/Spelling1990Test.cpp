// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/Spelling1990.h"
#include "words/core/WordsText.h"

#include "support/RowName.h"
#include "words/PrintQString.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// One amount with the whole text expected for it. The currency is not a field, since the expected
// texts rely on the default euro names.
struct RectifiedRow {
    const char* name;
    const char* number;
    WordsLanguage language;
    bool hyphens;
    const char* expected;
};

class Spelling1990Amounts : public ::testing::TestWithParam<RectifiedRow> {};

// Runs the spelling through WordsText, so the option is covered along with the rule. The two
// switches differ on 3200000: spelling1990 alone gives "trois millions deux-cent-mille", while
// hyphens as well gives "trois-millions-deux-cent-mille".
TEST_P(Spelling1990Amounts, HyphensBetweenTheNumeralsOnly)
{
    const RectifiedRow& row = GetParam();
    WordsOptions options;
    options.language = row.language;
    options.hyphens = row.hyphens;
    options.spelling1990 = true;
    const WordsResult result =
        WordsText(NumberReading::Read(QString::fromLatin1(row.number), QLocale::c()), options);
    // The expected text is read as UTF-8 because of words such as "zéro"; the number is plain
    // ASCII, so Latin-1 is enough for it.
    EXPECT_EQ(result.words, QString::fromUtf8(row.expected));
}

constexpr auto Fr = WordsLanguage::French;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Amounts,
    Spelling1990Amounts,
    ::testing::Values(
        RectifiedRow{"EtJoinedToo", "221", Fr, false, "deux-cent-vingt-et-un euros zéro centime"},
        RectifiedRow{"NoHyphenAroundMillions", "3200000", Fr, false, "trois millions deux-cent-mille euros zéro centime"},
        RectifiedRow{"PluralKeptBeforeMillions", "200000000", Fr, false, "deux-cents millions d'euros zéro centime"},
        RectifiedRow{"MilleIsANumeral", "1980", Fr, false, "mille-neuf-cent-quatre-vingts euros zéro centime"},
        RectifiedRow{"UnMillionStaysApart", "1000001", Fr, false, "un million un euros zéro centime"},
        RectifiedRow{"MilliardsAndMillions", "2005000000", Fr, false, "deux milliards cinq millions d'euros zéro centime"},
        RectifiedRow{"CentsToo", "21.21", Fr, false, "vingt-et-un euros vingt-et-un centimes"},
        RectifiedRow{"OneWordUnchanged", "16", Fr, false, "seize euros zéro centime"},
        RectifiedRow{"SwissSeptanteEtUn", "71", WordsLanguage::FrenchBelgiumSwiss, false, "septante-et-un euros zéro centime"},
        RectifiedRow{"BelgiumToo", "191", WordsLanguage::FrenchBelgium, false, "cent-nonante-et-un euros zéro centime"},
        RectifiedRow{"WithHyphensEverywhere", "3200000", Fr, true, "trois-millions-deux-cent-mille euros zéro centime"},
        RectifiedRow{"EnglishUnchanged", "21", WordsLanguage::English, false, "twenty one euros zero centime"}),
    RowName());
// clang-format on

TEST(Spelling1990, KeepsTheTrailingArticleAndSpace)
{
    // The ending must come back untouched because the currency name follows it directly: "d'"
    // takes no space before "euros", while "de " brings its own.
    EXPECT_EQ(Spelling1990(u"deux millions d'"), QStringLiteral("deux millions d'"));
    EXPECT_EQ(Spelling1990(u"trois millions de "), QStringLiteral("trois millions de "));
    // Spaces between numerals become hyphens, but the last one separates the number from the name
    // and must stay a space.
    EXPECT_EQ(Spelling1990(u"quatre-vingt mille un "), QStringLiteral("quatre-vingt-mille-un "));
}

TEST(Spelling1990, LargerScaleNounsStayApartToo)
{
    // "billions" keeps spaces on both sides as "millions" does, while the numerals after it are
    // joined.
    EXPECT_EQ(Spelling1990(u"deux billions trois cent mille "),
              QStringLiteral("deux billions trois-cent-mille "));
    EXPECT_EQ(Spelling1990(u"un billiard vingt et un "), QStringLiteral("un billiard vingt-et-un "));
}

} // namespace
