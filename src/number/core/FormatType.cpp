// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/FormatType.h"

#include "number/core/NumberText.h"

// Groups digit strings from the right, with a group size that depends on the base.
QString FormatString(QStringView text, QStringView separator, qint16 groupSize)
{
    if (groupSize < 1 || text.size() <= groupSize)
        return text.toString();
    QString out;
    out.reserve(text.size() + (text.size() / groupSize) * separator.size());
    // The leftmost group takes the remainder: seven characters by three give lead 1, with
    // separators before indexes 1 and 4, as in "1 234 567".
    const qsizetype lead = text.size() % groupSize;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0 && (i - lead) % groupSize == 0)
            out += separator;
        out += text[i];
    }
    return out;
}

qint16 GroupSizeForBase(qint16 base)
{
    switch (base) {
    case 2:
        return 4;
    case 8:
    case 10:
        return 3;
    case 16:
        return 2;
    default:
        return 5;
    }
}

QString FormatType(QStringView text, qint16 base, bool grouped)
{
    // Spaces already present would be counted as characters and shift the groups.
    const QString digits = NumberText::RemoveSpaces(text);
    if (!grouped)
        return digits;
    return FormatString(digits, u" ", GroupSizeForBase(base));
}
