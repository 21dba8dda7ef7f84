// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The number words the reader knows and what each is worth, taken from the writer itself: every
// word it writes for 0 to 99, one hundred, one thousand and the scale nouns (to 10^63), in every
// usage, so
// that the reader knows exactly the words the program writes. Beside them, the one old form the
// writer never writes: the Swiss "octante" (80).
enum class NumberLanguage { French, English };

enum class WordKind {
    Zero,
    Unit,        // 1 to 9
    Teen,        // 10 to 19 written as one word
    Ten,         // 20, 30… 90 written as one word
    Hundred,     // cent, hundred
    Thousand,    // mille, thousand
    Scale,       // million, milliard…: a noun
    Conjunction, // et, and
};

struct LexiconWord {
    quint64 value = 0; // 0 to 99, 100, 1000; 0 for a scale noun
    WordKind kind = WordKind::Zero;
    bool plural = false; // read with an s the word itself does not have (vingts, milles)
    int power = 0;       // a hundred, a thousand or a scale noun: the power of ten it stands for
};

// The word `folded` (lower case) in `language`; a plural s on a ten, hundred, thousand or scale
// word is taken off and noted.
std::optional<LexiconWord> LookUpNumberWord(NumberLanguage language, QStringView folded);

// A word of either language, with or without its plural s.
bool IsNumberWord(QStringView folded);

// The figures of the largest whole number the writer writes in `language` (66: below 10^66).
int LargestWrittenFigures(NumberLanguage language);
