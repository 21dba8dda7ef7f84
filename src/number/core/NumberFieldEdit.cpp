// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberFieldEdit.h"

#include <algorithm>

namespace NumberFieldEdit {
namespace {

constexpr qsizetype MaxIntegerDigits = 12;
constexpr qsizetype MaxDecimals = 2;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsGroupSpace(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

} // namespace

bool Fits(QStringView text, const QLocale& locale)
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

QString NormaliseInsert(QStringView inserted, const QLocale& locale)
{
    // Most French keyboards type "." on the main block out of habit: it means the separator. Where
    // the separator is ".", a French speaker's "," means it too. A pasted text with both ("1,234.56",
    // English grouping) then holds two separators and is refused whole, never read smaller or
    // larger than written.
    const QString separator = locale.decimalPoint();
    const bool commaIsDecimal = separator == QStringLiteral(",");
    const bool pointIsDecimal = separator == QStringLiteral(".");
    QString out;
    out.reserve(inserted.size());
    for (QChar c : inserted.trimmed()) {
        if (IsGroupSpace(c))
            continue;
        if (commaIsDecimal && c == u'.')
            c = u',';
        else if (pointIsDecimal && c == u',')
            c = u'.';
        out.append(c);
    }
    return out;
}

Judged JudgeUserEdit(QStringView before, QStringView after, qsizetype cursor, const QLocale& locale)
{
    // One edit replaces one stretch of text: what the two texts share at each end is kept.
    const qsizetype shortest = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shortest && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shortest - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QStringView inserted = after.sliced(head, after.size() - head - tail);

    Judged judged{Verdict::Refused, after.toString(), cursor};
    if (!inserted.isEmpty()) {
        const QString normalised = NormaliseInsert(inserted, locale);
        if (normalised.isEmpty())
            return judged;
        if (normalised != inserted) {
            judged.text = before.first(head).toString() + normalised + before.last(tail).toString();
            judged.cursor = head + normalised.size();
        }
    }
    if (Fits(judged.text, locale)) {
        judged.verdict = Verdict::Fits;
    } else if (inserted.isEmpty() && after.size() < before.size() && !Fits(before, locale)) {
        judged.verdict = Verdict::Shortened;
    }
    return judged;
}

} // namespace NumberFieldEdit
