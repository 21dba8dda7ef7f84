// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli lettres [--langue fr|ch-be|be|en] [--devises U,US,C,CS] [--genres G,G] [--traits-union]
//                         [--majuscule] [--orthographe 1990]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"
#include "words/core/WordsText.h"

#include <QLocale>

// Writes numbers out in words. The command line is first turned into one WordsOptions, shared by
// every input, and a malformed value throws before an input is handled. Each input is then read
// with the system locale and passed to WordsText, whose result is either the words or an error
// that the switch maps to a message and a failed outcome.
int RunLettres(const QStringList& args)
{
    Cli::Arguments arguments(args);
    WordsOptions options;
    if (const auto langue = arguments.takeValue(QStringLiteral("langue"))) {
        if (*langue == u"fr")
            options.language = WordsLanguage::French;
        else if (*langue == u"ch-be")
            options.language = WordsLanguage::FrenchBelgiumSwiss;
        else if (*langue == u"be")
            options.language = WordsLanguage::FrenchBelgium;
        else if (*langue == u"en")
            options.language = WordsLanguage::English;
        else
            Cli::ThrowInvalidValue(QStringLiteral("langue"), *langue);
    }
    if (const auto devises = arguments.takeValue(QStringLiteral("devises"))) {
        const QStringList names = devises->split(u',');
        // split keeps empty parts, so "U,,C," counts as four names, two of them empty, while
        // "U,US,C" has three and is refused.
        if (names.size() != 4)
            Cli::ThrowInvalidValue(QStringLiteral("devises"), *devises);
        // This assigns the whole names structure, gender flags included, so it has to come before
        // --genres is handled; the other way round, the genders asked for would be lost.
        options.names = {names[0], names[1], names[2], names[3]};
    }
    // The genders of the unit and of the hundredth: "m" (masculine) or "f" (feminine).
    if (const auto genres = arguments.takeValue(QStringLiteral("genres"))) {
        const QStringList genders = genres->split(u',');
        const auto valid = [](const QString& gender) { return gender == u"m" || gender == u"f"; };
        // The size is tested first, so that genders[1] is not reached when there is a single part.
        // "f,m" sets unitFeminine to true and hundredthFeminine to false.
        if (genders.size() != 2 || !valid(genders[0]) || !valid(genders[1]))
            Cli::ThrowInvalidValue(QStringLiteral("genres"), *genres);
        options.names.unitFeminine = genders[0] == u"f";
        options.names.hundredthFeminine = genders[1] == u"f";
    }
    options.hyphens = arguments.takeFlag(QStringLiteral("traits-union"));
    options.capital = arguments.takeFlag(QStringLiteral("majuscule"));
    // The window keeps its twelve figures; the tool writes all the converters can.
    options.wholeFigures = WordsReach;
    options.spelling1990 = Cli::TakeSpelling1990(arguments).value_or(false);
    const QStringList operands = arguments.operands();

    const QLocale locale = QLocale::system();
    return Cli::RunPerInput(operands, [&](const QString& input) {
        const WordsResult result = WordsText(NumberReading::Read(input, locale), options);
        if (!result.error)
            return Cli::Outcome{result.words};
        // NotANumber covers two situations: a long run of plain digits gets the same out-of-reach
        // message as TooLarge, whereas "12a" gets the general number error.
        switch (*result.error) {
        case WordsError::NotANumber:
            // Figures too many to be read as a number are a number all the same, past the reach.
            if (NumberText::IsPlainDigits(NumberText::RemoveSpaces(input.trimmed())))
                return Cli::Outcome{Localisation::Cli_LettresPortee(), true};
            return Cli::Outcome{Localisation::Txt_ErrNbre(), true};
        case WordsError::Negative:
            return Cli::Outcome{
                Localisation::Txt_ErrNbre() + Fncts::LineEnd + Localisation::Txt_EntrerUnNbrePositif(), true};
        case WordsError::TooLarge:
            break;
        }
        return Cli::Outcome{Localisation::Cli_LettresPortee(), true};
    });
}
