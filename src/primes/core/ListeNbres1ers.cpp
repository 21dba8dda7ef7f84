// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/ListeNbres1ers.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace ListeNbres1ers {

// Turns typed ranks into a bounded stretch of table indexes, lays out primes as text, and reads
// whole numbers back from text. The StretchText that takes a table checks the stretch, copies its
// primes out and hands them to the one that takes a span, so both give the same layout. Nothing is
// kept between calls.
Stretch ChooseStretch(qint64 firstRank, qint64 lastRank, qint64 lastIndex, bool keepStart)
{
    qint64 d = firstRank - 1;
    qint64 f = lastRank - 1;
    if (d < 0)
        d = 0;
    else if (d > lastIndex)
        d = std::max<qint64>(lastIndex - (MaxShown - 1), 0);
    if (f < 0 || f > lastIndex)
        f = lastIndex;
    // With lastIndex 9999, ranks 1 to 5000 give d = 0 and f = 4999: keeping the start shows 0 to
    // 1999, keeping the end 3000 to 4999.
    if (f < d || f - d >= MaxShown - 1) {
        if (keepStart)
            f = std::min(d + (MaxShown - 1), lastIndex);
        else
            d = std::max<qint64>(f - (MaxShown - 1), 0);
    }
    return {d, f};
}

QString StretchText(const PrimeTable& table, Stretch stretch)
{
    // This also catches the stretch 0 to -1 that ChooseStretch returns for a lastIndex of -1.
    if (stretch.first < 0 || stretch.last < stretch.first || quint64(stretch.last) >= table.size())
        return {};
    std::vector<quint64> primes(static_cast<std::size_t>(stretch.last - stretch.first + 1));
    table.Read(quint64(stretch.first), primes);
    return StretchText(primes);
}

QString StretchText(std::span<const quint64> primes)
{
    QString text;
    // A prime of the table has at most 19 figures; with its TAB and a line break, 21 characters.
    text.reserve(static_cast<qsizetype>(primes.size() * 21));
    char figures[24];
    for (std::size_t i = 0; i < primes.size(); ++i) {
        quint64 value = primes[i];
        char* end = figures + sizeof figures;
        char* begin = end;
        // Figures are filled in from the end of the buffer backwards; testing after the first pass
        // lets 0 give one figure.
        do {
            *--begin = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        text += u'\t';
        text += QLatin1String(begin, end - begin);
        if (i % PerLine == PerLine - 1)
            text += u'\n';
    }
    return text;
}

qint64 ReadFieldNumber(QStringView text)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    const auto isFigure = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString plain = text.toString();
    plain.remove(u' ');
    qsizetype i = 0;
    bool negative = false;
    if (i < plain.size() && (plain[i] == u'+' || plain[i] == u'-')) {
        negative = plain[i] == u'-';
        ++i;
    }
    qint64 whole = 0;
    for (; i < plain.size() && isFigure(plain[i]); ++i) {
        const int figure = plain[i].unicode() - u'0';
        // The bound is tested before multiplying, so the product cannot overflow; once at top,
        // whole stays there.
        whole = whole > (top - figure) / 10 ? top : whole * 10 + figure;
    }
    // Rounded to the nearest, halves away from zero.
    if (i + 1 < plain.size() && plain[i] == u'.' && isFigure(plain[i + 1]) && plain[i + 1] >= u'5' &&
        whole < top)
        ++whole;
    // The sign comes after rounding, so "-2.5" gives -3.
    return negative ? -whole : whole;
}

} // namespace ListeNbres1ers
