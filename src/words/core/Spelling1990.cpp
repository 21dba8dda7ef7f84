// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/Spelling1990.h"

namespace {

// The article after an exact number of millions ("de", "d'") is no numeral either.
bool IsNumeral(QStringView word)
{
    return !word.isEmpty() && !IsScaleNoun(word) && word != u"de" && !word.startsWith(u"d'");
}

} // namespace

bool IsScaleNoun(QStringView word)
{
    // Every French scale noun ends so: million, milliard, billion, billiard, trillion…
    for (QStringView ending : {u"illion", u"illions", u"illiard", u"illiards"})
        if (word.endsWith(ending))
            return true;
    return false;
}

QString Spelling1990(QStringView words)
{
    QString out;
    out.reserve(words.size());
    QStringView previous;
    qsizetype start = 0;
    while (start < words.size()) {
        qsizetype end = words.indexOf(u' ', start);
        if (end < 0)
            end = words.size();
        const QStringView word = words.sliced(start, end - start);
        if (!previous.isEmpty())
            out += IsNumeral(previous) && IsNumeral(word) ? u'-' : u' ';
        out += word;
        previous = word;
        start = end + 1;
        if (end < words.size() && start == words.size())
            out += u' '; // the trailing space before the currency
    }
    return out;
}
