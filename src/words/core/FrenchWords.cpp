// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/FrenchWords.h"

#include "messages/core/Localisation.h"

#include <array>

namespace {

// The two-figure texts that have words of their own; the word tables are indexed alike and keep
// plain spaces, hyphens are put in by TrouvNbreLettr.
// clang-format off
constexpr std::array<QStringView, 40> Keys = {
    u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09",
    u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19",
    u"20", u"30", u"40", u"50", u"60", u"70", u"71", u"72", u"73", u"74",
    u"75", u"76", u"80", u"90", u"91", u"92", u"93", u"94", u"95", u"96"};

constexpr std::array<QStringView, 40> WordsFrance = {
    u"zéro", u"un", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf",
    u"dix", u"onze", u"douze", u"treize", u"quatorze", u"quinze", u"seize",
    u"dix sept", u"dix huit", u"dix neuf",
    u"vingt", u"trente", u"quarante", u"cinquante", u"soixante",
    u"soixante dix", u"soixante et onze", u"soixante douze", u"soixante treize",
    u"soixante quatorze", u"soixante quinze", u"soixante seize",
    u"quatre vingt", u"quatre vingt dix", u"quatre vingt onze", u"quatre vingt douze",
    u"quatre vingt treize", u"quatre vingt quatorze", u"quatre vingt quinze",
    u"quatre vingt seize"};

// Belgium and Switzerland: entries 0 to 24 as in France, then septante, huitante, nonante.
constexpr std::array<QStringView, 40> WordsBelgiumSwiss = {
    u"zéro", u"un", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf",
    u"dix", u"onze", u"douze", u"treize", u"quatorze", u"quinze", u"seize",
    u"dix sept", u"dix huit", u"dix neuf",
    u"vingt", u"trente", u"quarante", u"cinquante", u"soixante",
    u"septante", u"septante et un", u"septante deux", u"septante trois",
    u"septante quatre", u"septante cinq", u"septante six",
    u"huitante", u"nonante", u"nonante et un", u"nonante deux",
    u"nonante trois", u"nonante quatre", u"nonante cinq",
    u"nonante six"};
// clang-format on

// Belgium alone: as Belgium and Switzerland but for 80, which keeps the quatre-vingt of France
// (81 is then quatre-vingt-un, as in France).
constexpr std::array<QStringView, 40> WordsBelgium = [] {
    auto words = WordsBelgiumSwiss;
    constexpr std::size_t eighty = 32; // Keys[32] is "80"
    words[eighty] = WordsFrance[eighty];
    return words;
}();

// The long scale of the 1961 decree, from rank 3 (10^6) on: each power of a thousand beyond the
// thousand itself, the -illiards between the -illions.
constexpr std::array<QStringView, 20> ScaleNouns = {
    u"million",    u"milliard",    u"billion",      u"billiard",    u"trillion",
    u"trilliard",  u"quadrillion", u"quadrilliard", u"quintillion", u"quintilliard",
    u"sextillion", u"sextilliard", u"septillion",   u"septilliard", u"octillion",
    u"octilliard", u"nonillion",   u"nonilliard",   u"décillion",   u"décilliard"};

// Figures of the largest number written: units, thousands, then one group per scale noun.
constexpr qsizetype MaxFigures = 3 * (2 + static_cast<qsizetype>(ScaleNouns.size()));

// Position of `key` in the key table, -1 when absent.
int KeyIndex(QStringView key)
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key)
            return static_cast<int>(i);
    return -1;
}

const std::array<QStringView, 40>& WordTable(FrenchVariant variant)
{
    switch (variant) {
    case FrenchVariant::BelgiumSwiss:
        return WordsBelgiumSwiss;
    case FrenchVariant::Belgium:
        return WordsBelgium;
    case FrenchVariant::France:
        break;
    }
    return WordsFrance;
}

QString Word(int index, FrenchVariant variant)
{
    if (index < 0)
        return {};
    return WordTable(variant)[static_cast<std::size_t>(index)].toString();
}

QString Word(QStringView key, FrenchVariant variant)
{
    return Word(KeyIndex(key), variant);
}

QString TwoFigures(QChar first, QChar second)
{
    return QString(first) + second;
}

// "d'" before a vowel (accented capitals and the ligatures included) or the euro sign.
bool TakesElision(QStringView currencyPlural)
{
    if (currencyPlural.isEmpty())
        return false;
    const qsizetype length = currencyPlural.front().isHighSurrogate() ? 2 : 1;
    const QString first = currencyPlural.first(qMin(length, currencyPlural.size())).toString().toUpper();
    static constexpr QStringView Vowels = u"AEIOUY€ÀÂÄÉÈÊËÎÏÔÖÛÙÜŸŒÆ";
    return first.size() == 1 && Vowels.contains(first.front());
}

} // namespace

QString TrouvNbreLettr(QStringView group, qint16 rank, FrenchVariant variant)
{
    const bool thousands = rank == 2;
    QString w;
    if (group.size() == 1) {
        const int index = KeyIndex(TwoFigures(u'0', group[0]));
        w = index > 1 ? Word(index, variant) : QStringLiteral("un");
    } else {
        const QStringView lastTwo = group.last(2);
        if (KeyIndex(lastTwo) >= 0) {
            w = Word(lastTwo, variant);
        } else {
            const QString tensKey = TwoFigures(lastTwo[0], u'0');
            const QString unitsKey = TwoFigures(u'0', lastTwo[1]);
            // "et" joins every ten to "un" but quatre-vingt (quatre-vingt-un); the Swiss huitante
            // takes it like septante and nonante (huitante et un).
            const QString tens = Word(tensKey, variant);
            const bool conjunction = unitsKey == u"01" && tens != u"quatre vingt";
            w = tens + (conjunction ? QStringLiteral(" et ") : QStringLiteral(" ")) + Word(unitsKey, variant);
        }
        // Words joined by "et" keep their spaces (vingt et un); the others take hyphens.
        if (!w.contains(u"et"))
            w.replace(u' ', u'-');
        if (w == u"quatre-vingt" && !thousands)
            w = QStringLiteral("quatre-vingts");
    }
    if (group.size() == 3) {
        const bool noRest = w == u"zéro";
        QString hundred;
        if (group[0] == u'1')
            hundred = QStringLiteral("cent");
        else
            hundred = Word(TwoFigures(u'0', group[0]), variant) +
                      (noRest && !thousands ? QStringLiteral(" cents") : QStringLiteral(" cent"));
        w = noRest ? hundred : hundred + u' ' + w;
    }
    if (rank == 2)
        return w == u"un" ? QStringLiteral("mille") : w + QStringLiteral(" mille");
    if (rank < 3)
        return w;
    // A scale word is a noun, like million: "un billion", "deux billions".
    const QString scale = ScaleNouns[static_cast<std::size_t>(rank - 3)].toString();
    return w == u"un" ? QStringLiteral("un ") + scale : w + u' ' + scale + u's';
}

QString
ConvNbreLettresFr(QStringView digits, FrenchVariant variant, QStringView currencyPlural, bool feminine)
{
    if (digits.size() > MaxFigures)
        return Localisation::Txt_EntrerNbreAuDessousDe();
    if (digits == u"0")
        return QStringLiteral("zéro ");

    QString result;
    qsizetype end = digits.size();
    for (qint16 rank = 1; end > 0; ++rank) {
        const qsizetype start = qMax<qsizetype>(0, end - 3);
        QStringView group = digits.sliced(start, end - start);
        while (!group.isEmpty() && group.front() == u'0')
            group = group.sliced(1);
        if (!group.isEmpty())
            result = TrouvNbreLettr(group, rank, variant) + u' ' + result;
        end = start;
    }

    // Only a last word "un" counts the name itself: before a scale word it counts the scale.
    if (feminine && result.endsWith(u"un ")) {
        const qsizetype un = result.size() - 3;
        if (un == 0 || result[un - 1] == u' ' || result[un - 1] == u'-')
            result.insert(un + 2, u'e');
    }

    // An exact number of millions, milliards or any larger scale noun is followed by the article of
    // the currency ("un billion d'euros").
    for (QStringView scale : ScaleNouns) {
        const QString singular = scale.toString() + u' ';
        const QString plural = scale.toString() + QStringLiteral("s ");
        if (result.endsWith(singular) || result.endsWith(plural)) {
            result += TakesElision(currencyPlural) ? QStringLiteral("d'") : QStringLiteral("de ");
            break;
        }
    }
    return result;
}
