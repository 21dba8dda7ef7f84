// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/EnglishWords.h"

#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"

#include <QList>
#include <QStringList>

#include <array>

namespace {

// Writes a number given as a string of figures in English words. ConvNbreLettresEn cuts the
// figures into groups of three from the right, Century words each group through Word, and the
// group's distance from the end picks its scale word. The pieces are joined with spaces to spare,
// which CollapseSpaces removes at the end, so an empty piece does no harm. Working on figures
// rather than an integer lets it go far beyond the built-in integer types.
constexpr std::array<QStringView, 20> Units = {
    u"zero",     u"one",     u"two",     u"three",     u"four",     u"five",    u"six",
    u"seven",    u"eight",   u"nine",    u"ten",       u"eleven",   u"twelve",  u"thirteen",
    u"fourteen", u"fifteen", u"sixteen", u"seventeen", u"eighteen", u"nineteen"};

// The first two entries only keep the index equal to the tens figure; Word takes numbers below 20
// from Units.
constexpr std::array<QStringView, 10> Tens = {
    u"", u"", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};

// Scale word by group position counted from the right (the short scale); never plural.
constexpr std::array<QStringView, 22> Scales = {u"",
                                                u"thousand",
                                                u"million",
                                                u"billion",
                                                u"trillion",
                                                u"quadrillion",
                                                u"quintillion",
                                                u"sextillion",
                                                u"septillion",
                                                u"octillion",
                                                u"nonillion",
                                                u"decillion",
                                                u"undecillion",
                                                u"duodecillion",
                                                u"tredecillion",
                                                u"quattuordecillion",
                                                u"quindecillion",
                                                u"sexdecillion",
                                                u"septendecillion",
                                                u"octodecillion",
                                                u"novemdecillion",
                                                u"vigintillion"};

// One group of three figures for each scale entry: 22 entries give 66 figures, so the scale index
// stays within the table.
constexpr qsizetype MaxDigits = 3 * static_cast<qsizetype>(Scales.size());

// Words of 0 to 99, without hyphen ("forty five").
QString Word(int n)
{
    // `n` must lie between 0 and 99, as both tables are indexed unchecked. 45 takes Tens[4] and
    // Units[5].
    if (n < 20)
        return Units[static_cast<std::size_t>(n)].toString();
    QString w = Tens[static_cast<std::size_t>(n / 10)].toString();
    if (n % 10 != 0)
        w += u' ' + Units[static_cast<std::size_t>(n % 10)].toString();
    return w;
}

// Collapses every run of spaces into one and trims both ends.
QString CollapseSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // An empty `out` counts as ending in a space, which trims the start; at most one space can
        // then be left at the end.
        if (c == u' ' && (out.isEmpty() || out.back() == u' '))
            continue;
        out.append(c);
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

} // namespace

// `last` is the index of the final group and `position` that of this one, counted from the left. A
// group of zeros gives no words.
QString Century(QStringView group, qint16 last, qint16 position)
{
    if (group == u"000")
        return {};
    bool ok = false;
    const int v = group.toInt(&ok);
    // A group that is not a number is reported and its error text returned in place of the words;
    // the caller does not stop and builds it into the result.
    if (!ok || v < 0 || v >= 1000) {
        ShowInternalError(QStringLiteral("Century, hNbre : Less than 1000 please !"));
        return QStringLiteral("### Error ###");
    }
    const int hundreds = v / 100;
    const int rest = v % 100;
    if (rest == 0)
        return Word(hundreds) + QStringLiteral(" hundred");
    if (hundreds == 0) {
        // With 1005 the final group "005" follows another one and gives "and five"; 5 alone has
        // `last` at 0 and gives "five".
        const bool lastOfSeveral = last > 0 && position == last;
        return (lastOfSeveral ? QStringLiteral("and ") : QString()) + Word(rest);
    }
    return Word(hundreds) + QStringLiteral(" hundred and ") + Word(rest);
}

QString ConvNbreLettresEn(QStringView digits)
{
    // A lone "0" is emptied here because Century would make "zero hundred" of it; no figures at
    // all then reads as "zero".
    const QStringView figures = digits == u"0" ? QStringView() : digits;
    // The caller gets a message here, not words, through the same return value.
    if (figures.size() > MaxDigits)
        return Localisation::Txt_EntrerNbreAuDessousDe();

    // Groups of three in reading order; the first one may be shorter.
    QList<QStringView> groups;
    // The start may be negative to make a short first group: with 4 figures it is -2, so the first
    // group takes one figure and the next starts at 1.
    for (qsizetype start = figures.size() % 3 == 0 ? 0 : figures.size() % 3 - 3; start < figures.size();
         start += 3) {
        const qsizetype from = qMax<qsizetype>(0, start);
        groups.append(figures.sliced(from, start + 3 - from));
    }

    QStringList parts;
    if (groups.isEmpty())
        parts.append(QStringLiteral("zero"));
    // Without groups this is -1 and the loop does not run, leaving "zero" alone.
    const auto last = static_cast<qint16>(groups.size() - 1);
    for (qint16 p = 0; p <= last; ++p) {
        parts.append(Century(groups[p], last, p) + u' ');
        // An empty group must not leave its scale word: 1000005 gives "one million and five", with
        // no "thousand".
        if (groups[p] != u"000")
            parts.append(Scales[static_cast<std::size_t>(last - p)].toString() + u' ');
    }
    // The result ends with exactly one space, also for "zero ".
    return CollapseSpaces(parts.join(u' ')) + u' ';
}
