// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsValue.h"

#include <limits>

// Turns the text of one setting into a flag or a number; text that does not fit gives false, zero
// or none rather than an error.
bool PrefsBool(QStringView value)
{
    return value.compare(u"True", Qt::CaseInsensitive) == 0;
}

quint64 PrefsLeadingNumber(QStringView value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    quint64 number = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        number = number * 10 + static_cast<quint64>(value[i].unicode() - u'0');
    // The subtraction wraps in unsigned arithmetic: "-1" gives 2^64 - 1, which PrefsNumber<qint32>
    // cuts to -1.
    return negative ? 0 - number : number;
}

std::optional<quint64> PrefsStrictPositive(QStringView value)
{
    if (value.isEmpty())
        return std::nullopt;
    quint64 number = 0;
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const auto digit = static_cast<quint64>(c.unicode() - u'0');
        // Tested before multiplying, so nothing wraps: 18446744073709551615 passes, the same
        // number ending in 6 does not.
        if (number > (std::numeric_limits<quint64>::max() - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    if (number == 0)
        return std::nullopt;
    return number;
}
