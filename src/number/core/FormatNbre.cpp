// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/FormatNbre.h"

#include "number/core/FormatType.h"
#include "number/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

// Reads the text as a double and rebuilds it from the absolute value, so that grouping sees digits
// only and the sign is added last.
QString FormatNbre(QStringView text, bool grouped, const QLocale& locale)
{
    const std::optional<double> read = NumberText::Read(text, locale);
    if (!read)
        return text.toString();
    double x = *read;
    if (x == 0)
        x = 0; // no "-0"
    const bool whole = x == std::nearbyint(x);

    // Shortest exact decimal text of the value: fixed notation, 0 or 2 decimals, correctly rounded.
    std::array<char, 400> buffer{};
    // The largest double has 309 integer figures in fixed notation, so the buffer cannot run out.
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), std::fabs(x), std::chars_format::fixed, whole ? 0 : 2);
    const QString figures = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());

    // The conversion writes "." in every locale; 1234.5 becomes "1234.50", then "1 234,50" where
    // the separator is a comma.
    const qsizetype dot = figures.indexOf(u'.');
    QString integer = dot < 0 ? figures : figures.left(dot);
    if (grouped)
        integer = FormatString(integer, QStringLiteral(" "), 3);
    QString out = x < 0 ? QStringLiteral("-") + integer : integer;
    if (dot >= 0)
        out += locale.decimalPoint() + figures.mid(dot + 1);
    return out;
}
