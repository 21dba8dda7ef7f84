// SPDX-License-Identifier: GPL-3.0-or-later
// A property of the reader and the comparer: the writer's words for a random amount, with one
// slip of a known kind made at a random place, are read back to the amount, and the comparer
// names that slip's rule, and only it.
#include "words/core/AmountCheck.h"
#include "words/core/AmountReader.h"
#include "words/core/WordsText.h"

#include "words/PrintQString.h"

#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

struct Slip {
    const char* name;
    const char* pattern; // where the slip can be made
    const char* replacement;
    std::optional<SpellingRule> rule; // none: the words stay right (a capital letter)
};

const Slip Slips[] = {
    {"VingtsBeforeANumber", "quatre-vingt(?=-| mille)", "quatre-vingts", SpellingRule::VingtInvariable},
    {"VingtWithoutItsS", "quatre-vingts", "quatre-vingt", SpellingRule::VingtPluriel},
    {"CentsBeforeANumber",
     "(?<=deux |trois |quatre |cinq |six |sept |huit |neuf )cent(?= )",
     "cents",
     SpellingRule::CentInvariable},
    {"CentWithoutItsS", "\\bcents\\b", "cent", SpellingRule::CentPluriel},
    {"Milles", "\\bmille\\b", "milles", SpellingRule::MilleInvariable},
    {"MillionWithoutItsS", "(?<=\\bmillion|\\bmilliard)s\\b", "", SpellingRule::NomPluriel},
    {"HyphenLeftOut", "(?<=\\w)-(?=\\w)", " ", SpellingRule::TraitUnion},
    {"HyphensOf1990", " et ", "-et-", SpellingRule::Orthographe1990},
    {"EtLeftOut", " et (?=un\\b|onze\\b)", " ", SpellingRule::EtUn},
    {"WordsRunTogether", "(?<=\\w)-(?=\\w)", "", SpellingRule::MotsSoudes},
    {"UnBeforeMille",
     "(^|(?<=illions |illiards |illion |illiard ))(?=mille\\b)",
     "un ",
     SpellingRule::UnDevant},
    {"CurrencyInTheSingular", "\\beuros\\b", "euro", SpellingRule::DeviseAccord},
    {"ArticleLeftOut", "d'(?=euros)", "", SpellingRule::ArticleDevise},
    {"CapitalLetter", "\\b\\w", "", std::nullopt},
};

// One group of three figures: any, with the round ones that the rules are about often enough.
quint64 RandomGroup(std::mt19937_64& random)
{
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    if (kind < 10)
        return std::uniform_int_distribution<quint64>(0, 999)(random);
    if (kind < 13)
        return 100 * std::uniform_int_distribution<quint64>(1, 9)(random); // deux cents
    if (kind < 15)
        return 80; // quatre-vingts
    if (kind < 19)
        return 0; // a silent group: an exact number of thousands or millions
    return 1;
}

// The writer's words for a random amount over the whole range, France, no option.
QString RandomAmountWords(std::mt19937_64& random, quint64& whole, int& cents)
{
    const int groups = std::uniform_int_distribution<int>(1, 4)(random);
    whole = 0;
    for (int g = 0; g < groups; ++g)
        whole = whole * 1000 + RandomGroup(random);
    cents = std::uniform_int_distribution<int>(0, 99)(random);
    const QString amount = QString::number(whole) + u'.' + QString::number(cents).rightJustified(2, u'0');
    return WordsText(NumberReading::Read(amount, QLocale::c()), WordsOptions{}).words;
}

// Makes the slip at the match `which` of its places; false when the words have none.
bool MakeSlip(QString& words, const Slip& slip, std::mt19937_64& random)
{
    const QRegularExpression places(QString::fromUtf8(slip.pattern),
                                    QRegularExpression::UseUnicodePropertiesOption);
    QList<QRegularExpressionMatch> matches;
    for (auto it = places.globalMatch(words); it.hasNext();)
        matches.append(it.next());
    if (matches.isEmpty())
        return false;
    const auto which = std::uniform_int_distribution<qsizetype>(0, matches.size() - 1)(random);
    const QRegularExpressionMatch& match = matches[which];
    const QString replacement = slip.rule ? QString::fromUtf8(slip.replacement) : match.captured().toUpper();
    words.replace(match.capturedStart(), match.capturedLength(), replacement);
    return true;
}

class OneSlip : public ::testing::TestWithParam<Slip> {};

TEST_P(OneSlip, IsReadBackAndItsRuleNamed)
{
    const Slip& slip = GetParam();
    std::mt19937_64 random(std::hash<std::string>{}(slip.name));
    constexpr int Trials = 400;
    int made = 0;
    for (int trial = 0; trial < Trials * 100 && made < Trials; ++trial) {
        quint64 whole = 0;
        int cents = 0;
        QString words = RandomAmountWords(random, whole, cents);
        const QString written = words;
        if (!MakeSlip(words, slip, random))
            continue;
        ++made;
        const AmountReading reading = ReadAmount(words);
        ASSERT_FALSE(reading.error) << words.toStdString() << " : "
                                    << AmountReadErrorText(reading).toStdString();
        ASSERT_EQ(reading.whole, QString::number(whole)) << words.toStdString();
        ASSERT_EQ(reading.cents, cents) << words.toStdString();
        const QList<SpellingDifference> differences = CompareWithWriter(reading, WordsUsage{});
        QStringList lines;
        for (const SpellingDifference& difference : differences)
            lines.append(DifferenceLine(difference));
        const std::string told =
            words.toStdString() + " (" + written.toStdString() + ")\n" + lines.join(u'\n').toStdString();
        if (!slip.rule) {
            ASSERT_TRUE(differences.isEmpty()) << told;
            continue;
        }
        ASSERT_EQ(differences.size(), 1) << told;
        ASSERT_EQ(differences.front().rule, *slip.rule) << told;
    }
    EXPECT_EQ(made, Trials) << "too few amounts where the slip can be made";
}

INSTANTIATE_TEST_SUITE_P(Slips,
                         OneSlip,
                         ::testing::ValuesIn(Slips),
                         [](const ::testing::TestParamInfo<Slip>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
