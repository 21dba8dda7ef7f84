// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/BasePanelCalc.h"

#include "bases/core/ConvNbreBase.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"

#include <cmath>

// Turns one snapshot of the panel's inputs into everything the panel must show, without touching a
// widget. Data enters from the number field, whose value is written in the origin base, or from
// the origin field, whose digits are read back to a decimal value. Both paths leave the origin
// digits and the decimal value, from which the destination digits are computed twice, as result
// and as check. Each failure returns early with its kind set, and BaseCheck later compares the two
// results.
BasePanelOutput BasePanelCompute(const BasePanelInput& input, const QLocale& locale)
{
    BasePanelOutput out;
    // The value of the decimal number, and the origin digits it is converted from.
    std::optional<quint64> decimal;
    BaseDigits originDigits;
    if (input.fromNumberField) {
        const NumberReading& number = input.number;
        if (number.Error() == NumberError::Empty) {
            out.originShown = BaseDigits{};
            return out;
        }
        // Unreadable text fails silently, while a readable value above NbreMax also beeps.
        if (!number.HasValue() || number.Value() > static_cast<double>(Shared::NbreMax)) {
            out.beep = number.HasValue();
            out.kind = BasePanelOutput::NotANumber;
            out.originShown = BaseDigits{{}, BaseError::Number};
            return out;
        }
        // A fraction such as 2.5 is refused rather than truncated, although WholeBaseValue would
        // give 2.
        if (number.Value() != std::floor(number.Value())) {
            originDigits.error = BaseError::Number;
        } else {
            decimal = WholeBaseValue(number);
            originDigits = WrittenInBase(*decimal, input.origin, input.alphabet);
        }
        out.originShown = originDigits;
        if (originDigits.error) {
            out.kind = BasePanelOutput::OriginError;
            return out;
        }
    } else {
        // Grouping spaces must go first: outside base 10, ReadInBase rejects a space as an unknown
        // digit.
        originDigits.digits = NumberText::RemoveSpaces(input.originText);
        if (originDigits.digits.isEmpty()) {
            out.number = NumberReading::Failed(NumberError::Empty);
            return out;
        }
        const BaseDigits inDecimal =
            ConvertInBase(originDigits.digits, input.origin, 10, input.alphabet, locale);
        // ConvertInBase gives plain figures here, so the reading succeeds and decimal is set
        // whenever inDecimal has no error; the dereferences below rely on that.
        if (!inDecimal.error)
            decimal = ReadInBase(inDecimal.digits, 10, AlphabetDigitsFirst, locale);
        // Failure is assumed, and only the success branch clears the beep.
        out.beep = true;
        if (inDecimal.error) {
            out.numberError = inDecimal.error;
        } else if (*decimal > Shared::NbreMax) {
            out.numberError = BaseError::TooLarge;
        } else {
            out.beep = false;
            out.number = NumberReading::Whole(*decimal);
        }
        if (out.numberError) {
            out.number = NumberReading::Failed(NumberError::NotANumber);
            out.kind = BasePanelOutput::NotANumber;
            return out;
        }
    }
    out.kind = BasePanelOutput::Converted;
    out.result = ConvertInBase(originDigits.digits, input.origin, input.destination, input.alphabet, locale);
    // The check starts from the decimal value, not from the origin digits: FF in base 16 gives
    // 255, then 11111111 in base 2, which the result must equal.
    out.check = WrittenInBase(*decimal, input.destination, input.alphabet);
    return out;
}

std::optional<BaseDiscrepancy>
BaseCheck(const BaseDigits& result, const BaseDigits& check, qint16 origin, qint16 destination)
{
    // A failed conversion is already shown as an error in the field, so it is not reported as a
    // discrepancy as well.
    if (result == check || result.error)
        return std::nullopt;
    BaseDiscrepancy found;
    found.summary = result.digits + QStringLiteral(" ≠ ") + check.digits;
    found.message = Fncts::FillTemplate(Localisation::Txt_ErrTranscBase(),
                                        {Localisation::Txt_EnBase() + QString::number(destination),
                                         check.digits,
                                         QString::number(origin),
                                         result.digits});
    return found;
}
