// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

enum class WordsLanguage { English, French, FrenchBelgiumSwiss };

// The language of a row of the language pop-up: "en", "fr" or "ch be"; nothing otherwise.
std::optional<WordsLanguage> WordsLanguageFromRow(QStringView rowText);

struct CurrencyNames {
    QString unit;       // singular of the currency unit ("euro")
    QString units;      // plural ("euros")
    QString hundredth;  // singular of the hundredth ("centime")
    QString hundredths; // plural ("centimes")

    // The catalogue's factory defaults (Txt_Monnaie, Txt_Monnaies, Txt_Centime, Txt_Centimes).
    static CurrencyNames Defaults();
};

struct WordsOptions {
    WordsLanguage language = WordsLanguage::French;
    CurrencyNames names = CurrencyNames::Defaults();
    bool hyphens = false; // hyphens between all words
    bool capital = false; // capital first letter
};

// The words panel's text for the number field's text: empty for an empty text, the catalogue's
// error texts for a text that is not a number or a negative number, the size message alone when
// the whole part has 13 figures or more, else the amount in words with currency names and cents.
QString WordsText(QStringView numberText, const WordsOptions& options, const QLocale& locale);
