// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/AmountReader.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "words/core/NumberParser.h"

#include <QStringList>

#include <array>

namespace {

// The currency names read beside the user's own ones: singular, plural, feminine.
struct CommonName {
    QStringView singular, plural;
    bool feminine;
};
constexpr std::array<CommonName, 4> CommonUnits = {{
    {u"euro", u"euros", false},
    {u"franc", u"francs", false},
    {u"livre", u"livres", true},
    {u"dollar", u"dollars", false},
}};
constexpr std::array<CommonName, 2> CommonHundredths = {{
    {u"centime", u"centimes", false},
    {u"cent", u"cents", false},
}};

// FindParts cuts the amount from these roles alone, apart from a "cent" that may close the cents.
// Article is given in French only, and Other is what StrayWord reports as NotANumber.
enum class Role { Number, Conjunction, Comma, Article, Unit, Hundredth, Other };

struct FoundName {
    QString singular, plural;
    bool feminine = false;
};

// `folded` is already in lower case, so the user's names are lowered for the comparison but
// returned with their own capitals. An empty name matches nothing.
std::optional<FoundName>
MatchName(QStringView folded, const QString& singular, const QString& plural, bool feminine)
{
    if (!singular.isEmpty() && folded == singular.toLower())
        return FoundName{singular, plural, feminine};
    if (!plural.isEmpty() && folded == plural.toLower())
        return FoundName{singular, plural, feminine};
    return std::nullopt;
}

// The table's names are in lower case already, so they are compared as they stand.
template <std::size_t N>
std::optional<FoundName> MatchCommon(QStringView folded, const std::array<CommonName, N>& names)
{
    for (const CommonName& name : names)
        if (folded == name.singular || folded == name.plural)
            return FoundName{name.singular.toString(), name.plural.toString(), name.feminine};
    return std::nullopt;
}

// The user's names go first: a user's own "livre" keeps the gender and plural given with it, not
// those of the common table.
std::optional<FoundName> UnitName(QStringView folded, const CurrencyNames& own)
{
    if (auto found = MatchName(folded, own.unit, own.units, own.unitFeminine))
        return found;
    return MatchCommon(folded, CommonUnits);
}

std::optional<FoundName> HundredthName(QStringView folded, const CurrencyNames& own)
{
    if (auto found = MatchName(folded, own.hundredth, own.hundredths, own.hundredthFeminine))
        return found;
    return MatchCommon(folded, CommonHundredths);
}

struct Roles {
    QList<Role> of;
};

// The number lookup goes first, so a word that is both a number and a name becomes a Number; names
// are tried only while the role is still Other, the unit before the hundredth. The list holds one
// role per word at the same index, which FindParts and StrayWord count on.
Roles RolesOf(const QList<AmountWord>& words, NumberLanguage language, const CurrencyNames& own)
{
    Roles roles;
    for (const AmountWord& word : words) {
        const QString& f = word.folded;
        const auto number = LookUpNumberWord(language, f);
        Role role = Role::Other;
        if (number)
            role = number->kind == WordKind::Conjunction ? Role::Conjunction : Role::Number;
        else if (f == u",")
            role = Role::Comma;
        else if (language == NumberLanguage::French && (f == u"de" || f == u"d'"))
            role = Role::Article;
        // cent is a number in French and the hundredth of a dollar too: its place decides
        // (IsHundredthAt).
        if (role == Role::Other && UnitName(f, own))
            role = Role::Unit;
        else if (role == Role::Other && HundredthName(f, own))
            role = Role::Hundredth;
        roles.of.append(role);
    }
    return roles;
}

// The hundredth's name at `last`, the cents' numbers before it from `from`: "cent" is the
// hundredth only there, after the cents' own number words (cinq cents, after dollars).
bool IsHundredthAt(const QList<AmountWord>& words,
                   const Roles& roles,
                   qsizetype last,
                   qsizetype from,
                   const CurrencyNames& own)
{
    // In "dix euros" nothing follows the unit: `last` is 1 and `from` is 2. Without this test the
    // unit's own word would be looked at as a hundredth.
    if (last < from || last < 0)
        return false;
    if (roles.of[last] == Role::Hundredth)
        return true;
    // At least one word must stand before it. In "dix euros cinq cents", `from` is 2 and `last` is
    // 3, so the cents are 5; in "dix euros cent" the two are equal, "cent" stays the number 100
    // and ReadIn answers TooManyCents.
    return last > from && HundredthName(words[last].folded, own).has_value();
}

// An `at` of -1, used for an empty text, leaves `word` empty and `wordAt` at -1. Parts and whole
// already found stay in the reading, so test `error` before using them.
AmountReading Failed(AmountReading reading, AmountReadError error, qsizetype at)
{
    reading.error = error;
    if (at >= 0 && at < reading.words.size()) {
        reading.word = reading.words[at].written;
        reading.wordAt = at;
    }
    return reading;
}

// Finds the parts of the amount among its words: the whole, the currency, the cents.
std::optional<NumberFailure> FindParts(AmountReading& reading, const Roles& roles, const CurrencyNames& own)
{
    const QList<AmountWord>& words = reading.words;
    const qsizetype n = words.size();
    AmountParts& parts = reading.parts;
    // The first unit name divides the amount. A second one falls among the words of the cents,
    // where StrayWord reports it as Misplaced.
    const qsizetype unit = roles.of.indexOf(Role::Unit);
    if (unit >= 0) {
        parts.unit = unit;
        parts.wholeEnd = unit;
        // In "un million d'euros" the unit is word 3 and the article word 2, so the whole part
        // ends at 2 and the number parser never meets the article.
        if (unit > 0 && roles.of[unit - 1] == Role::Article)
            parts.article = parts.wholeEnd = unit - 1;
        qsizetype k = unit + 1;
        if (k < n && (roles.of[k] == Role::Conjunction || roles.of[k] == Role::Comma))
            parts.joiner = k++;
        parts.centsBegin = k;
        parts.centsEnd = n;
        if (IsHundredthAt(words, roles, n - 1, k, own))
            parts.hundredth = parts.centsEnd = n - 1;
        // No number word is left for the cents. A hundredth ("dix euros centimes") or a joiner
        // ("dix euros et") with no number is an error; with neither, the cents are simply absent
        // and both bounds go back to -1, which ReadIn tests.
        if (parts.centsBegin == parts.centsEnd) {
            if (parts.hundredth >= 0)
                return NumberFailure{AmountReadError::Misplaced, parts.hundredth};
            if (parts.joiner >= 0)
                return NumberFailure{AmountReadError::Misplaced, parts.joiner};
            parts.centsBegin = parts.centsEnd = -1;
        }
        // A currency name needs a number before it: "euros" alone fails at the unit, "d'euros" at
        // the article.
        if (parts.wholeEnd == 0)
            return NumberFailure{AmountReadError::Misplaced, parts.article >= 0 ? parts.article : unit};
        return std::nullopt;
    }
    const qsizetype comma = roles.of.indexOf(Role::Comma);
    // Without a unit name the last word must have the Hundredth role itself, so the French "cinq
    // cents" stays 500 and is not read as five hundredths.
    const qsizetype hundredth = roles.of.isEmpty() || roles.of.back() != Role::Hundredth ? -1 : n - 1;
    parts.hundredth = hundredth;
    // The first comma divides the amount when no unit name does: "trois, cinq" gives a whole of 3
    // and 5 hundredths, not 5 tenths.
    if (comma >= 0) {
        parts.wholeEnd = comma;
        parts.joiner = comma;
        parts.centsBegin = comma + 1;
        parts.centsEnd = hundredth >= 0 ? hundredth : n;
    } else if (hundredth >= 0) {
        // "cinquante centimes" has no whole part: its range is empty, ReadIn skips it and the
        // whole keeps its initial "0".
        parts.wholeEnd = 0;
        parts.centsBegin = 0;
        parts.centsEnd = hundredth;
    } else {
        parts.wholeEnd = n;
    }
    // Catches "dix," (cents begin and end at 2, the comma is named) and "centimes" alone (both are
    // 0, the hundredth is named).
    if (parts.centsBegin >= 0 && parts.centsBegin == parts.centsEnd)
        return NumberFailure{AmountReadError::Misplaced, hundredth >= 0 ? hundredth : comma};
    return std::nullopt;
}

// A word of the number parts that is no number word: named as not a number, or as misplaced
// when it is a currency name, a comma or an article out of place.
std::optional<NumberFailure> StrayWord(const Roles& roles, qsizetype begin, qsizetype end)
{
    for (qsizetype i = begin; i < end; ++i) {
        const Role role = roles.of[i];
        if (role == Role::Other)
            return NumberFailure{AmountReadError::NotANumber, i};
        // A conjunction may stand inside a number, as in "vingt et un", so it passes here and its
        // place is left to NumberParser.
        if (role != Role::Number && role != Role::Conjunction)
            return NumberFailure{AmountReadError::Misplaced, i};
    }
    return std::nullopt;
}

// Called once the reading has succeeded. The names start as the user's own, so one that was not
// written keeps the user's value and only the has… flags tell the difference. Both lookups can be
// dereferenced: the part was set because the same lookup, with the same `own`, had found a name.
void NoteNames(AmountReading& reading, const CurrencyNames& own)
{
    reading.names = own;
    const AmountParts& parts = reading.parts;
    if (parts.unit >= 0) {
        const FoundName name = *UnitName(reading.words[parts.unit].folded, own);
        reading.names.unit = name.singular;
        reading.names.units = name.plural;
        reading.names.unitFeminine = name.feminine;
        reading.hasUnitName = true;
    }
    if (parts.hundredth >= 0) {
        const FoundName name = *HundredthName(reading.words[parts.hundredth].folded, own);
        reading.names.hundredth = name.singular;
        reading.names.hundredths = name.plural;
        reading.names.hundredthFeminine = name.feminine;
        reading.hasHundredthName = true;
    }
}

// The steps stop at the first failure. Stray words are looked for in both parts before either
// number is parsed, so NumberParser gets only number words and conjunctions, and an unknown word
// in the cents is reported ahead of a badly formed whole.
AmountReading ReadIn(NumberLanguage language, const QList<AmountWord>& words, const CurrencyNames& own)
{
    AmountReading reading;
    reading.language = language;
    reading.words = words;
    if (words.isEmpty())
        return Failed(reading, AmountReadError::Empty, -1);
    const Roles roles = RolesOf(words, language, own);
    if (const auto failure = FindParts(reading, roles, own))
        return Failed(reading, failure->error, failure->at);
    const AmountParts& parts = reading.parts;
    if (const auto stray = StrayWord(roles, parts.wholeBegin, parts.wholeEnd))
        return Failed(reading, stray->error, stray->at);
    if (const auto stray = StrayWord(roles, parts.centsBegin, parts.centsEnd))
        return Failed(reading, stray->error, stray->at);
    if (parts.wholeEnd > parts.wholeBegin) {
        NumberParser whole(language, words, parts.wholeBegin, parts.wholeEnd);
        const auto value = whole.Parse();
        if (!value)
            return Failed(reading, whole.failure.error, whole.failure.at);
        reading.whole = *value;
    }
    if (parts.centsBegin >= 0) {
        NumberParser cents(language, words, parts.centsBegin, parts.centsEnd);
        const auto value = cents.Parse();
        if (!value)
            return Failed(reading, cents.failure.error, cents.failure.at);
        // The value is a string of figures, so its length gives the range: "99" passes, "100" does
        // not.
        if (value->size() > 2)
            return Failed(reading, AmountReadError::TooManyCents, parts.centsBegin);
        reading.cents = value->toInt();
        reading.hasCents = true;
    }
    NoteNames(reading, own);
    return reading;
}

// Takes no language, so ReadAmount can cut the text once and give the same words to both readings.
bool KnownAsItIs(QStringView folded)
{
    return IsNumberWord(folded);
}

} // namespace

// French goes first and wins for words both languages share, such as "six".
AmountReading ReadAmount(QStringView text, const CurrencyNames& own)
{
    const QList<AmountWord> words = CutAmountWords(text, KnownAsItIs);
    AmountReading french = ReadIn(NumberLanguage::French, words, own);
    // Only an unknown word leads to the English reading; a French reading that fails for another
    // reason, such as Misplaced, is final. English then replaces it if it succeeds, fails
    // otherwise or stops at a later word; at the same word the French failure stays.
    if (french.error == AmountReadError::NotANumber) {
        AmountReading english = ReadIn(NumberLanguage::English, words, own);
        // Neither language knows a word: the reading that went further names it (one thousand
        // pounds: "pounds", not "one").
        if (english.error != AmountReadError::NotANumber || english.wordAt > french.wordAt)
            french = std::move(english);
    }
    french.text = text.toString();
    french.own = own;
    return french;
}

AmountReading ReadAmountIn(NumberLanguage language, QStringView text, const CurrencyNames& own)
{
    AmountReading reading = ReadIn(language, CutAmountWords(text, KnownAsItIs), own);
    reading.text = text.toString();
    reading.own = own;
    return reading;
}

// Cents of 0 add nothing, even when "zéro centime" was written. The padding matters: 1984 and 5
// cents give "1984,05", not "1984,5". The error is not looked at here.
QString AmountFigures(const AmountReading& reading, QChar decimalPoint)
{
    QString figures = reading.whole;
    if (reading.cents != 0)
        figures += decimalPoint + QString::number(reading.cents).rightJustified(2, u'0');
    return figures;
}

QString AmountReadErrorText(const AmountReading& reading)
{
    if (!reading.error)
        return {};
    // Holds the message to call, filled with the offending word after the switch. Empty returns at
    // once, having no word to name. A new error value needs its own case, or this pointer is still
    // null when it is called.
    QString (*text)() = nullptr;
    switch (*reading.error) {
    case AmountReadError::Empty:
        return Localisation::Txt_LireVide();
    case AmountReadError::NotANumber:
        text = Localisation::Txt_LireMotInconnu;
        break;
    case AmountReadError::Misplaced:
        text = Localisation::Txt_LireMotMalPlace;
        break;
    case AmountReadError::TooLarge:
        text = Localisation::Txt_LireTropGrand;
        break;
    case AmountReadError::TooManyCents:
        text = Localisation::Txt_LireTropCentimes;
        break;
    }
    return Fncts::FillTemplate(text(), QStringList{reading.word});
}
