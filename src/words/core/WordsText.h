// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/NumberReading.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

enum class WordsLanguage { English, French, FrenchBelgiumSwiss, FrenchBelgium };

// The rows of the language pop-up, in their order: "en", "fr", "ch be", "be". The settings file
// keeps the row text, so a row's text and position never change; new rows go at the end.
std::span<const QStringView> WordsLanguageRows();

// What a row's short code stands for, shown as the row's tooltip (from the catalogue).
QString WordsLanguageDescription(WordsLanguage language);

// The language of a row of the language pop-up; nothing for a text that is not a row.
std::optional<WordsLanguage> WordsLanguageFromRow(QStringView rowText);

struct CurrencyNames {
    QString unit;       // singular of the currency unit ("euro")
    QString units;      // plural ("euros")
    QString hundredth;  // singular of the hundredth ("centime")
    QString hundredths; // plural ("centimes")
    // French only: the name is feminine, so "un" counting it is "une" (une livre, vingt et une pence).
    bool unitFeminine = false;
    bool hundredthFeminine = false;

    // The catalogue's factory defaults (Txt_Monnaie, Txt_Monnaies, Txt_Centime, Txt_Centimes),
    // masculine.
    static CurrencyNames Defaults();
};

struct WordsOptions {
    WordsLanguage language = WordsLanguage::French;
    CurrencyNames names = CurrencyNames::Defaults();
    bool hyphens = false; // hyphens between all words
    bool capital = false; // capital first letter
    // Figures of the whole part written at most: the window's twelve; the tool goes to the
    // converters' reach (WordsReach).
    qsizetype wholeFigures = 12;
    // French only: the 1990 spelling, hyphens between all the numerals (deux-cent-vingt-et-un).
    bool spelling1990 = false;
};

// Figures of the largest whole part the French and English words write (below 10^66).
inline constexpr qsizetype WordsReach = 66;

// Why a number is not written in words; whoever shows the words shows the catalogue's text instead.
enum class WordsError {
    NotANumber, // the number field holds no number (Txt_ErrNbre)
    Negative,   // Txt_ErrNbre and Txt_EntrerUnNbrePositif on a second line
    TooLarge,   // the whole part has more figures than wholeFigures (Txt_EntrerNbreAuDessousDe alone)
};

struct WordsResult {
    QString words; // the amount in words; empty for an empty number field or on an error
    std::optional<WordsError> error;
};

// The words of one part of an amount (the whole figures or the cents), as the amount's text
// writes them: followed by one space or, after an exact number of millions, the article of the
// plural currency name; the hyphen and spelling options applied. The catalogue's
// Txt_EntrerNbreAuDessousDe instead for figures beyond the language's limit.
// `feminine`: the name these figures count is feminine.
QString AmountPartWords(QStringView figures, const WordsOptions& options, bool feminine);

// The amount in words with currency names and cents, for the number read from the number field.
WordsResult WordsText(const NumberReading& number, const WordsOptions& options);
