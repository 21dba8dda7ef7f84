// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberReading.h"

#include "number/core/NumberText.h"

#include <limits>

namespace {

// The whole number that a run of figures writes (spaces aside), or nothing beyond 64 bits.
std::optional<quint64> ExactFigures(QStringView text)
{
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    quint64 value = 0;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        const quint64 digit = c.unicode() - u'0';
        // Tested before multiplying, so the value never wraps: after 1844674407370955161 a final 5
        // gives exactly the largest value, while a 6 lowers the bound to 1844674407370955160 and
        // nothing is returned.
        if (value > (largest - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

NumberReading NumberReading::Read(QStringView text, const QLocale& locale)
{
    NumberReading reading;
    const std::optional<double> value = NumberText::Read(text, locale);
    if (!value) {
        // An empty text counts as blank too, since 0 equals 0; a tab does not.
        const bool blank = text.count(u' ') == text.size();
        reading.m_error = blank ? NumberError::Empty : NumberError::NotANumber;
        return reading;
    }
    // A new reading starts with the error Empty, so HasValue stays false until this is cleared.
    reading.m_error.reset();
    reading.m_value = *value;
    reading.m_figures = NumberText::ReadFigures(text, locale);
    reading.m_figuresOnly = NumberText::IsPlainDigits(text);
    // ExactFigures subtracts '0' unchecked and relies on this test; "+12" or "1e3" has a value but
    // no exact one.
    if (reading.m_figuresOnly)
        reading.m_exact = ExactFigures(text);
    return reading;
}

NumberReading NumberReading::Whole(quint64 value)
{
    NumberReading reading;
    reading.m_error.reset();
    // Above 2^53 the double may be rounded; m_exact keeps every figure.
    reading.m_value = static_cast<double>(value);
    reading.m_figures = NumberText::DecimalFigures{QString::number(value), {}};
    reading.m_figuresOnly = true;
    reading.m_exact = value;
    return reading;
}

NumberReading NumberReading::Failed(NumberError error)
{
    NumberReading reading;
    reading.m_error = error;
    return reading;
}
