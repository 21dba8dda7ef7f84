// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/WordsText.h"

#include "messages/core/Localisation.h"
#include "words/core/EnglishWords.h"
#include "words/core/FrenchWords.h"
#include "words/core/Spelling1990.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

struct AmountFigures {
    QString whole; // figures of the whole part, any length
    QString cents; // "0" to "99", without leading zero
};

// Rounds to the cent once, then splits: 0.999 is 1 euro 0 centime, not 0 euro 100 centimes.
// Written in fixed notation so that a whole part of any size keeps all its figures.
AmountFigures SplitAmount(double x)
{
    if (x == 0)
        x = 0;                      // -0 is written "-0.00"
    std::array<char, 400> buffer{}; // the largest double has 309 figures
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 2);
    if (ec != std::errc())
        return {};
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = text.find('.');
    std::string_view cents = text.substr(point + 1, 2);
    if (cents.front() == '0')
        cents.remove_prefix(1);
    return {QString::fromLatin1(text.substr(0, point)), QString::fromLatin1(cents)};
}

QString NumberWords(QStringView figures, const WordsOptions& options, bool feminine)
{
    const QStringView article = options.names.units;
    switch (options.language) {
    case WordsLanguage::English:
        return ConvNbreLettresEn(figures);
    case WordsLanguage::French:
        return ConvNbreLettresFr(figures, FrenchVariant::France, article, feminine);
    case WordsLanguage::FrenchBelgiumSwiss:
        return ConvNbreLettresFr(figures, FrenchVariant::BelgiumSwiss, article, feminine);
    case WordsLanguage::FrenchBelgium:
        return ConvNbreLettresFr(figures, FrenchVariant::Belgium, article, feminine);
    }
    return {};
}

// Hyphens between all words; a trailing one becomes the space before the currency again
// (an elided "d'" stays joined to the currency name).
void JoinWithHyphens(QString& words)
{
    words.replace(u' ', u'-');
    if (words.endsWith(u'-'))
        words.back() = u' ';
}

bool IsSingular(QStringView figures)
{
    return figures == u"0" || figures == u"1";
}

struct LanguageRow {
    QStringView text;
    WordsLanguage language;
};

constexpr std::array<LanguageRow, 4> LanguageRowTable = {{
    {u"en", WordsLanguage::English},
    {u"fr", WordsLanguage::French},
    {u"ch be", WordsLanguage::FrenchBelgiumSwiss},
    {u"be", WordsLanguage::FrenchBelgium},
}};

constexpr std::array<QStringView, LanguageRowTable.size()> LanguageRowTexts = [] {
    std::array<QStringView, LanguageRowTable.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = LanguageRowTable[i].text;
    return texts;
}();

} // namespace

QString AmountPartWords(QStringView figures, const WordsOptions& options, bool feminine)
{
    QString words = NumberWords(figures, options, feminine);
    if (words == Localisation::Txt_EntrerNbreAuDessousDe())
        return words;
    if (options.spelling1990 && options.language != WordsLanguage::English)
        words = Spelling1990(words);
    if (options.hyphens)
        JoinWithHyphens(words);
    return words;
}

std::span<const QStringView> WordsLanguageRows()
{
    return LanguageRowTexts;
}

QString WordsLanguageDescription(WordsLanguage language)
{
    switch (language) {
    case WordsLanguage::English:
        return Localisation::PopupMenuLg_En_HT();
    case WordsLanguage::French:
        return Localisation::PopupMenuLg_Fr_HT();
    case WordsLanguage::FrenchBelgiumSwiss:
        return Localisation::PopupMenuLg_ChBe_HT();
    case WordsLanguage::FrenchBelgium:
        return Localisation::PopupMenuLg_Be_HT();
    }
    return {};
}

std::optional<WordsLanguage> WordsLanguageFromRow(QStringView rowText)
{
    for (const LanguageRow& row : LanguageRowTable)
        if (row.text == rowText)
            return row.language;
    return std::nullopt;
}

CurrencyNames CurrencyNames::Defaults()
{
    return {Localisation::Txt_Monnaie(),
            Localisation::Txt_Monnaies(),
            Localisation::Txt_Centime(),
            Localisation::Txt_Centimes()};
}

WordsResult WordsText(const NumberReading& number, const WordsOptions& options)
{
    if (number.Error() == NumberError::Empty)
        return {};
    if (!number.HasValue())
        return {{}, WordsError::NotANumber};
    const double x = number.Value();
    if (!(x >= 0))
        return {{}, WordsError::Negative};

    const AmountFigures amount = SplitAmount(x);
    // The converters answer a number they cannot write with the size message instead of words.
    const QString tooLarge = Localisation::Txt_EntrerNbreAuDessousDe();
    const QString wholeWords = AmountPartWords(amount.whole, options, options.names.unitFeminine);
    const QString centsWords = AmountPartWords(amount.cents, options, options.names.hundredthFeminine);
    if (wholeWords == tooLarge || centsWords == tooLarge)
        return {{}, WordsError::TooLarge};

    const CurrencyNames& names = options.names;
    QString result = wholeWords + (IsSingular(amount.whole) ? names.unit : names.units) + u' ' + centsWords +
                     (IsSingular(amount.cents) ? names.hundredth : names.hundredths);
    if (options.capital)
        result.front() = result.front().toUpper();
    return {result, std::nullopt};
}
