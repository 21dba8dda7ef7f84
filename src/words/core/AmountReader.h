// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "words/core/AmountWords.h"
#include "words/core/NumberLexicon.h"
#include "words/core/WordsText.h"

#include <QList>
#include <QString>

#include <optional>

// Why words cannot be read as an amount; `word` names the word that stops the reading.
enum class AmountReadError {
    Empty,       // no word at all
    NotANumber,  // a word that is no number word, currency name, "et" or "," (never guessed)
    Misplaced,   // a number word where no number goes on (vingt trente, cent cent, million alone)
    TooLarge,    // beyond the largest number the writer writes (66 figures)
    TooManyCents // the cents make a hundred or more
};

// Where each part of the amount lies among the words, as indexes into `words`; -1 when absent.
struct AmountParts {
    qsizetype wholeBegin = 0, wholeEnd = 0; // the number words of the whole part
    qsizetype article = -1;                 // "de", "d'" before the currency name
    qsizetype unit = -1;                    // the currency unit's name
    qsizetype joiner = -1;                  // "et", "and" or "," between the units and the cents
    qsizetype centsBegin = -1, centsEnd = -1;
    qsizetype hundredth = -1; // the hundredth's name
};

struct AmountReading {
    std::optional<AmountReadError> error;
    QString word;                        // the word that stops the reading
    qsizetype wordAt = -1;               // its place among `words`
    QString whole = QStringLiteral("0"); // in figures, without leading zeros: below 10^66
    int cents = 0;
    bool hasCents = false; // cents were written, also "zéro centime"
    NumberLanguage language = NumberLanguage::French;
    QList<AmountWord> words;
    AmountParts parts;
    // The currency names the amount is written with: the user's own when they were used, else the
    // common one found (with its gender), else none.
    CurrencyNames names;
    bool hasUnitName = false, hasHundredthName = false;
    // What was read, for a reading in the other language (six, nine… are French and English).
    QString text;
    CurrencyNames own;
};

// Reads an amount written in words, French or English, in any usage the writer writes and as
// people write cheques: capitals anywhere, missing or extra hyphens and spaces, words run
// together, plural s where none goes and the reverse, "et" or "," between the units and the
// cents, no currency or no cents. `own`: the user's currency names, read beside the common ones
// (euro, centime, cent, franc, livre, dollar).
AmountReading ReadAmount(QStringView text, const CurrencyNames& own = CurrencyNames::Defaults());

// The same, in `language` only.
AmountReading ReadAmountIn(NumberLanguage language, QStringView text, const CurrencyNames& own);

// The figures of a read amount: no grouping, `decimalPoint` before the two figures of the cents
// when there are cents ("1984,12", "77").
QString AmountFigures(const AmountReading& reading, QChar decimalPoint);

// Why the reading failed, from the catalogue, naming the word that stops it; empty when it did not.
QString AmountReadErrorText(const AmountReading& reading);
