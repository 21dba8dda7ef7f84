// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/WordsText.h"
#include "messages/core/Localisation.h"
std::optional<WordsLanguage> WordsLanguageFromRow(QStringView) { return std::nullopt; }
CurrencyNames CurrencyNames::Defaults()
{
    return {Localisation::Txt_Monnaie(), Localisation::Txt_Monnaies(), Localisation::Txt_Centime(),
            Localisation::Txt_Centimes()};
}
QString WordsText(QStringView, const WordsOptions&, const QLocale&) { return {}; }
