// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bases/core/ConvNbreBase.h"
#include "number/core/NumberReading.h"
#include "number/core/SharedValues.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// What the base panel computes from its inputs (ConvNbreBaseD without widgets): what the origin-base
// field, the number field and the destination field show, whether to beep, and the two conversions
// that check each other. Failures are kept as BaseError (TooLarge: the origin field's number is
// above NbreMax); the window writes the catalogue's texts.

struct BasePanelInput {
    bool fromNumberField = true; // the number field was typed in, else the origin field
    NumberReading number = NumberReading::Failed(NumberError::Empty); // the number field, read once
    QString originText;                                               // the origin-base field as shown
    qint16 origin = 16;
    qint16 destination = 2;
    QStringView alphabet;
};

struct BasePanelOutput {
    enum Kind {
        Empty,       // nothing to convert: the destination field is emptied
        NotANumber,  // Txt_ErrNbre in the destination field and in the decomposition and words
        OriginError, // the origin field shows an error: Txt_ErrNbre in the destination field
        Converted,   // `result` goes to the destination field, checked against `check`
    };
    Kind kind = Empty;
    bool beep = false;                     // one beep, before any field changes
    std::optional<BaseDigits> originShown; // from the number field: the origin field's new digits
    // From the origin field: the number it writes into the number field, which the decomposition
    // and the words then follow, and, when it is none, why (the number field shows the error).
    std::optional<NumberReading> number;
    std::optional<BaseError> numberError;
    BaseDigits result; // Converted: the origin digits in the destination base
    BaseDigits check;  // Converted: the decimal value in the destination base
};

BasePanelOutput BasePanelCompute(const BasePanelInput& input, const QLocale& locale);

// A result that differs from the check is reported once per distinct discrepancy.
struct BaseDiscrepancy {
    QString summary; // result " ≠ " check: the panel reports it unless it is the last one reported
    QString message; // Txt_ErrTranscBase filled in
};
std::optional<BaseDiscrepancy>
BaseCheck(const BaseDigits& result, const BaseDigits& check, qint16 origin, qint16 destination);
