// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli chiffres [--langue fr|ch-be|be|en] [--orthographe 1990] [--traits-union] [--verifier]
//                          [TEXTE…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "words/core/AmountCheck.h"
#include "words/core/AmountReader.h"

#include <QLocale>

namespace {

// Turns amounts written in words into figures and, with --verifier, also compares their spelling
// with one or more usages. The options are taken once, before the operands, so an unknown language
// throws before an input is handled. Each input then goes through ReadAmount; its reading supplies
// the figures and, when verifying, the language from which AskedUsages works out what NearestUsage
// compares against.
std::optional<WordsLanguage> LanguageOption(Cli::Arguments& arguments)
{
    const auto langue = arguments.takeValue(QStringLiteral("langue"));
    if (!langue)
        return std::nullopt;
    if (*langue == u"fr")
        return WordsLanguage::French;
    if (*langue == u"ch-be")
        return WordsLanguage::FrenchBelgiumSwiss;
    if (*langue == u"be")
        return WordsLanguage::FrenchBelgium;
    if (*langue == u"en")
        return WordsLanguage::English;
    Cli::ThrowInvalidValue(QStringLiteral("langue"), *langue);
}

// The usages a text is checked against: the one asked; or, with none asked, every usage of the
// text's language.
QList<WordsUsage> AskedUsages(const std::optional<WordsLanguage>& language,
                              std::optional<bool> spelling1990,
                              bool hyphens,
                              NumberLanguage read)
{
    if (!language && !spelling1990 && !hyphens)
        return UsagesOfLanguage(read);
    // Reached with no --langue when a spelling or --traits-union was given: the language then
    // follows the text. For --traits-union alone, a text read as English gives {English, false,
    // true}; any other reading falls back to French.
    const WordsLanguage asked =
        language.value_or(read == NumberLanguage::English ? WordsLanguage::English : WordsLanguage::French);
    return {{asked, spelling1990.value_or(false), hyphens}};
}

} // namespace

int RunChiffres(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const std::optional<WordsLanguage> language = LanguageOption(arguments);
    const std::optional<bool> spelling = Cli::TakeSpelling1990(arguments);
    const bool hyphens = arguments.takeFlag(QStringLiteral("traits-union"));
    const bool verify = arguments.takeFlag(QStringLiteral("verifier"));
    const QStringList operands = arguments.operands();

    const QChar decimalPoint = QLocale::system().decimalPoint().front();
    return Cli::RunPerInput(operands, [&](const QString& input) {
        const AmountReading reading = ReadAmount(input);
        if (reading.error)
            return Cli::Outcome{AmountReadErrorText(reading), true};
        Cli::Outcome outcome{AmountFigures(reading, decimalPoint)};
        // Without --verifier, the language, spelling and hyphen options are still validated but do
        // not change the result.
        if (!verify)
            return outcome;
        const UsageVerdict verdict =
            NearestUsage(reading, AskedUsages(language, spelling, hyphens, reading.language));
        for (const SpellingDifference& difference : verdict.differences)
            outcome.followingLines.append(DifferenceLine(difference));
        // One difference is enough to mark the input as failed, yet its figures are still
        // returned, with the differences on the lines after them.
        outcome.failed = !verdict.differences.isEmpty();
        return outcome;
    });
}
