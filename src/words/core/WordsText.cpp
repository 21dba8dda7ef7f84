// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/WordsText.h"

#include "messages/core/Localisation.h"
#include "words/core/EnglishWords.h"
#include "words/core/FrenchWords.h"
#include "words/core/Spelling1990.h"

#include <array>

namespace {

// Turns a parsed number into an amount in words. WordsText refuses unusable input, has SplitAmount
// round to the cent, writes both parts through AmountPartWords and joins them with the currency
// names. AmountPartWords picks the converter by language, then applies the spelling and hyphen
// options. One constant table serves both the pop-up's rows and the lookup from a row back to its
// language.
struct AmountFigures {
    QString whole; // figures of the whole part, any length
    QString cents; // "0" to "99", without leading zero
};

// One added to a run of figures, carried as far as it goes ("099" to "100", "99" to "100").
QString PlusOne(QString figures)
{
    for (qsizetype i = figures.size() - 1; i >= 0; --i) {
        if (figures[i] != u'9') {
            figures[i] = QChar(figures[i].unicode() + 1);
            return figures;
        }
        figures[i] = u'0';
    }
    // Reached when the run is empty or made up of nines, which are zeros by now.
    return u'1' + figures;
}

// Rounds to the cent once, half up on the figures as written (1,005 is 1,01 as at a till), then
// splits: 0,999 is 1 euro 0 centime, not 0 euro 100 centimes.
AmountFigures SplitAmount(const NumberText::DecimalFigures& figures)
{
    // Padding makes short decimals read as cents: "5" gives "50" and none gives "00". Decimals
    // past the second are cut here; the third alone decides the rounding.
    QString cents = (figures.decimals + QStringLiteral("00")).first(2);
    QString whole = figures.whole;
    if (figures.decimals.size() > 2 && figures.decimals[2] >= u'5') {
        // Whole part and cents are raised as one run so that the carry crosses the point: "0" and
        // "99" form "099", which becomes "100" and splits into "1" and "00".
        const QString up = PlusOne(whole + cents);
        whole = up.first(up.size() - 2);
        cents = up.last(2);
    }
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Drops a single zero, so "05" becomes "5" and "00" becomes "0", the form IsSingular
    // recognises.
    if (cents.front() == u'0')
        cents.remove(0, 1);
    return {whole, cents};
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
    // The trailing space is replaced too and then restored: "vingt et un " passes through
    // "vingt-et-un-" to "vingt-et-un ".
    words.replace(u' ', u'-');
    if (words.endsWith(u'-'))
        words.back() = u' ';
}

// Compares text, not value, and counts zero as singular whatever the language.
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

// Built at compile time from the table, so the two cannot drift apart. It has static storage,
// which keeps the span from WordsLanguageRows valid for the whole run.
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
    // The size message must leave unchanged: hyphens or respelling would stop WordsText from
    // recognising it as a refusal.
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
    // The negated test also refuses NaN, which x < 0 would let through.
    if (!(x >= 0))
        return {{}, WordsError::Negative};

    const AmountFigures amount = SplitAmount(*number.Figures());
    // Measured after rounding, so a carry counts: with twelve figures allowed, 999999999999,995
    // becomes a thirteen-figure whole part and is refused.
    if (amount.whole.size() > options.wholeFigures)
        return {{}, WordsError::TooLarge};
    // The converters answer a number they cannot write with the size message instead of words.
    const QString tooLarge = Localisation::Txt_EntrerNbreAuDessousDe();
    const QString wholeWords = AmountPartWords(amount.whole, options, options.names.unitFeminine);
    const QString centsWords = AmountPartWords(amount.cents, options, options.names.hundredthFeminine);
    if (wholeWords == tooLarge || centsWords == tooLarge)
        return {{}, WordsError::TooLarge};

    const CurrencyNames& names = options.names;
    QString result = wholeWords + (IsSingular(amount.whole) ? names.unit : names.units) + u' ' + centsWords +
                     (IsSingular(amount.cents) ? names.hundredth : names.hundredths);
    // The joined text holds at least its middle space, so front() is valid even when the currency
    // names are blank.
    if (options.capital)
        result.front() = result.front().toUpper();
    return {result, std::nullopt};
}
