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

// The amount in words with currency names and cents, for the number read from the number field.
WordsResult WordsText(const NumberReading& number, const WordsOptions& options);
