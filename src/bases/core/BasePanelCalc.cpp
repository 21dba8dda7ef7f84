// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/BasePanelCalc.h"

#include "bases/core/ConvNbreBase.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "number/core/FormatType.h"
#include "number/core/NumberText.h"

#include <cmath>

namespace {

QString ShownInBase(const QString& digits, qint16 base, bool grouped)
{
    return Shared::IsErrorText(digits) ? digits : FormatType(digits, base, grouped);
}

} // namespace

BasePanelOutput BasePanelCompute(const BasePanelInput& input, const QLocale& locale)
{
    BasePanelOutput out;
    const QString errNbre = Localisation::Txt_ErrNbre();
    QString decimal;
    QString originText;
    bool tooLarge = false;
    if (input.fromNumberField) {
        decimal = NumberText::RemoveSpaces(input.numberText);
        if (!decimal.isEmpty()) {
            const std::optional<double> x = NumberText::Read(decimal, locale);
            if (x && *x > static_cast<double>(Shared::NbreMax)) {
                out.beep = true;
                tooLarge = true;
            } else if (!x || *x != std::floor(*x)) {
                originText = errNbre;
            } else {
                originText = ConvNbreBase(decimal, 10, input.origin, input.alphabet, locale);
            }
            out.originShown = ShownInBase(originText, input.origin, input.grouped);
        } else {
            out.originShown = QString();
        }
    } else {
        originText = NumberText::RemoveSpaces(input.originText);
        decimal = originText.isEmpty() ? QString()
                                       : ConvNbreBase(originText, input.origin, 10, input.alphabet, locale);
        const std::optional<quint64> value = ReadInBase(decimal, 10, AlphabetDigitsFirst, locale);
        if (value && *value > Shared::NbreMax) {
            out.beep = true;
            decimal = Localisation::Txt_PlusGdNbrePossible() +
                      FormatType(QString::number(Shared::NbreMax), 10, input.grouped);
        } else if (Shared::IsErrorText(decimal)) {
            out.beep = true;
        }
        out.numberShown = FormatNbre(decimal, input.grouped, locale);
    }

    if (decimal.isEmpty()) {
        out.kind = BasePanelOutput::Empty;
        return out;
    }
    if (tooLarge || !NumberText::IsNumber(decimal, locale)) {
        out.kind = BasePanelOutput::NotANumber;
        if (input.fromNumberField)
            out.originShown = errNbre;
        return out;
    }
    if (Shared::IsErrorText(originText)) {
        out.kind = BasePanelOutput::OriginError;
        return out;
    }
    out.kind = BasePanelOutput::Converted;
    out.result = ConvNbreBase(originText, input.origin, input.destination, input.alphabet, locale);
    out.check = ConvNbreBase(decimal, 10, input.destination, input.alphabet, locale);
    return out;
}

QString BaseDestShown(const QString& result, qint16 destination, bool grouped)
{
    return ShownInBase(result, destination, grouped);
}

std::optional<BaseDiscrepancy>
BaseCheck(const QString& result, const QString& check, qint16 origin, qint16 destination)
{
    if (result == check || Shared::IsErrorText(result))
        return std::nullopt;
    BaseDiscrepancy found;
    found.summary = result + QStringLiteral(" ≠ ") + check;
    found.message = Fncts::FillTemplate(
        Localisation::Txt_ErrTranscBase(),
        {Localisation::Txt_EnBase() + QString::number(destination), check, QString::number(origin), result});
    return found;
}
