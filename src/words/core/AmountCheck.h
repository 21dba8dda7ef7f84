// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "words/core/AmountReader.h"
#include "words/core/SpellingRules.h"
#include "words/core/WordsText.h"

#include <QList>
#include <QString>

// The comparer: what the writer writes for the value read, in a usage, set against the words as
// they were written, word by word. The writer is the one source of how an amount is written;
// the rules only name a difference the writer shows.

// A usage of the writer: the language and the two options that change how the words are spelt.
struct WordsUsage {
    WordsLanguage language = WordsLanguage::French;
    bool spelling1990 = false;
    bool hyphens = false;
    friend bool operator==(const WordsUsage&, const WordsUsage&) = default;
};

struct SpellingDifference {
    QString written;  // the words as written ("quatre-vingt")
    QString expected; // as the writer writes them ("quatre-vingts")
    SpellingRule rule;
    friend bool operator==(const SpellingDifference&, const SpellingDifference&) = default;
};

// The differences between the words read and the writer's words for the same value in `usage`;
// the parts the words leave out (the currency, the cents) are not asked for, capitals and the
// joiner between the units and the cents are free. Empty for a reading that failed.
QList<SpellingDifference> CompareWithWriter(const AmountReading& reading, const WordsUsage& usage);

// Every usage, with and without hyphens everywhere, in which the words are written as the writer
// writes them (six euros is French and English).
QList<WordsUsage> UsagesWrittenAlike(const AmountReading& reading);

// Of `candidates`, the usage with the fewest differences (the first of them on a tie), and those.
struct UsageVerdict {
    WordsUsage usage;
    QList<SpellingDifference> differences;
};
UsageVerdict NearestUsage(const AmountReading& reading, const QList<WordsUsage>& candidates);

// The usages of the reading's language that the comparer knows, in the order they are told.
QList<WordsUsage> UsagesOfLanguage(NumberLanguage language);

// The usage's name from the catalogue: "France (1990)", "Belgique, traits d'union partout"…
QString WordsUsageName(const WordsUsage& usage);

// One line for a difference: « written » → « expected » : the rule's sentence [identifier].
QString DifferenceLine(const SpellingDifference& difference);
