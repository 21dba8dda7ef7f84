// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the writer writes is read back to its value, and the comparer finds no difference
// with the usage it was written in.
#include "words/core/AmountCheck.h"
#include "words/core/AmountReader.h"
#include "words/core/WordsText.h"

#include "support/RowName.h"
#include "words/PrintQString.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// Sets of currency names the amounts are written with. They differ in gender, in first letter and
// in whether the plural differs from the singular, since the words around the name depend on
// these.
enum class Names { Euros, Dollars, Livres, Ecus, EuroSign };

// The same names go to the writer and to the reader, so a set can hold any names the two agree on.
CurrencyNames MakeNames(Names names)
{
    switch (names) {
    case Names::Euros:
        return CurrencyNames::Defaults();
    case Names::Dollars:
        // In French "cent" is also the number 100, so the reader has to tell from its place
        // whether "cents" counts hundreds or names the coins, as in "cinq dollars et cinq cents".
        return {QStringLiteral("dollar"),
                QStringLiteral("dollars"),
                QStringLiteral("cent"),
                QStringLiteral("cents")};
    case Names::Livres:
        // The only set written out here that also gives the two flags after the four names; the
        // others built here leave them at their defaults. In French "livre" is feminine, so 21 is
        // "vingt et une livres".
        return {QStringLiteral("livre"),
                QStringLiteral("livres"),
                QStringLiteral("penny"),
                QStringLiteral("pence"),
                true,
                false};
    case Names::Ecus:
        // The name starts with an accented vowel, so French elides the article after exact
        // millions: "deux millions d'écus".
        return {QStringLiteral("écu"), QStringLiteral("écus"), QStringLiteral("sou"), QStringLiteral("sous")};
    case Names::EuroSign:
        break;
    }
    // A sign has one form for singular and plural, so these names cannot show by themselves
    // whether the amount is one or more.
    return {QStringLiteral("€"), QStringLiteral("€"), QStringLiteral("c"), QStringLiteral("c")};
}

constexpr std::array<WordsLanguage, 4> Languages = {WordsLanguage::French,
                                                    WordsLanguage::FrenchBelgiumSwiss,
                                                    WordsLanguage::FrenchBelgium,
                                                    WordsLanguage::English};

// Every usage and option of the writer: language, hyphens everywhere, capital, 1990 spelling.
std::vector<WordsOptions> EveryUsageAndOption(Names names)
{
    // For one set of names this gives 28 entries: 4 languages times 2 x 2 x 2 options make 32,
    // less the 4 of English with the rectified spelling.
    std::vector<WordsOptions> all;
    for (WordsLanguage language : Languages)
        for (bool hyphens : {false, true})
            for (bool capital : {false, true})
                for (bool rectified : {false, true}) {
                    if (language == WordsLanguage::English && rectified)
                        continue; // the 1990 spelling is French only
                    // The values go by position: language, names, hyphens, capital, 1990 spelling.
                    // The last three are all bool, so a change of order still compiles and would
                    // silently test other options than those meant.
                    all.push_back({language, MakeNames(names), hyphens, capital, rectified});
                }
    return all;
}

// Writes `figures` with `options`, reads the words back and compares them with the writer;
// returns a description of the miss, or nothing.
std::optional<std::string> Miss(const QString& figures, const WordsOptions& options)
{
    // The C locale makes the point the decimal separator, whatever the settings of the machine
    // that runs the test.
    const WordsResult written = WordsText(NumberReading::Read(figures, QLocale::c()), options);
    if (written.error)
        return std::nullopt; // beyond the writer: nothing to read back
    // The reader is given the names the words were written with, so that "sou" or "c" is taken as
    // a currency and not as an unknown word.
    const AmountReading reading = ReadAmount(written.words, options.names);
    const auto describe = [&](const QString& what) {
        return (figures + QStringLiteral(" → ") + written.words + QStringLiteral(" : ") + what).toStdString();
    };
    if (reading.error)
        return describe(AmountReadErrorText(reading));
    const QString back = AmountFigures(reading, u'.');
    // A double is exact enough here: twelve figures and two decimals make fourteen significant
    // figures, and a double keeps fifteen. Longer amounts go through MissBeyondTwelveFigures,
    // which compares text.
    const double value = figures.toDouble();
    // The expected text goes through AmountFigures too, so both sides have the same form: "1.5"
    // becomes "1.50", and an amount without cents has no decimals.
    const QString expected = AmountFigures(
        [&] {
            AmountReading r;
            // The added half cent keeps a value stored just below a whole number from being cut to
            // the one before. It cannot carry real cents over: 999999999999.99 plus 0.005 is still
            // cut to 999999999999.
            r.whole = QString::number(static_cast<quint64>(value + 0.005));
            // Rounding comes before the remainder, since value * 100 may fall just under the whole
            // number of cents. For 1.05 it rounds to 105, and the remainder is 5.
            r.cents = static_cast<int>(std::llround(value * 100) % 100);
            return r;
        }(),
        u'.');
    if (back != expected)
        return describe(back);
    // The comparer takes the 1990 spelling before the hyphens, the reverse of their order in the
    // options. The capital is not passed at all: words with and without it must both compare
    // without a difference.
    const QList<SpellingDifference> differences =
        CompareWithWriter(reading, {options.language, options.spelling1990, options.hyphens});
    if (!differences.isEmpty())
        return describe(DifferenceLine(differences.front()));
    return std::nullopt;
}

// The amounts of the writer's own tables, those it writes.
const char* const TableAmounts[] = {
    "0",          "0.01",       "1",          "1.01",         "1.05",
    "1.21",       "1.5",        "2",          "2.02",         "5",
    "11",         "11.11",      "12.5",       "17",           "21",
    "21.21",      "22",         "31",         "31.41",        "51.61",
    "61",         "70",         "71",         "71.71",        "72",
    "77",         "80",         "80.8",       "80.81",        "81",
    "81.81",      "82",         "89",         "90",           "91",
    "91.91",      "97",         "99",         "100",          "101",
    "101.01",     "120",        "121",        "123.45",       "171",
    "180",        "181",        "200",        "201",          "300",
    "342",        "480",        "1000",       "1001",         "1100",
    "1234.56",    "2021",       "21000",      "21021",        "80000",
    "81000",      "81081",      "100005",     "101001",       "200000",
    "1000000",    "1000000.01", "1000001",    "1000005",      "1001000",
    "1001001",    "1005000",    "2000000",    "2000000.5",    "3000000",
    "3000000.02", "3001000",    "5000000",    "12345678",     "21000000",
    "71081091",   "80000000",   "80000001",   "200000000",    "200001000",
    "999999999",  "1000000000", "1000000001", "1000001000",   "1000200000",
    "1500000000", "2000000000", "2005000000", "999999999999", "999999999999.99"};

TEST(AmountRoundTrip, EveryAmountOfTheWritersTablesInEveryUsage)
{
    int misses = 0;
    for (Names names : {Names::Euros, Names::Dollars, Names::Livres, Names::Ecus, Names::EuroSign})
        for (const WordsOptions& options : EveryUsageAndOption(names))
            for (const char* amount : TableAmounts)
                if (const auto miss = Miss(QString::fromLatin1(amount), options)) {
                    // ADD_FAILURE records the miss and lets the loops go on, so one run shows
                    // several misses; the count below ends the test at the 21st, before a general
                    // breakage floods the output.
                    ADD_FAILURE() << *miss;
                    if (++misses > 20)
                        return;
                }
}

// Random amounts over the whole range, each number of figures as likely as another; the usages,
// options and currency names are taken in turn, so that every combination writes hundreds of them.
TEST(AmountRoundTrip, RandomAmountsInEveryUsageAndOption)
{
    constexpr int Amounts = 100'000;
    // The fixed seed gives the same sequence of numbers on each run, so a miss can be found again
    // by running the test once more.
    std::mt19937_64 random(20270104);
    const std::array<Names, 5> allNames = {
        Names::Euros, Names::Dollars, Names::Livres, Names::Ecus, Names::EuroSign};
    // Five sets of names with 28 options each make 140 combinations; taken in turn over 100000
    // amounts, each one gets 714 or 715 of them.
    std::vector<WordsOptions> usages;
    for (Names names : allNames)
        for (const WordsOptions& options : EveryUsageAndOption(names))
            usages.push_back(options);
    int misses = 0;
    for (int i = 0; i < Amounts; ++i) {
        // The number of figures is drawn before the amount. Drawing straight from the whole range
        // would give twelve figures nine times out of ten and almost never a small amount.
        const int figures = std::uniform_int_distribution<int>(1, 12)(random);
        quint64 limit = 1;
        for (int f = 0; f < figures; ++f)
            limit *= 10;
        // With 3 figures the limit is 1000 and the amount runs from 0 to 999, so it may also come
        // out shorter. The largest limit, 10^12, fits easily in 64 bits.
        const quint64 whole = std::uniform_int_distribution<quint64>(0, limit - 1)(random);
        const int cents = std::uniform_int_distribution<int>(0, 99)(random);
        // Without the zero in front, 5 cents after 12 would be written "12.5" and tested as fifty
        // cents.
        const QString amount = QString::number(whole) + u'.' + QString::number(cents).rightJustified(2, u'0');
        if (const auto miss = Miss(amount, usages[static_cast<std::size_t>(i) % usages.size()])) {
            ADD_FAILURE() << *miss;
            if (++misses > 20)
                return;
        }
    }
    EXPECT_EQ(misses, 0);
}

} // namespace

namespace {

// Writes `whole` (figures, no leading zero) and `cents` past the window's twelve figures, as the
// tool does, reads the words back and compares them with the writer; a description of the miss,
// or nothing.
std::optional<std::string> MissBeyondTwelveFigures(const QString& whole, int cents, WordsOptions options)
{
    // The options are taken by value because the limit on figures is raised here, for this call
    // only; the caller's list keeps its own.
    options.wholeFigures = WordsReach;
    const QString centsFigures = QString::number(cents).rightJustified(2, u'0');
    const WordsResult written =
        WordsText(NumberReading::Read(whole + u'.' + centsFigures, QLocale::c()), options);
    // A refusal is a miss here, unlike in Miss: callers pass at most 66 figures, which the raised
    // limit must allow.
    if (written.error)
        return (whole + QStringLiteral(": not written")).toStdString();
    const AmountReading reading = ReadAmount(written.words, options.names);
    const auto describe = [&](const QString& what) {
        return (whole + QStringLiteral(" → ") + written.words + QStringLiteral(" : ") + what).toStdString();
    };
    if (reading.error)
        return describe(AmountReadErrorText(reading));
    // The expected text is put together from the figures themselves, as no built-in number type
    // holds 66 of them exactly. A zero at the front of `whole` would not come back from the
    // reading and would count as a miss.
    const QString expected = cents == 0 ? whole : whole + u'.' + centsFigures;
    if (const QString back = AmountFigures(reading, u'.'); back != expected)
        return describe(back);
    const QList<SpellingDifference> differences =
        CompareWithWriter(reading, {options.language, options.spelling1990, options.hyphens});
    if (!differences.isEmpty())
        return describe(DifferenceLine(differences.front()));
    return std::nullopt;
}

// The language belongs to the row because the same noun stands for different powers: "trillion" is
// 10^18 in the French rows and 10^12 in the English ones.
struct PowerRow {
    const char* name;
    WordsLanguage language;
    // A multiple of three, as the scale nouns go up by thousands; the test divides it by three to
    // know how many groups stand below the noun.
    int power;
    const char* noun; // the scale noun the writer writes for 10^power
};

class PowerNames : public ::testing::TestWithParam<PowerRow> {};

// Each scale noun is written and read back alone, in the plural, with every group below it and
// as the largest number of its rank, in every usage of its language.
TEST_P(PowerNames, AreWrittenAndReadBack)
{
    const PowerRow& row = GetParam();
    const QString zeros(row.power, u'0');
    WordsOptions options;
    options.language = row.language;
    options.wholeFigures = WordsReach;
    // Checks the noun itself, which the round trip cannot do: a wrong noun that the writer and the
    // reader shared would still come back to the right value.
    EXPECT_TRUE(WordsText(NumberReading::Read(u'1' + zeros, QLocale::c()), options)
                    .words.contains(QString::fromUtf8(row.noun)));
    // Three figures more than the zeros fill the noun's own group: for power 12, fifteen nines,
    // the last number before the next scale. For power 63 this makes 66 figures.
    const QString nines(row.power + 3, u'9');
    // For power 12 this becomes 2071071071071: two of the noun, then 71 in each of the four groups
    // below. Seventy-one has its own wording in France, "soixante et onze", and another in Belgium
    // and Switzerland.
    QString everyGroup = QStringLiteral("2");
    for (int g = 0; g < row.power / 3; ++g)
        everyGroup += QStringLiteral("071");
    for (const WordsOptions& usage : EveryUsageAndOption(Names::Euros)) {
        // Keeps the usages on the same side as the row, English or not. A French row thus runs in
        // the 24 French, Belgian and Swiss options, which share the scale nouns, and an English
        // row in 4.
        if ((usage.language == WordsLanguage::English) != (row.language == WordsLanguage::English))
            continue;
        // For power 12 the third amount is 2000000000001: the last zero gives way to a 1, so the
        // empty groups between the noun and the unit must be passed over without a word and
        // without losing their place.
        for (const QString& whole :
             {u'1' + zeros, u'2' + zeros, u'2' + zeros.chopped(1) + u'1', everyGroup, nines})
            if (const auto miss = MissBeyondTwelveFigures(whole, 0, usage))
                ADD_FAILURE() << *miss;
        // An exact power followed by one cent: the currency comes right after the scale noun,
        // where French wants an article, and the cents must still be read after it.
        if (const auto miss = MissBeyondTwelveFigures(u'1' + zeros, 1, usage))
            ADD_FAILURE() << *miss;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, PowerNames,
    ::testing::Values(
        PowerRow{"Billion", WordsLanguage::French, 12, "billion"},
        PowerRow{"Billiard", WordsLanguage::French, 15, "billiard"},
        PowerRow{"Trillion", WordsLanguage::French, 18, "trillion"},
        PowerRow{"Trilliard", WordsLanguage::French, 21, "trilliard"},
        PowerRow{"Quadrillion", WordsLanguage::French, 24, "quadrillion"},
        PowerRow{"Quadrilliard", WordsLanguage::French, 27, "quadrilliard"},
        PowerRow{"Quintillion", WordsLanguage::French, 30, "quintillion"},
        PowerRow{"Quintilliard", WordsLanguage::French, 33, "quintilliard"},
        PowerRow{"Sextillion", WordsLanguage::French, 36, "sextillion"},
        PowerRow{"Sextilliard", WordsLanguage::French, 39, "sextilliard"},
        PowerRow{"Septillion", WordsLanguage::French, 42, "septillion"},
        PowerRow{"Septilliard", WordsLanguage::French, 45, "septilliard"},
        PowerRow{"Octillion", WordsLanguage::French, 48, "octillion"},
        PowerRow{"Octilliard", WordsLanguage::French, 51, "octilliard"},
        PowerRow{"Nonillion", WordsLanguage::French, 54, "nonillion"},
        PowerRow{"Nonilliard", WordsLanguage::French, 57, "nonilliard"},
        PowerRow{"Decillion", WordsLanguage::French, 60, "décillion"},
        PowerRow{"Decilliard", WordsLanguage::French, 63, "décilliard"},
        PowerRow{"EnglishTrillion", WordsLanguage::English, 12, "trillion"},
        PowerRow{"EnglishQuadrillion", WordsLanguage::English, 15, "quadrillion"},
        PowerRow{"EnglishQuintillion", WordsLanguage::English, 18, "quintillion"},
        PowerRow{"EnglishSextillion", WordsLanguage::English, 21, "sextillion"},
        PowerRow{"EnglishSeptillion", WordsLanguage::English, 24, "septillion"},
        PowerRow{"EnglishOctillion", WordsLanguage::English, 27, "octillion"},
        PowerRow{"EnglishNonillion", WordsLanguage::English, 30, "nonillion"},
        PowerRow{"EnglishDecillion", WordsLanguage::English, 33, "decillion"},
        PowerRow{"EnglishUndecillion", WordsLanguage::English, 36, "undecillion"},
        PowerRow{"EnglishDuodecillion", WordsLanguage::English, 39, "duodecillion"},
        PowerRow{"EnglishTredecillion", WordsLanguage::English, 42, "tredecillion"},
        PowerRow{"EnglishQuattuordecillion", WordsLanguage::English, 45, "quattuordecillion"},
        PowerRow{"EnglishQuindecillion", WordsLanguage::English, 48, "quindecillion"},
        PowerRow{"EnglishSexdecillion", WordsLanguage::English, 51, "sexdecillion"},
        PowerRow{"EnglishSeptendecillion", WordsLanguage::English, 54, "septendecillion"},
        PowerRow{"EnglishOctodecillion", WordsLanguage::English, 57, "octodecillion"},
        PowerRow{"EnglishNovemdecillion", WordsLanguage::English, 60, "novemdecillion"},
        PowerRow{"EnglishVigintillion", WordsLanguage::English, 63, "vigintillion"}),
    RowName());
// clang-format on

// Random amounts of 20 to 66 figures, in every usage and option taken in turn.
TEST(AmountRoundTrip, RandomAmountsOfTwentyToSixtySixFigures)
{
    constexpr int Amounts = 4'000;
    std::mt19937_64 random(20270105);
    std::vector<WordsOptions> usages;
    // Four sets of names with 28 options each make 112 combinations, so each one gets 35 or 36 of
    // the 4000 amounts.
    for (Names names : {Names::Euros, Names::Dollars, Names::Livres, Names::EuroSign})
        for (const WordsOptions& options : EveryUsageAndOption(names))
            usages.push_back(options);
    int misses = 0;
    for (int i = 0; i < Amounts; ++i) {
        // Both bounds can be drawn, so amounts of the greatest length the writer accepts are tried
        // as well.
        const int figures = std::uniform_int_distribution<int>(20, WordsReach)(random);
        // The amount is built as text, one figure at a time, because so many figures fit in no
        // integer type the generator could draw from.
        QString whole(figures, u'0');
        for (QChar& figure : whole)
            figure = QChar(u'0' + std::uniform_int_distribution<int>(0, 9)(random));
        // The first figure is drawn again between 1 and 9, as MissBeyondTwelveFigures needs a
        // number without a leading zero.
        whole[0] = QChar(u'1' + std::uniform_int_distribution<int>(0, 8)(random));
        const int cents = std::uniform_int_distribution<int>(0, 99)(random);
        if (const auto miss =
                MissBeyondTwelveFigures(whole, cents, usages[static_cast<std::size_t>(i) % usages.size()])) {
            ADD_FAILURE() << *miss;
            if (++misses > 20)
                return;
        }
    }
    EXPECT_EQ(misses, 0);
}

} // namespace
