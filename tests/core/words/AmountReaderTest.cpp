// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts written by hand as people write cheques: the value read and the rules named; and words
// that are no amount, refused with the word that stops them.
#include "words/core/AmountReader.h"
#include "words/core/AmountCheck.h"

#include "support/RowName.h"
#include "words/PrintQString.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Short names for the usages of the tables below; UsageOf turns each into the WordsUsage given to
// the comparer.
enum class Usage { Fr, Fr1990, FrHyphens, ChBe, Be, En };

// The two flags after the language are the 1990 spelling, then hyphens everywhere. Both are bool,
// so swapping them still compiles: Fr1990 would then ask for hyphens and FrHyphens for the
// rectified spelling.
WordsUsage UsageOf(Usage usage)
{
    switch (usage) {
    case Usage::Fr:
        return {WordsLanguage::French, false, false};
    case Usage::Fr1990:
        return {WordsLanguage::French, true, false};
    case Usage::FrHyphens:
        return {WordsLanguage::French, false, true};
    case Usage::ChBe:
        return {WordsLanguage::FrenchBelgiumSwiss, false, false};
    case Usage::Be:
        return {WordsLanguage::FrenchBelgium, false, false};
    case Usage::En:
        // English leaves the switch and takes the return below it, so the function returns a value
        // on each path without a default label, which would keep compilers from warning about a
        // usage added later and not handled here.
        break;
    }
    return {WordsLanguage::English, false, false};
}

// One cheque: the words, the usage they are judged by, the amount expected and the slips expected.
// Words with a slip are still read to their value, as in "trois milles euros", which gives 3000
// and names one rule.
struct ChequeRow {
    const char* name;
    const char* text;
    Usage usage;
    quint64 whole;
    // Zero both when the words have no cents and when they say so; a row such as "cinquante
    // centimes" has 0 in `whole` and 50 here.
    int cents;
    // Empty when the words are just what the writer would write in that usage. The order counts:
    // "quatre vingt milles euros" must give the hyphen rule before the one on mille.
    const char* rules; // the identifiers of the rules named, in order, separated by spaces
};

class ChequeWordings : public ::testing::TestWithParam<ChequeRow> {};

// The reading gets the text alone, and the usage comes in only with the comparison. So "septante
// euros" is read as 70 for everyone, and it is the comparison with the usage of France that names
// a rule.
TEST_P(ChequeWordings, ReadsTheValueAndNamesTheRules)
{
    const ChequeRow& row = GetParam();
    const AmountReading reading = ReadAmount(QString::fromUtf8(row.text));
    // The test stops here on a refusal, since the value, the cents and the differences of a
    // reading that failed would only add misleading failures.
    ASSERT_FALSE(reading.error) << AmountReadErrorText(reading).toStdString();
    // The whole part is kept as figures in a string, which lets a reading go beyond what an
    // integer type holds; the row's number is therefore turned into text to be compared.
    EXPECT_EQ(reading.whole, QString::number(row.whole));
    EXPECT_EQ(reading.cents, row.cents);
    QStringList rules, lines;
    // The identifiers are gathered for the check and the readable lines for the failure message,
    // in one pass so that both stay in the same order.
    for (const SpellingDifference& difference : CompareWithWriter(reading, UsageOf(row.usage))) {
        rules.append(SpellingRuleId(difference.rule));
        lines.append(DifferenceLine(difference));
    }
    // An empty list joins to an empty string, which matches the rows with no rule. Comparing the
    // whole joined text makes a missing rule, an extra one or a change of order fail.
    EXPECT_EQ(rules.join(u' '), QString::fromUtf8(row.rules)) << lines.join(u'\n').toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cheques,
    ChequeWordings,
    ::testing::Values(
        ChequeRow{"WellWrittenWithEtBeforeTheCents", "deux cent quatre-vingt mille euros et cinquante centimes", Usage::Fr, 280000, 50, ""},
        ChequeRow{"VingtEndingTheNumberTakesAnS", "quatre-vingt euros", Usage::Fr, 80, 0, "vingt_pluriel"},
        ChequeRow{"MilleIsInvariable", "trois milles euros", Usage::Fr, 3000, 0, "mille_invariable"},
        ChequeRow{"RectifiedSpellingWhereTraditionalIsAsked", "vingt-et-un euros", Usage::Fr, 21, 0, "orthographe_1990"},
        ChequeRow{"TraditionalSpellingWhereRectifiedIsAsked", "deux cent vingt et un euros", Usage::Fr1990, 221, 0, "orthographe_traditionnelle"},
        ChequeRow{"RectifiedSpellingWellWritten", "trois millions deux-cent-mille euros", Usage::Fr1990, 3200000, 0, ""},
        ChequeRow{"CentsBeforeAnotherNumber", "deux cents un euros", Usage::Fr, 201, 0, "cent_invariable"},
        ChequeRow{"CentEndingTheNumberTakesAnS", "deux cent euros", Usage::Fr, 200, 0, "cent_pluriel"},
        ChequeRow{"VingtsBeforeMille", "quatre-vingts mille euros", Usage::Fr, 80000, 0, "vingt_invariable"},
        ChequeRow{"CentsBeforeMille", "deux cents mille euros", Usage::Fr, 200000, 0, "cent_invariable"},
        ChequeRow{"VingtBeforeMillionsTakesAnS", "quatre-vingt millions d'euros", Usage::Fr, 80000000, 0, "vingt_pluriel"},
        ChequeRow{"MillionsTakeAnS", "deux million d'euros", Usage::Fr, 2000000, 0, "nom_pluriel"},
        ChequeRow{"OneMillionTakesNoS", "un millions d'euros", Usage::Fr, 1000000, 0, "nom_pluriel"},
        ChequeRow{"NoUnBeforeMille", "un mille euros", Usage::Fr, 1000, 0, "un_devant_mille_cent"},
        ChequeRow{"NoUnBeforeCent", "un cent euros", Usage::Fr, 100, 0, "un_devant_mille_cent"},
        ChequeRow{"EtMissingBeforeUn", "vingt un euros", Usage::Fr, 21, 0, "et_un"},
        ChequeRow{"NoEtAfterQuatreVingt", "quatre-vingt et un euros", Usage::Fr, 81, 0, "et_un"},
        ChequeRow{"HyphenMissingBelowAHundred", "vingt deux euros", Usage::Fr, 22, 0, "trait_union"},
        ChequeRow{"HyphensMissingInSeventySeven", "soixante dix sept euros", Usage::Fr, 77, 0, "trait_union"},
        ChequeRow{"NoHyphenAroundMillion", "trois-millions deux-cent-mille euros", Usage::Fr1990, 3200000, 0, "trait_union_nom"},
        ChequeRow{"WordsRunTogether", "quatrevingts euros", Usage::Fr, 80, 0, "mots_soudes"},
        ChequeRow{"OctanteIsAnOldSwissForm", "octante euros", Usage::ChBe, 80, 0, "octante"},
        ChequeRow{"SeptanteIsNotOfFrance", "septante euros", Usage::Fr, 70, 0, "dizaines_belges"},
        ChequeRow{"HuitanteIsNotOfBelgium", "huitante euros", Usage::Be, 80, 0, "huitante_suisse"},
        ChequeRow{"SoixanteDixWhereSeptanteIsWritten", "soixante-dix euros", Usage::ChBe, 70, 0, "dizaines_france"},
        ChequeRow{"BelgiumKeepsQuatreVingtUn", "quatre-vingt-un euros", Usage::Be, 81, 0, ""},
        ChequeRow{"SwissNonanteEtUn", "nonante et un francs", Usage::ChBe, 91, 0, ""},
        ChequeRow{"OnzeCentsIsInformal", "onze cents euros", Usage::Fr, 1100, 0, "centaines_familieres"},
        ChequeRow{"DouzeCentTrenteIsInformal", "douze cent trente euros", Usage::Fr, 1230, 0, "centaines_familieres"},
        ChequeRow{"UneBeforeAMasculineName", "une euro", Usage::Fr, 1, 0, "genre_un"},
        ChequeRow{"UneBeforeLivres", "vingt et un livres", Usage::Fr, 21, 0, "genre_un"},
        ChequeRow{"FeminineWellWritten", "vingt et une livres", Usage::Fr, 21, 0, ""},
        ChequeRow{"PluralFromTwo", "deux euro", Usage::Fr, 2, 0, "devise_accord"},
        ChequeRow{"SingularForOne", "un euros", Usage::Fr, 1, 0, "devise_accord"},
        ChequeRow{"ArticleAfterExactMillions", "un million euros", Usage::Fr, 1000000, 0, "article_devise"},
        ChequeRow{"ElidedArticle", "deux millions d'euros", Usage::Fr, 2000000, 0, ""},
        ChequeRow{"ArticleBeforeAConsonant", "deux millions de dollars", Usage::Fr, 2000000, 0, ""},
        ChequeRow{"MilliardsAndMillions", "deux milliards trois cents millions d'euros", Usage::Fr, 2300000000, 0, ""},
        ChequeRow{"CommaBeforeTheCents", "vingt euros, cinquante centimes", Usage::Fr, 20, 50, ""},
        ChequeRow{"EtBeforeTheCents", "vingt euros et un centime", Usage::Fr, 20, 1, ""},
        ChequeRow{"CentsWithoutTheirName", "vingt euros cinquante", Usage::Fr, 20, 50, ""},
        ChequeRow{"NoCurrency", "mille neuf cent quatre-vingt-quatre", Usage::Fr, 1984, 0, ""},
        ChequeRow{"CentsAlone", "cinquante centimes", Usage::Fr, 0, 50, ""},
        ChequeRow{"CapitalsAnywhere", "Deux Cent Vingt EUROS", Usage::Fr, 220, 0, ""},
        ChequeRow{"Zero", "zéro euro", Usage::Fr, 0, 0, ""},
        ChequeRow{"DollarsAndCents", "cinq dollars et cinq cents", Usage::Fr, 5, 5, ""},
        ChequeRow{"TypographicApostrophe", "trois millions d’euros", Usage::Fr, 3000000, 0, ""},
        ChequeRow{"HyphensEverywhereOption", "cent-vingt-trois euros", Usage::FrHyphens, 123, 0, ""},
        ChequeRow{"HyphenMissingWithTheOption", "cent vingt-trois euros", Usage::FrHyphens, 123, 0, "traits_union_partout"},
        ChequeRow{"TwoSlipsInOneNumber", "quatre vingt milles euros", Usage::Fr, 80000, 0, "trait_union mille_invariable"},
        ChequeRow{"EnglishBritish", "one hundred and five dollars", Usage::En, 105, 0, ""},
        ChequeRow{"EnglishWithoutAnd", "one hundred five dollars", Usage::En, 105, 0, "and_britannique"},
        ChequeRow{"EnglishHyphenIsFree", "twenty-one dollars", Usage::En, 21, 0, ""},
        ChequeRow{"EnglishScaleWordsTakeNoS", "two hundreds dollars", Usage::En, 200, 0, "anglais_invariable"},
        ChequeRow{"EnglishWithCents", "one thousand and one dollars and five cents", Usage::En, 1001, 5, ""}),
    RowName());
// clang-format on

struct RefusedRow {
    const char* name;
    const char* text;
    // Empty: no word at all, as for spaces and a lone hyphen. NotANumber: a word the reader does
    // not know. Misplaced: a known word, or a comma, where it cannot stand. TooManyCents: cents
    // that reach a hundred.
    AmountReadError error;
    // The word the reading stopped at, which is not always the first odd one to the eye: in "deux
    // mille trois millions" it is "millions", since "trois" can still follow "mille". Empty when
    // the text holds no word.
    const char* word;
};

class RefusedWords : public ::testing::TestWithParam<RefusedRow> {};

// Checks the kind of error, the word kept in the reading and the message shown for it, as the
// three can go wrong separately.
TEST_P(RefusedWords, NamesTheWordThatStopsTheReading)
{
    const RefusedRow& row = GetParam();
    const AmountReading reading = ReadAmount(QString::fromUtf8(row.text));
    // Must be an ASSERT: the next line dereferences the error, which is not allowed when the
    // reading succeeded. The message then shows the value that was read by mistake.
    ASSERT_TRUE(reading.error) << reading.whole.toStdString();
    EXPECT_EQ(*reading.error, row.error) << AmountReadErrorText(reading).toStdString();
    EXPECT_EQ(reading.word, QString::fromUtf8(row.word));
    // With no word to name, the quoted form below would be an empty pair of quotes, so the message
    // is checked only for rows that have a word.
    if (*row.word != '\0') {
        // The message puts the word between French quotation marks with no-break spaces inside, so
        // a line break can never part a mark from the word. Ordinary spaces there would make this
        // check fail.
        EXPECT_TRUE(AmountReadErrorText(reading).contains(QStringLiteral("«\u00a0") + reading.word +
                                                          QStringLiteral("\u00a0»")));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NonNumbers,
    RefusedWords,
    ::testing::Values(
        RefusedRow{"Nothing", "", AmountReadError::Empty, ""},
        RefusedRow{"OnlySpaces", "  -  ", AmountReadError::Empty, ""},
        RefusedRow{"AWordThatIsNoNumber", "vingt pommes", AmountReadError::NotANumber, "pommes"},
        RefusedRow{"ANearWordIsNotGuessed", "vingtaine d'euros", AmountReadError::NotANumber, "vingtaine"},
        RefusedRow{"AMisspeltNumber", "vignt euros", AmountReadError::NotANumber, "vignt"},
        RefusedRow{"Figures", "20 euros", AmountReadError::NotANumber, "20"},
        RefusedRow{"PlainText", "bonjour", AmountReadError::NotANumber, "bonjour"},
        RefusedRow{"TwoTens", "vingt trente", AmountReadError::Misplaced, "trente"},
        RefusedRow{"TwoUnits", "vingt-deux trois", AmountReadError::Misplaced, "trois"},
        RefusedRow{"HundredTwice", "cent cent", AmountReadError::Misplaced, "cent"},
        RefusedRow{"MillionWithoutANumber", "million d'euros", AmountReadError::Misplaced, "million"},
        RefusedRow{"CurrencyAlone", "euros", AmountReadError::Misplaced, "euros"},
        RefusedRow{"MilleTwice", "deux mille mille", AmountReadError::Misplaced, "mille"},
        RefusedRow{"ScalesOutOfOrder", "deux mille trois millions", AmountReadError::Misplaced, "millions"},
        RefusedRow{"EtEndingTheNumber", "vingt et", AmountReadError::Misplaced, "et"},
        RefusedRow{"EtWithNoCents", "cinq euros et", AmountReadError::Misplaced, "et"},
        RefusedRow{"ZeroBeforeANumber", "zéro un", AmountReadError::Misplaced, "un"},
        RefusedRow{"TeenAfterTwenty", "vingt douze", AmountReadError::Misplaced, "douze"},
        RefusedRow{"InformalHundredsBeforeMille", "douze cents mille", AmountReadError::Misplaced, "mille"},
        RefusedRow{"AHundredCents", "vingt euros cent centimes", AmountReadError::TooManyCents, "cent"},
        RefusedRow{"BeyondTheWriter", "mille milliards", AmountReadError::Misplaced, "milliards"},
        RefusedRow{"ThousandOfTheLargestScale", "mille décilliards", AmountReadError::Misplaced, "décilliards"},
        RefusedRow{"TwoCommas", "vingt, trente, quarante", AmountReadError::Misplaced, ","},
        RefusedRow{"CurrencyInsideTheNumber", "vingt euros trois euros", AmountReadError::Misplaced, "euros"},
        RefusedRow{"EnglishAndFrenchMixed", "twenty deux", AmountReadError::NotANumber, "deux"},
        RefusedRow{"EnglishWithAnUnknownCurrency", "one thousand and five pounds", AmountReadError::NotANumber, "pounds"}),
    RowName());
// clang-format on

TEST(AmountFiguresText, TwoDecimalsOnlyWithCents)
{
    // The decimal separator is the caller's choice: a comma here, a point in the last case.
    EXPECT_EQ(AmountFigures(ReadAmount(u"mille neuf cent quatre-vingt-quatre euros douze centimes"), u','),
              QStringLiteral("1984,12"));
    // Cents that are said but are zero leave no decimals: the text is "77", not "77,00".
    EXPECT_EQ(AmountFigures(ReadAmount(u"soixante-dix-sept euros zéro centime"), u','), QStringLiteral("77"));
    // Cents below ten are padded to two figures: 5 gives "1.05", where "1.5" would read as fifty
    // cents.
    EXPECT_EQ(AmountFigures(ReadAmount(u"un euro cinq centimes"), u'.'), QStringLiteral("1.05"));
}

// The words are compared with each usage the program knows, and those without any difference are
// kept. The joined names check the order of the usages as well as which ones are there.
TEST(UsagesAlike, NamesEveryUsageTheWordsAreRightIn)
{
    QStringList names;
    for (const WordsUsage& usage : UsagesWrittenAlike(ReadAmount(u"soixante-dix euros")))
        names.append(WordsUsageName(usage));
    // Seventy is "soixante-dix" in France under both spellings, while the Belgian and Swiss usages
    // write "septante", so only two names remain.
    EXPECT_EQ(names.join(u'|'), QStringLiteral("France|France (1990)"));
    names.clear();
    for (const WordsUsage& usage : UsagesWrittenAlike(ReadAmount(u"septante-deux")))
        names.append(WordsUsageName(usage));
    // No currency is needed for the comparison. The number alone rules out France and English, and
    // the 1990 spelling changes nothing in "septante-deux", so each remaining language appears
    // with both spellings.
    EXPECT_EQ(names.join(u'|'),
              QStringLiteral("Belgique et Suisse|Belgique et Suisse (1990)|Belgique|Belgique (1990)"));
    // The list is filled by appending, so without this the names of the previous words would stay
    // in front.
    names.clear();
    for (const WordsUsage& usage : UsagesWrittenAlike(ReadAmount(u"six euros")))
        names.append(WordsUsageName(usage));
    // "six" is the same word in French and in English, so all seven usages fit: three French ones
    // with two spellings each, and English once, as it has no 1990 spelling.
    EXPECT_EQ(names.join(u'|'),
              QStringLiteral("France|France (1990)|Belgique et Suisse|Belgique et Suisse (1990)|Belgique|"
                             "Belgique (1990)|anglais"));
}

} // namespace

namespace {

// A pasted text of any size is read in a time that grows with its length: a long word is not
// searched for number words run together, and the reading stops at the first word out of place.
TEST(RefusedWordsOfAnyLength, AreNamedAtOnce)
{
    // One word of 200000 letters that is no number word, nor begins like a run of them.
    const QString longWord(200000, u'a');
    const AmountReading word = ReadAmount(longWord);
    ASSERT_TRUE(word.error);
    EXPECT_EQ(*word.error, AmountReadError::NotANumber);
    // The word is kept whole, not cut. Only the sizes are compared, so that a failure does not
    // print hundreds of thousands of letters.
    EXPECT_EQ(word.word.size(), longWord.size());
    // Also 200000 letters without a space, but made of a real number word. Short words run
    // together are understood, as "quatrevingts" is in the table above; a run of this length must
    // be refused as no number instead of being taken apart.
    const QString runTogether = QStringLiteral("vingt").repeated(40000);
    // The error is compared without being dereferenced, so no ASSERT is needed first: a reading
    // without an error is simply unequal to the value.
    EXPECT_EQ(ReadAmount(runTogether).error, AmountReadError::NotANumber);
    // The space makes these 40000 separate words. The second "vingt" cannot follow the first, just
    // as "trente" cannot in "vingt trente", so the reading ends there and the rest of the text
    // does not matter.
    const AmountReading many = ReadAmount(QStringLiteral("vingt ").repeated(40000));
    ASSERT_TRUE(many.error);
    EXPECT_EQ(*many.error, AmountReadError::Misplaced);
    EXPECT_EQ(many.word, QStringLiteral("vingt"));
}

} // namespace
