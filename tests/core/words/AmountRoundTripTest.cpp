// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the writer writes is read back to its value, and the comparer finds no difference
// with the usage it was written in.
#include "words/core/AmountCheck.h"
#include "words/core/AmountReader.h"
#include "words/core/WordsText.h"

#include "words/PrintQString.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

enum class Names { Euros, Dollars, Livres, Ecus, EuroSign };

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
    case Names::Livres:
        return {QStringLiteral("livre"),
                QStringLiteral("livres"),
                QStringLiteral("penny"),
                QStringLiteral("pence"),
                true,
                false};
    case Names::Ecus:
        return {QStringLiteral("écu"), QStringLiteral("écus"), QStringLiteral("sou"), QStringLiteral("sous")};
    case Names::EuroSign:
        break;
    }
    return {QStringLiteral("€"), QStringLiteral("€"), QStringLiteral("c"), QStringLiteral("c")};
}

constexpr std::array<WordsLanguage, 4> Languages = {WordsLanguage::French,
                                                    WordsLanguage::FrenchBelgiumSwiss,
                                                    WordsLanguage::FrenchBelgium,
                                                    WordsLanguage::English};

// Every usage and option of the writer: language, hyphens everywhere, capital, 1990 spelling.
std::vector<WordsOptions> EveryUsageAndOption(Names names)
{
    std::vector<WordsOptions> all;
    for (WordsLanguage language : Languages)
        for (bool hyphens : {false, true})
            for (bool capital : {false, true})
                for (bool rectified : {false, true}) {
                    if (language == WordsLanguage::English && rectified)
                        continue; // the 1990 spelling is French only
                    all.push_back({language, MakeNames(names), hyphens, capital, rectified});
                }
    return all;
}

// Writes `figures` with `options`, reads the words back and compares them with the writer;
// returns a description of the miss, or nothing.
std::optional<std::string> Miss(const QString& figures, const WordsOptions& options)
{
    const WordsResult written = WordsText(NumberReading::Read(figures, QLocale::c()), options);
    if (written.error)
        return std::nullopt; // beyond the writer: nothing to read back
    const AmountReading reading = ReadAmount(written.words, options.names);
    const auto describe = [&](const QString& what) {
        return (figures + QStringLiteral(" → ") + written.words + QStringLiteral(" : ") + what).toStdString();
    };
    if (reading.error)
        return describe(AmountReadErrorText(reading));
    const QString back = AmountFigures(reading, u'.');
    const double value = figures.toDouble();
    const QString expected = AmountFigures(
        [&] {
            AmountReading r;
            r.whole = static_cast<quint64>(value + 0.005);
            r.cents = static_cast<int>(std::llround(value * 100) % 100);
            return r;
        }(),
        u'.');
    if (back != expected)
        return describe(back);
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
    std::mt19937_64 random(20270104);
    const std::array<Names, 5> allNames = {
        Names::Euros, Names::Dollars, Names::Livres, Names::Ecus, Names::EuroSign};
    std::vector<WordsOptions> usages;
    for (Names names : allNames)
        for (const WordsOptions& options : EveryUsageAndOption(names))
            usages.push_back(options);
    int misses = 0;
    for (int i = 0; i < Amounts; ++i) {
        const int figures = std::uniform_int_distribution<int>(1, 12)(random);
        quint64 limit = 1;
        for (int f = 0; f < figures; ++f)
            limit *= 10;
        const quint64 whole = std::uniform_int_distribution<quint64>(0, limit - 1)(random);
        const int cents = std::uniform_int_distribution<int>(0, 99)(random);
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
