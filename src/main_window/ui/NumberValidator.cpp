// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/ui/NumberValidator.h"

#include <QLineEdit>

namespace {
constexpr qsizetype MaxIntegerDigits = 12;
constexpr qsizetype MaxDecimals = 2;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

NumberValidator::NumberValidator(QLineEdit* field, const QLocale& locale) : QValidator(field), field_(field)
{
    setLocale(locale);
}

bool NumberValidator::Fits(QStringView text, const QLocale& locale)
{
    const QString separator = locale.decimalPoint();
    qsizetype integerDigits = 0;
    qsizetype i = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++integerDigits;
        ++i;
    }
    if (integerDigits > MaxIntegerDigits)
        return false;
    if (i == text.size())
        return true;
    if (!text.sliced(i).startsWith(separator))
        return false;
    i += separator.size();
    qsizetype decimals = 0;
    while (i < text.size() && IsAsciiDigit(text[i])) {
        ++decimals;
        ++i;
    }
    return i == text.size() && decimals <= MaxDecimals;
}

QValidator::State NumberValidator::validate(QString& input, int&) const
{
    if (Fits(input, locale()))
        return Acceptable;
    const QString current = field_->text();
    if (!Fits(current, locale()) && input.size() < current.size())
        return Intermediate;
    return Invalid;
}
