// SPDX-License-Identifier: GPL-3.0-or-later
// marvolentix-cli base --de B --vers B [--lettres-d-abord] [--groupes] [TEXTE…]
#include "cli/CliCommon.h"
#include "cli/Commands.h"

#include "bases/core/ConvNbreBase.h"
#include "bases/core/LargeBase.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"
#include "number/core/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Any whole number is accepted; values outside 2..36 reach ConvNbreBase, which rejects them.
qint16 takeBase(Cli::Arguments& arguments, const QString& name)
{
    const auto text = arguments.takeValue(name);
    if (!text)
        throw Cli::UsageFailure{
            Fncts::FillTemplate(Localisation::Cli_OptionManque(), {QStringLiteral("--") + name})};
    bool ok = false;
    const qlonglong value = text->toLongLong(&ok);
    if (ok)
        return static_cast<qint16>(std::clamp<qlonglong>(value, -32768, 32767));
    // A whole number too long for 64 bits is still a base, only an unusable one.
    static const QRegularExpression wholeNumber(QStringLiteral("\\A\\s*[+-]?[0-9]+\\s*\\z"));
    if (!wholeNumber.match(*text).hasMatch())
        Cli::ThrowInvalidValue(name, *text);
    return text->trimmed().startsWith(u'-') ? qint16{-32768} : qint16{32767};
}

} // namespace

int RunBase(const QStringList& args)
{
    Cli::Arguments arguments(args);
    const qint16 from = takeBase(arguments, QStringLiteral("de"));
    const qint16 to = takeBase(arguments, QStringLiteral("vers"));
    const QStringView alphabet =
        arguments.takeFlag(QStringLiteral("lettres-d-abord")) ? AlphabetLettersFirst : AlphabetDigitsFirst;
    const bool grouped = arguments.takeFlag(QStringLiteral("groupes"));
    const QStringList operands = arguments.operands();

    const QLocale locale = QLocale::system();
    const QString errNbre = Localisation::Txt_ErrNbre();
    const QString errBase = Localisation::Txt_ErrBase();
    return Cli::RunPerInput(operands, [&](const QString& input) {
        const QString text = NumberText::RemoveSpaces(input);
        // Beyond 64 bits the window stops; the tool goes on to LargeBaseFigures figures.
        const BaseDigits converted = ConvertLargeInBase(text, from, to, alphabet, locale);
        if (converted.error == BaseError::TooLarge)
            return Cli::Outcome{
                Fncts::FillTemplate(Localisation::Cli_BasePortee(), {QString::number(LargeBaseFigures)}),
                true};
        if (converted.error == BaseError::NegativeTooLarge)
            return Cli::Outcome{Localisation::Cli_BaseNegatifPortee(), true};
        if (converted.error)
            return Cli::Outcome{*converted.error == BaseError::Base ? errBase : errNbre, true};
        return Cli::Outcome{grouped ? FormatType(converted.digits, to, true) : converted.digits};
    });
}
