// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/SharedValues.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// What the base panel computes from its inputs (ConvNbreBaseD without widgets): the texts of the
// origin-base field, of the number field and of the destination field, whether to beep, and the
// two conversions that check each other.
struct BasePanelInput {
    bool fromNumberField = true; // the number field was typed in, else the origin field
    QString numberText;          // the number field as shown (grouping spaces allowed)
    QString originText;          // the origin-base field as shown
    qint16 origin = 16;
    qint16 destination = 2;
    QStringView alphabet;
    bool grouped = true; // Format Auto
};

struct BasePanelOutput {
    enum Kind {
        Empty,       // nothing to convert: the destination field is emptied
        NotANumber,  // Txt_ErrNbre in the destination field and in the decomposition and words
        OriginError, // the origin text is an error text: Txt_ErrNbre in the destination field
        Converted,   // `result` goes to the destination field, checked against `check`
    };
    Kind kind = Empty;
    bool beep = false;                  // one beep, before any field changes
    std::optional<QString> originShown; // the new text of the origin-base field, if it changes
    std::optional<QString> numberShown; // the new text of the number field, if it changes
    QString result;                     // Converted: the origin text in the destination base
    QString check;                      // Converted: the decimal value in the destination base
};

BasePanelOutput BasePanelCompute(const BasePanelInput& input, const QLocale& locale);

// The destination field's text for a result: an error text as it is, digits grouped per
// FormatType when `grouped`.
QString BaseDestShown(const QString& result, qint16 destination, bool grouped);

// A result that differs from the check is reported once per distinct discrepancy.
struct BaseDiscrepancy {
    QString summary; // result " ≠ " check: the panel reports it unless it is the last one reported
    QString message; // Txt_ErrTranscBase filled in
};
std::optional<BaseDiscrepancy>
BaseCheck(const QString& result, const QString& check, qint16 origin, qint16 destination);
