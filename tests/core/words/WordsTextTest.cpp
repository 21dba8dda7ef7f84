// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/WordsText.h"

#include "messages/core/Localisation.h"
#include "support/RowName.h"
#include "words/PrintQString.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The words of a number written in `locale`; a number that gives an error fails the test.
QString Words(QStringView number, const WordsOptions& options, const QLocale& locale = QLocale::c())
{
    const WordsResult result = WordsText(NumberReading::Read(number, locale), options);
    // A non-fatal check, since the fatal ASSERT macros need a function that returns void. The
    // words are still returned, so the caller's comparison also reports what came out.
    EXPECT_FALSE(result.error.has_value()) << number.toString().toStdString();
    return result.words;
}

// Gives the error of a number that should be refused, and checks on the way that no words came
// with it. A number that converts fails here on its words and then gives an empty optional, which
// differs from any expected error.
std::optional<WordsError> ErrorOf(QStringView number, const WordsOptions& options, const QLocale& locale)
{
    const WordsResult result = WordsText(NumberReading::Read(number, locale), options);
    EXPECT_TRUE(result.words.isEmpty());
    return result.error;
}

// Sets of currency names a row can choose. The rows hold only this plain value, and MakeNames
// builds the strings when the test runs.
enum class Names { Euros, Dollars, Ecus, EuroSign, Empty };

// The four texts go in by position: unit singular, unit plural, hundredth singular, hundredth
// plural. The two feminine flags that follow them are left out and keep their defaults.
CurrencyNames MakeNames(Names names)
{
    switch (names) {
    case Names::Euros:
        return CurrencyNames::Defaults();
    case Names::Dollars:
        return {QStringLiteral("dollar"),
                QStringLiteral("dollars"),
                QStringLiteral("cent"),
                QStringLiteral("cents")};
    case Names::Ecus:
        // A name starting with an accented vowel, to show that the elision sees past the accent:
        // "deux millions d'écus".
        return {QStringLiteral("écu"), QStringLiteral("écus"), QStringLiteral("sou"), QStringLiteral("sous")};
    case Names::EuroSign:
        // The euro sign is no letter, yet it must take "d'" as the word "euros" does: "trois
        // millions d'€".
        return {QStringLiteral("€"), QStringLiteral("€"), QStringLiteral("c"), QStringLiteral("c")};
    // Leaves the switch for the empty value below. With no default label, a compiler that checks
    // enum switches can point out a new enumerator that has no case.
    case Names::Empty:
        break;
    }
    return {};
}

constexpr auto Fr = WordsLanguage::French;
// Has its own words for 70, 80 and 90: "septante", "huitante" and "nonante".
constexpr auto ChBe = WordsLanguage::FrenchBelgiumSwiss;
// Differs from ChBe at 80 only: "septante" and "nonante" are shared, but 80 stays "quatre-vingts"
// and 81 is "quatre-vingt-un".
constexpr auto Be = WordsLanguage::FrenchBelgium;
constexpr auto En = WordsLanguage::English;

// One amount with its options and the whole text expected, spaces included. With empty names,
// 2000000.5 gives "deux millions de  cinquante ": the spaces around each missing name remain,
// hence two in the middle and one at the end.
struct TextRow {
    const char* name;
    const char* number;
    WordsLanguage language;
    Names names;
    bool hyphens;
    bool capital;
    const char* expected;
};

class WordsTextAmounts : public ::testing::TestWithParam<TextRow> {};

// Checks the whole text for one set of options, read with the C locale that Words takes by
// default, so the point is the decimal separator in each row.
TEST_P(WordsTextAmounts, WritesTheAmount)
{
    const TextRow& row = GetParam();
    // Filled by position, so this depends on the member order of WordsOptions. Hyphens and capital
    // are both bool: swapping them there would still compile and would only show as wrong texts
    // here.
    const WordsOptions options{row.language, MakeNames(row.names), row.hyphens, row.capital};
    EXPECT_EQ(Words(QString::fromUtf8(row.number), options), QString::fromUtf8(row.expected));
}

// Zero and one take the singular name, in English as well: "zéro euro", "zero centime". Hyphens
// stop at the end of the number, so "deux-millions-de dollars" keeps a space before the name,
// while "d'" touches it. Rounding happens once, on the cents: 0.999 becomes 1.00 and gives "un
// euro zéro centime", and 2.004 drops to no cents. "Largest" has twelve whole figures, the most
// that the default options accept.
INSTANTIATE_TEST_SUITE_P(
    Amounts,
    WordsTextAmounts,
    ::testing::Values(
        TextRow{"Zero", "0", Fr, Names::Euros, false, false, "zéro euro zéro centime"},
        TextRow{"One", "1", Fr, Names::Euros, false, false, "un euro zéro centime"},
        TextRow{"Two", "2", Fr, Names::Euros, false, false, "deux euros zéro centime"},
        TextRow{"OneAndAHalf", "1.5", Fr, Names::Euros, false, false, "un euro cinquante centimes"},
        TextRow{"OneCent", "0.01", Fr, Names::Euros, false, false, "zéro euro un centime"},
        TextRow{"TwentyOneTwice",
                "21.21",
                Fr,
                Names::Euros,
                false,
                false,
                "vingt et un euros vingt et un centimes"},
        TextRow{"Eighty", "80", Fr, Names::Euros, false, false, "quatre-vingts euros zéro centime"},
        TextRow{"WithCents",
                "123.45",
                Fr,
                Names::Euros,
                false,
                false,
                "cent vingt-trois euros quarante-cinq centimes"},
        TextRow{"Hyphens",
                "123.45",
                Fr,
                Names::Euros,
                true,
                false,
                "cent-vingt-trois euros quarante-cinq centimes"},
        TextRow{"Capital",
                "123.45",
                Fr,
                Names::Euros,
                false,
                true,
                "Cent vingt-trois euros quarante-cinq centimes"},
        TextRow{"HyphensAndCapital",
                "21.21",
                Fr,
                Names::Euros,
                true,
                true,
                "Vingt-et-un euros vingt-et-un centimes"},
        TextRow{"Million", "1000000", Fr, Names::Euros, false, false, "un million d'euros zéro centime"},
        TextRow{"MillionsHyphens",
                "2000000",
                Fr,
                Names::Euros,
                true,
                false,
                "deux-millions-d'euros zéro centime"},
        TextRow{"MillionsDollars",
                "2000000",
                Fr,
                Names::Dollars,
                false,
                false,
                "deux millions de dollars zéro cent"},
        TextRow{"MillionsDollarsHyphens",
                "2000000",
                Fr,
                Names::Dollars,
                true,
                false,
                "deux-millions-de dollars zéro cent"},
        TextRow{"MillionsEcus", "2000000", Fr, Names::Ecus, false, false, "deux millions d'écus zéro sou"},
        TextRow{
            "MillionsEuroSign", "3000000.02", Fr, Names::EuroSign, false, false, "trois millions d'€ deux c"},
        TextRow{"MillionsEmptyNames",
                "2000000.5",
                Fr,
                Names::Empty,
                false,
                false,
                "deux millions de  cinquante "},
        TextRow{"DollarsSingular", "1.01", Fr, Names::Dollars, false, false, "un dollar un cent"},
        TextRow{"DollarsPlural", "2.02", En, Names::Dollars, false, false, "two dollars two cents"},
        TextRow{"BelgianSeventyOne",
                "71.71",
                ChBe,
                Names::Euros,
                false,
                false,
                "septante et un euros septante et un centimes"},
        TextRow{
            "BelgianEighty", "80.8", ChBe, Names::Euros, false, false, "huitante euros huitante centimes"},
        TextRow{"BelgiumSeventyOne",
                "71.71",
                Be,
                Names::Euros,
                false,
                false,
                "septante et un euros septante et un centimes"},
        TextRow{"BelgiumEighty",
                "80.81",
                Be,
                Names::Euros,
                false,
                false,
                "quatre-vingts euros quatre-vingt-un centimes"},
        TextRow{"BelgiumNinetyOne",
                "91.91",
                Be,
                Names::Euros,
                true,
                false,
                "nonante-et-un euros nonante-et-un centimes"},
        TextRow{"BelgiumMillions",
                "80000000",
                Be,
                Names::Euros,
                false,
                true,
                "Quatre-vingts millions d'euros zéro centime"},
        TextRow{"EnglishFiveCents", "1.05", En, Names::Euros, false, false, "one euro five centimes"},
        TextRow{"EnglishThousands",
                "1234.56",
                En,
                Names::Euros,
                false,
                false,
                "one thousand two hundred and thirty four euros fifty six centimes"},
        TextRow{"EnglishHyphensCapital",
                "101",
                En,
                Names::Euros,
                true,
                true,
                "One-hundred-and-one euros zero centime"},
        TextRow{"EnglishBillion",
                "1000000001",
                En,
                Names::Euros,
                false,
                false,
                "one billion and one euros zero centime"},
        TextRow{"SpacesIgnored", "1 000", Fr, Names::Euros, false, false, "mille euros zéro centime"},
        TextRow{"RoundedOnceUp", "0.999", Fr, Names::Euros, false, false, "un euro zéro centime"},
        TextRow{"RoundedCents", "2.004", Fr, Names::Euros, false, false, "deux euros zéro centime"},
        TextRow{"NegativeZero", "-0", Fr, Names::Euros, false, false, "zéro euro zéro centime"},
        TextRow{"Exponent", "1e3", Fr, Names::Euros, false, false, "mille euros zéro centime"},
        TextRow{"Largest",
                "999999999999.99",
                ChBe,
                Names::Euros,
                false,
                false,
                "neuf cent nonante-neuf milliards neuf cent nonante-neuf millions neuf cent "
                "nonante-neuf mille neuf cent nonante-neuf euros nonante-neuf centimes"}),
    RowName());

// Feminine currency names, the unit and the hundredth apart; only French changes, and only the
// "un" that counts the name itself.
struct FeminineRow {
    // The two gender flags are separate fields because each must act on its own name: 1.01 with
    // only the unit feminine gives "une livre un pence".
    const char* name;
    const char* number;
    WordsLanguage language;
    bool hyphens;
    bool unitFeminine;
    bool hundredthFeminine;
    const char* expected;
};

class WordsTextFeminine : public ::testing::TestWithParam<FeminineRow> {};

// Uses the same two names in each row, so differences between the texts come from the number, the
// language, the hyphens and the flags.
TEST_P(WordsTextFeminine, WritesTheAmount)
{
    const FeminineRow& row = GetParam();
    WordsOptions options;
    options.language = row.language;
    // All six members by position: the four texts, then the flags for the unit and the hundredth.
    // "pence" serves as singular and plural, which leaves the numeral as the only part of the
    // hundredth that can change.
    options.names = {QStringLiteral("livre"),
                     QStringLiteral("livres"),
                     QStringLiteral("pence"),
                     QStringLiteral("pence"),
                     row.unitFeminine,
                     row.hundredthFeminine};
    options.hyphens = row.hyphens;
    EXPECT_EQ(Words(QString::fromUtf8(row.number), options), QString::fromUtf8(row.expected));
}

// An "un" that counts a scale word stays masculine: 21000 is "vingt et un mille livres" and
// 1000001 is "un million une livres". Numbers ending in "onze" have no "un" to change, so 71 stays
// "soixante et onze" in French but becomes "septante et une" in ChBe. The last row shows English
// ignoring both flags.
INSTANTIATE_TEST_SUITE_P(
    Feminine,
    WordsTextFeminine,
    ::testing::Values(
        FeminineRow{"OneBoth", "1.01", Fr, false, true, true, "une livre une pence"},
        FeminineRow{"OneUnitOnly", "1.01", Fr, false, true, false, "une livre un pence"},
        FeminineRow{"OneHundredthOnly", "1.01", Fr, false, false, true, "un livre une pence"},
        FeminineRow{"Masculine", "21.21", Fr, false, false, false, "vingt et un livres vingt et un pence"},
        FeminineRow{"TwentyOne", "21.21", Fr, false, true, true, "vingt et une livres vingt et une pence"},
        FeminineRow{
            "TwentyOneHyphens", "21.21", Fr, true, true, true, "vingt-et-une livres vingt-et-une pence"},
        FeminineRow{
            "TwentyOneSwiss", "21.21", ChBe, true, true, true, "vingt-et-une livres vingt-et-une pence"},
        FeminineRow{"ThirtyOneFortyOne",
                    "31.41",
                    Fr,
                    false,
                    true,
                    true,
                    "trente et une livres quarante et une pence"},
        FeminineRow{"FiftyOneSixtyOne",
                    "51.61",
                    ChBe,
                    false,
                    true,
                    true,
                    "cinquante et une livres soixante et une pence"},
        FeminineRow{
            "SeventyOne", "71.71", Fr, false, true, true, "soixante et onze livres soixante et onze pence"},
        FeminineRow{"SeventyOneSwiss",
                    "71.71",
                    ChBe,
                    false,
                    true,
                    true,
                    "septante et une livres septante et une pence"},
        FeminineRow{
            "EightyOne", "81.81", Fr, false, true, true, "quatre-vingt-une livres quatre-vingt-une pence"},
        FeminineRow{"EightyOneHyphens",
                    "81.81",
                    Fr,
                    true,
                    true,
                    true,
                    "quatre-vingt-une livres quatre-vingt-une pence"},
        FeminineRow{"EightyOneSwiss",
                    "81.81",
                    ChBe,
                    false,
                    true,
                    true,
                    "huitante et une livres huitante et une pence"},
        FeminineRow{"EightyOneSwissHyphens",
                    "81.81",
                    ChBe,
                    true,
                    true,
                    true,
                    "huitante-et-une livres huitante-et-une pence"},
        FeminineRow{
            "NinetyOne", "91.91", Fr, false, true, true, "quatre-vingt-onze livres quatre-vingt-onze pence"},
        FeminineRow{
            "NinetyOneSwiss", "91.91", ChBe, false, true, true, "nonante et une livres nonante et une pence"},
        FeminineRow{"Eleven", "11.11", Fr, false, true, true, "onze livres onze pence"},
        FeminineRow{"HundredOne", "101.01", Fr, false, true, true, "cent une livres une pence"},
        FeminineRow{"HundredOneHyphens", "101.01", ChBe, true, true, true, "cent-une livres une pence"},
        FeminineRow{"ThousandOne", "1001", Fr, false, true, true, "mille une livres zéro pence"},
        FeminineRow{
            "TwentyOneThousand", "21000", Fr, false, true, true, "vingt et un mille livres zéro pence"},
        FeminineRow{"TwentyOneThousandHyphens",
                    "21000",
                    ChBe,
                    true,
                    true,
                    true,
                    "vingt-et-un-mille livres zéro pence"},
        FeminineRow{"Million", "1000000", Fr, false, true, true, "un million de livres zéro pence"},
        FeminineRow{"MillionHyphens", "1000000", ChBe, true, true, true, "un-million-de livres zéro pence"},
        FeminineRow{"TwentyOneMillions",
                    "21000000",
                    Fr,
                    false,
                    true,
                    true,
                    "vingt et un millions de livres zéro pence"},
        FeminineRow{"MillionOne", "1000001", Fr, false, true, true, "un million une livres zéro pence"},
        FeminineRow{
            "MillionOneHyphens", "1000001", ChBe, true, true, true, "un-million-une livres zéro pence"},
        FeminineRow{"ZeroOneCent", "0.01", Fr, false, true, true, "zéro livre une pence"},
        FeminineRow{"English", "1.01", En, false, true, true, "one livre one pence"}),
    RowName());

// Puts gender together with two other rules. The language is left at its default, which is French.
TEST(WordsText, FeminineKeepsTheElisionAndTheCapital)
{
    WordsOptions options;
    // Both names start with a vowel, so a unit after "million" needs "d'".
    options.names = {QStringLiteral("once"),
                     QStringLiteral("onces"),
                     QStringLiteral("obole"),
                     QStringLiteral("oboles"),
                     true,
                     true};
    options.capital = true;
    // The "un" here counts "million" and stays masculine although "once" is feminine; the single
    // hundredth becomes "une obole".
    EXPECT_EQ(Words(u"1000000.01", options), QStringLiteral("Un million d'onces une obole"));
    // The capital goes to the first letter of the whole text, after the change to "une"; the
    // hundredths keep their small letter.
    EXPECT_EQ(Words(u"1.21", options), QStringLiteral("Une once vingt et une oboles"));
}

// The locale decides what counts as a decimal separator when the number is read. The same figures
// are tried with a comma and with a point.
TEST(WordsText, ReadsWithTheGivenLocale)
{
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(Words(u"12,5", WordsOptions{}, french), QStringLiteral("douze euros cinquante centimes"));
    // In French the separator is the comma, so a point makes the text unreadable as a number
    // instead of being taken for a decimal point.
    EXPECT_EQ(ErrorOf(u"12.5", WordsOptions{}, french), WordsError::NotANumber);
}

// A field with nothing typed is not a mistake: the result has neither words nor an error. Words
// checks the missing error itself, so comparing with an empty string covers both halves.
TEST(WordsText, EmptyTextGivesEmptyResult)
{
    EXPECT_EQ(Words(u"", WordsOptions{}), QString());
    // Spaces alone count as empty text, not as something that fails to be a number.
    EXPECT_EQ(Words(u"   ", WordsOptions{}), QString());
}

// Texts that give an error instead of words, in every language.
struct ErrorRow {
    // The language is not a field, because the test tries each row in all four.
    const char* name;
    const char* number;
    WordsError expected;
};

class WordsTextErrors : public ::testing::TestWithParam<ErrorRow> {};

// An error must come out the same whatever the options. Hyphens and capital are both on, so the
// steps that rework the words would show if they put any text beside the error.
TEST_P(WordsTextErrors, GivesTheMessageAlone)
{
    const ErrorRow& row = GetParam();
    for (WordsLanguage language : {Fr, ChBe, Be, En}) {
        const WordsOptions options{language, CurrencyNames::Defaults(), true, true};
        // Comparing with the optional also fails when no error is given. The language number is
        // added to the message because one row runs four times under a single test name.
        EXPECT_EQ(ErrorOf(QString::fromUtf8(row.number), options, QLocale::c()), row.expected)
            << static_cast<int>(language);
    }
}

// The sign is judged before rounding: -0.001 would round to zero but is still Negative, whereas
// "-0" among the amounts is a plain zero. The size is judged after rounding: 999999999999.996 has
// twelve whole figures, but its cents carry it to 1000000000000.00, which has thirteen.
INSTANTIATE_TEST_SUITE_P(
    Errors,
    WordsTextErrors,
    ::testing::Values(ErrorRow{"NotANumber", "abc", WordsError::NotANumber},
                      ErrorRow{"TwoSeparators", "1.2.3", WordsError::NotANumber},
                      ErrorRow{"Negative", "-5", WordsError::Negative},
                      ErrorRow{"NegativeCents", "-0.001", WordsError::Negative},
                      ErrorRow{"ThirteenFigures", "1000000000000", WordsError::TooLarge},
                      ErrorRow{"RoundedUpToThirteenFigures", "999999999999.996", WordsError::TooLarge},
                      ErrorRow{"TwentyOneFigures", "1e20", WordsError::TooLarge}),
    RowName());

// Cents are rounded half up on the figures as written, as a till does; no double lies between.
struct CentsRow {
    // Only the number varies here; the language and the names are fixed in the test.
    const char* name;
    const char* number;
    const char* expected;
};

class WordsTextCents : public ::testing::TestWithParam<CentsRow> {};

// Guards against reading the amount through a double. The nearest double to 1.005 lies slightly
// below it, so rounding that value would give 1.00 and lose the cent.
TEST_P(WordsTextCents, RoundsHalfUpOnTheFigures)
{
    const WordsOptions options{Fr, CurrencyNames::Defaults(), false, false};
    EXPECT_EQ(Words(QString::fromUtf8(GetParam().number), options), QString::fromUtf8(GetParam().expected));
}

// The third decimal decides. 2.675 goes up to 68 cents, while 0.0149999 stays at 1 because its
// third figure is 4; rounding in several steps would wrongly reach 2. A carry can cross the point
// and lengthen the number: 999.9950 becomes 1000.00. An exponent is applied first, so 1005e-3
// rounds as 1.005 does.
INSTANTIATE_TEST_SUITE_P(
    HalfUp,
    WordsTextCents,
    ::testing::Values(
        CentsRow{"OneAndAHalfCent", "1.005", "un euro un centime"},
        CentsRow{"TwoSixtySevenAndAHalf", "2.675", "deux euros soixante-huit centimes"},
        CentsRow{"OneAndAHalfCentAlone", "0.015", "zéro euro deux centimes"},
        CentsRow{"TwelveThirtyFourAndAHalf", "12.345", "douze euros trente-cinq centimes"},
        CentsRow{"JustBelowTheHalf", "0.0149999", "zéro euro un centime"},
        CentsRow{"CarriedIntoTheWhole", "0.995", "un euro zéro centime"},
        CentsRow{"CarriedIntoANewFigure", "999.9950", "mille euros zéro centime"},
        CentsRow{"ExponentMovesThePoint", "1005e-3", "un euro un centime"},
        CentsRow{"FiguresBeyondADouble", "100000000000.015", "cent milliards d'euros deux centimes"}),
    RowName());

// The window writes twelve figures; the tool asks for the converters' reach.
TEST(WordsText, WholeFiguresIsTheReach)
{
    // The limit is left out here and keeps its default of twelve whole figures, so the first
    // number, with thirteen, is refused.
    WordsOptions options{Fr, CurrencyNames::Defaults(), false, false};
    EXPECT_EQ(ErrorOf(QStringLiteral("1000000000000"), options, QLocale::c()), WordsError::TooLarge);
    // From here on the same options accept up to 66 whole figures, the longest that the checks
    // below see converted.
    options.wholeFigures = WordsReach;
    // The number refused above now has words. French counts on the long scale, where a million
    // millions is "un billion", and the elision applies to it as to "million".
    EXPECT_EQ(Words(QStringLiteral("1000000000000.5"), options),
              QStringLiteral("un billion d'euros cinquante centimes"));
    // 999 followed by 63 zeros makes 66 figures, the last length accepted. Only the first 30
    // characters are compared, which cut "neuf" short, so the scale word is not checked here.
    EXPECT_EQ(Words(QStringLiteral("999") + QString(63, u'0'), options).left(30),
              QStringLiteral("neuf cent quatre-vingt-dix-neu"));
    // A 1 followed by 66 zeros has 67 figures, one too many.
    EXPECT_EQ(ErrorOf(u'1' + QString(66, u'0'), options, QLocale::c()), WordsError::TooLarge);
    // The same value written with an exponent: the limit counts the figures of the number, not the
    // characters typed.
    EXPECT_EQ(ErrorOf(QStringLiteral("1e66"), options, QLocale::c()), WordsError::TooLarge);
    // 66 nines fit, but .995 rounds up to a whole unit and the carry makes a 67th figure. The
    // limit must therefore be checked after rounding, at this size too.
    EXPECT_EQ(ErrorOf(QString(66, u'9') + QStringLiteral(".995"), options, QLocale::c()),
              WordsError::TooLarge);
}

// A row text and the language it stands for, or no value when the text is not a known row.
struct RowLanguage {
    const char* name;
    const char* row;
    std::optional<WordsLanguage> language;
};

// Shares its name with the global function WordsLanguageRows and hides it within this namespace.
class WordsLanguageRows : public ::testing::TestWithParam<RowLanguage> {};

TEST_P(WordsLanguageRows, MapsThePopupRow)
{
    // Compares optionals, so a row that should be unknown fails if it maps to any language at all.
    EXPECT_EQ(WordsLanguageFromRow(QString::fromLatin1(GetParam().row)), GetParam().language);
}

// Texts must match exactly: "be" is known but "BE" is not, and "ch be" takes a space, not a
// hyphen. Empty text gives no value instead of falling back to a default language.
INSTANTIATE_TEST_SUITE_P(Rows,
                         WordsLanguageRows,
                         ::testing::Values(RowLanguage{"English", "en", En},
                                           RowLanguage{"France", "fr", Fr},
                                           RowLanguage{"BelgiumSwiss", "ch be", ChBe},
                                           RowLanguage{"Belgium", "be", Be},
                                           RowLanguage{"BelgiumUpperCase", "BE", std::nullopt},
                                           RowLanguage{"Hyphenated", "ch-be", std::nullopt},
                                           RowLanguage{"Empty", "", std::nullopt}),
                         RowName());

// The settings file keeps the row text and older files name the first three rows: their texts
// and positions stay, and every row maps to a language with a description of its own.
TEST(LanguageRowList, KeepTheirOrderAndHaveDescriptions)
{
    // The leading :: is needed to reach the function; without it the name would mean the test
    // class above.
    const std::span<const QStringView> rows = ::WordsLanguageRows();
    // Copied into a vector because std::span has no equality operator.
    const std::vector<QStringView> texts(rows.begin(), rows.end());
    // The outer parentheses keep the commas in the braces from being read as separate macro
    // arguments. Comparing the whole list pins the order and the number of rows, so a new row has
    // to be added here too.
    EXPECT_EQ(texts, (std::vector<QStringView>{u"en", u"fr", u"ch be", u"be"}));
    QStringList descriptions;
    for (QStringView row : rows) {
        const std::optional<WordsLanguage> language = WordsLanguageFromRow(row);
        // Fatal on purpose: the next line dereferences the optional, which must not happen when it
        // is empty.
        ASSERT_TRUE(language.has_value()) << row.toString().toStdString();
        descriptions << WordsLanguageDescription(*language);
    }
    // An empty string equals a null QString, so this finds a language whose description is blank
    // either way.
    EXPECT_FALSE(descriptions.contains(QString()));
    // removeDuplicates returns how many entries it took out, so 0 means that no two rows share a
    // description. It changes the list, so checks on the full list belong before it.
    EXPECT_EQ(descriptions.removeDuplicates(), 0);
}

} // namespace
