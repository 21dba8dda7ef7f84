// SPDX-License-Identifier: GPL-3.0-or-later
// The words of any text the number field may hold, in every language and with every option: never
// empty, never longer than the longest amount can be, and, for a number, only words of the
// program's own tables, the currency names and the joining words.
#include "FuzzInput.h"

#include "number/core/NumberText.h"
#include "words/core/EnglishWords.h"
#include "words/core/FrenchWords.h"
#include "words/core/WordsText.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdlib>

namespace {

// Every word the tables can give: each group of one to three figures at each rank, in every
// usage, cut at spaces and hyphens; then the joining words.
QSet<QString> Vocabulary()
{
    QSet<QString> words;
    const auto add = [&](const QString& text) {
        for (const QString& word :
             text.split(QRegularExpression(QStringLiteral("[ \\-]")), Qt::SkipEmptyParts))
            words.insert(word.toLower());
    };
    for (int group = 1; group <= 999; ++group) {
        const QString digits = QString::number(group);
        for (qint16 rank = 1; rank <= 4; ++rank)
            for (const FrenchVariant variant :
                 {FrenchVariant::France, FrenchVariant::BelgiumSwiss, FrenchVariant::Belgium})
                add(TrouvNbreLettr(digits, rank, variant));
        add(ConvNbreLettresEn(digits));
        add(ConvNbreLettresEn(digits + QStringLiteral("000")));
        add(ConvNbreLettresEn(digits + QStringLiteral("000000")));
        add(ConvNbreLettresEn(digits + QStringLiteral("000000000")));
    }
    for (const char* word : {"zéro",
                             "zero",
                             "et",
                             "and",
                             "de",
                             "d'",
                             "une",
                             "un",
                             "euro",
                             "euros",
                             "centime",
                             "centimes",
                             "monnaie",
                             "monnaies"})
        words.insert(QString::fromUtf8(word));
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QSet<QString> vocabulary = Vocabulary();
    FuzzInput input(data, size);
    WordsOptions options;
    const unsigned language = input.choice(4);
    options.language = language == 0   ? WordsLanguage::English
                       : language == 1 ? WordsLanguage::French
                       : language == 2 ? WordsLanguage::FrenchBelgiumSwiss
                                       : WordsLanguage::FrenchBelgium;
    options.hyphens = input.flag();
    options.capital = input.flag();
    options.names.unitFeminine = input.flag();
    options.names.hundredthFeminine = input.flag();
    const QLocale locale = input.locale();
    const QString text = input.text();

    const WordsResult result = WordsText(NumberReading::Read(text, locale), options);
    const QString& words = result.words;
    // Only a text of spaces (the field's grouping) is as empty as the empty text.
    if (!NumberText::RemoveSpaces(text).isEmpty() && words.isEmpty() && !result.error)
        std::abort();
    // Words or an error, never both.
    if (result.error && !words.isEmpty())
        std::abort();
    // Twelve figures and two decimals in the longest words, with the currency names: a bound.
    if (words.size() > 600)
        std::abort();
    // Not a number, an error text, or the message for an amount that rounds to thirteen figures.
    const std::optional<double> value = NumberText::Read(text, locale);
    if (!value || *value < 0 || *value >= 999999999999.995 || result.error)
        return 0;
    const QString lower = words.toLower().replace(QStringLiteral("d'"), QStringLiteral("d' "));
    for (const QString& word :
         lower.split(QRegularExpression(QStringLiteral("[ \\-\\n]")), Qt::SkipEmptyParts))
        if (!vocabulary.contains(word) && !word.startsWith(u'#'))
            std::abort();
    return 0;
}
