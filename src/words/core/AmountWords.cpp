// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/AmountWords.h"

namespace {

// Cuts a text into words in a single pass, keeping for each one its written form, its folded form
// and what separated it from the word before. CutAmountWords holds the start of the open word and
// the joint for the next one; closing a word hands it to Append, which adds it whole or as the
// known words it is made of. The caller's `known` function decides what counts as a word, and is
// asked about folded text only.
bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

QString Folded(QStringView word)
{
    QString folded = word.toString().toLower();
    folded.replace(u'\u2019', u'\'');
    return folded;
}

// No number word is longer (quatre-vingts aside, which is two); a longer piece is never looked up,
// so that a pasted text of any length is cut in a time that grows with its length only.
constexpr qsizetype LongestWord = 12;

// The lengths of the known words that make up `folded` exactly, longest first; empty when none.
QList<qsizetype> RunOfKnownWords(QStringView folded, bool (*known)(QStringView), int depth)
{
    // A depth of 2 allows three words at most, hence 36 characters; each recursion takes one word
    // off.
    if (depth == 0 || folded.size() > (depth + 1) * LongestWord)
        return {};
    // For "dixsept" the lengths 6, 5 and 4 fail, then "dix" is known and so is the rest "sept":
    // the result is 3, 4.
    for (qsizetype length = qMin(folded.size() - 1, LongestWord); length >= 2; --length) {
        if (!known(folded.first(length)))
            continue;
        const QStringView rest = folded.sliced(length);
        if (known(rest))
            return {length, rest.size()};
        QList<qsizetype> tail = RunOfKnownWords(rest, known, depth - 1);
        if (!tail.isEmpty()) {
            tail.prepend(length);
            return tail;
        }
    }
    return {};
}

void Append(QList<AmountWord>& words,
            QStringView written,
            AmountWord::Joint before,
            bool (*known)(QStringView))
{
    const QString folded = Folded(written);
    // A known word is never cut, even if shorter known words would make it up.
    const QList<qsizetype> pieces =
        known(folded) || folded.size() < 4 ? QList<qsizetype>{} : RunOfKnownWords(folded, known, 2);
    if (pieces.isEmpty()) {
        words.append({written.toString(), folded, before});
        return;
    }
    qsizetype at = 0;
    for (const qsizetype length : pieces) {
        words.append({written.sliced(at, length).toString(), folded.sliced(at, length), before});
        // Only the first piece keeps what stood before the whole word; the others were run
        // together.
        before = AmountWord::Joint::None;
        at += length;
    }
}

} // namespace

QList<AmountWord> CutAmountWords(QStringView text, bool (*known)(QStringView folded))
{
    QList<AmountWord> words;
    AmountWord::Joint joint = AmountWord::Joint::Start;
    qsizetype start = -1;
    const auto close = [&](qsizetype end) {
        if (start < 0)
            return;
        Append(words, text.sliced(start, end - start), joint, known);
        // Until a separator says otherwise, the next word touches this one, as "euros" does after
        // "d'".
        joint = AmountWord::Joint::None;
        start = -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c == u'-' || c == u',') {
            close(i);
            if (c == u',') {
                words.append({QStringLiteral(","), QStringLiteral(","), joint});
                joint = AmountWord::Joint::None;
            }
            // The last separator wins: "dix - sept" ends in a space and gives Space, "dix -sept"
            // gives Hyphen.
            if (c == u'-')
                joint = AmountWord::Joint::Hyphen;
            else if (c.isSpace() || c == u',')
                joint = words.isEmpty() ? AmountWord::Joint::Start : AmountWord::Joint::Space;
            continue;
        }
        if (start < 0)
            start = i;
        // Closing at i + 1 keeps the apostrophe in the word, so "d'euros" gives "d'" and "euros".
        if (IsApostrophe(c))
            close(i + 1);
    }
    // The last word has no separator after it to close it.
    close(text.size());
    return words;
}
