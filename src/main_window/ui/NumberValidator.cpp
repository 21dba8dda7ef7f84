// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ui/NumberValidator.h"

#include "number/core/NumberFieldEdit.h"

#include <QLineEdit>

NumberValidator::NumberValidator(QLineEdit* field, const QLocale& locale)
    : QValidator(field), m_field(field), m_before(field->text())
{
    setLocale(locale);
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
}

QValidator::State NumberValidator::validate(QString& input, int& pos) const
{
    // setText clears the field's modified state before it validates: the program's own text
    // (or the user's undo back to it) is taken as it is. Taking it as Intermediate rather than
    // Invalid also keeps the field undoing the user's refused changes that follow it.
    if (!m_field->isModified())
        return NumberFieldEdit::Fits(input, locale()) ? Acceptable : Intermediate;
    const NumberFieldEdit::Judged judged = NumberFieldEdit::JudgeUserEdit(m_before, input, pos, locale());
    switch (judged.verdict) {
    case NumberFieldEdit::Verdict::Refused:
        return Invalid;
    case NumberFieldEdit::Verdict::Shortened:
        return Intermediate;
    case NumberFieldEdit::Verdict::Fits:
        break;
    }
    if (judged.text != input) {
        input = judged.text;
        pos = static_cast<int>(judged.cursor);
    }
    return Acceptable;
}
