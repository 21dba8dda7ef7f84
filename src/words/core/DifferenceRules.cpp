// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/DifferenceRules.h"

#include "words/core/NumberLexicon.h"
#include "words/core/Spelling1990.h"

#include <algorithm>

namespace {

using Joint = AmountWord::Joint;

bool Has(const QStringList& words, QStringView word)
{
    return words.contains(word);
}

bool HasAny(const QStringList& words, std::initializer_list<QStringView> any)
{
    return std::any_of(any.begin(), any.end(), [&](QStringView w) { return words.contains(w); });
}

// One side may be empty, for a word added or left out. Both empty is refused first, since all_of
// is true for an empty list.
bool AllAre(const QStringList& a, const QStringList& b, std::initializer_list<QStringView> any)
{
    if (a.isEmpty() && b.isEmpty())
        return false;
    const auto in = [&](const QString& w) {
        return std::find(any.begin(), any.end(), QStringView(w)) != any.end();
    };
    return std::all_of(a.begin(), a.end(), in) && std::all_of(b.begin(), b.end(), in);
}

// onze cents, douze cent trente: `next` is the written word after the run.
bool TeenBeforeHundred(QStringList words, const QString& next)
{
    // The run may stop just before a "cent" that both sides share, so the next word is needed to
    // see the pair. `words` is a copy, and the caller's list stays as it was.
    words.append(next);
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const auto word = LookUpNumberWord(NumberLanguage::French, words[i]);
        // The value must exceed 10, so "dix cents" does not count while "onze cents" does.
        if (word && word->kind == WordKind::Teen && word->value > 10 &&
            (words[i + 1] == u"cent" || words[i + 1] == u"cents"))
            return true;
    }
    return false;
}

// A word that is no number word is taken for a currency name.
bool IsNounOrName(const QString& folded)
{
    return IsScaleNoun(folded) || folded == u"de" || folded == u"d'" || !IsNumberWord(folded);
}

// In the traditional spelling a hyphen joins the tens and units below a hundred, "et" aside.
bool TraditionalHyphen(const QString& left, const QString& right)
{
    for (const QString& word : {left, right}) {
        const auto number = LookUpNumberWord(NumberLanguage::French, word);
        if (!number || (number->kind != WordKind::Unit && number->kind != WordKind::Teen &&
                        number->kind != WordKind::Ten))
            return false;
    }
    return true;
}

} // namespace

// `base` comes without its s, so "vingts" is tested as "vingt". Only vingt and cent have a rule
// for each direction. The named words are tested before the last line, which sorts what is left
// into other number words and currency names.
SpellingRule PluralRule(const QString& base, bool expectedPlural, const WordsUsage& usage)
{
    if (usage.language == WordsLanguage::English)
        return IsNumberWord(base) ? SpellingRule::AnglaisInvariable : SpellingRule::DeviseAccord;
    if (base == u"un")
        return SpellingRule::GenreUn;
    if (base == u"vingt")
        return expectedPlural ? SpellingRule::VingtPluriel : SpellingRule::VingtInvariable;
    if (base == u"cent")
        return expectedPlural ? SpellingRule::CentPluriel : SpellingRule::CentInvariable;
    if (base == u"mille")
        return SpellingRule::MilleInvariable;
    if (IsScaleNoun(base))
        return SpellingRule::NomPluriel;
    return IsNumberWord(base) ? SpellingRule::Autre : SpellingRule::DeviseAccord;
}

// The tests go from the particular to the general and the first match wins, so their order is part
// of the result.
SpellingRule
RegionRule(const QStringList& u, const QStringList& e, const QString& nextWritten, const WordsUsage& usage)
{
    if (usage.language == WordsLanguage::English)
        return AllAre(u, e, {u"and"}) ? SpellingRule::AndBritannique : SpellingRule::Autre;
    // Goes before the other regional tens, so "octante" gets its own rule whatever else the run
    // holds and whatever the writer expected.
    if (Has(u, u"octante"))
        return SpellingRule::Octante;
    // Applies when the writer uses none of these tens. "huitante" against "quatre vingts" gives
    // HuitanteSuisse in the Belgian usage and DizainesBelges in the others; a run that also holds
    // "septante" or "nonante" gives DizainesBelges everywhere.
    if (HasAny(u, {u"septante", u"huitante", u"nonante"}) &&
        !HasAny(e, {u"septante", u"huitante", u"nonante"}))
        return Has(u, u"huitante") && usage.language == WordsLanguage::FrenchBelgium &&
                       !HasAny(u, {u"septante", u"nonante"})
                   ? SpellingRule::HuitanteSuisse
                   : SpellingRule::DizainesBelges;
    // The reverse case: "soixante dix" written where the writer has "septante".
    if (HasAny(e, {u"septante", u"huitante", u"nonante"}) &&
        !HasAny(u, {u"septante", u"huitante", u"nonante"}))
        return SpellingRule::DizainesFrance;
    // For example "douze" against "mille deux", with "cent" as the next written word.
    if (Has(e, u"mille") && !Has(u, u"mille") && TeenBeforeHundred(u, nextWritten))
        return SpellingRule::CentainesFamilieres;
    // An extra "un" before "mille" or "cent", as in "un mille", to which the writer has no
    // counterpart.
    if (u == QStringList{QStringLiteral("un")} && e.isEmpty() &&
        (nextWritten == u"mille" || nextWritten == u"cent"))
        return SpellingRule::UnDevant;
    if (AllAre(u, e, {u"et"}))
        return SpellingRule::EtUn;
    if (AllAre(u, e, {u"de", u"d'"}))
        return SpellingRule::ArticleDevise;
    return SpellingRule::Autre;
}

std::optional<SpellingRule> JointRule(AmountWord::Joint written,
                                      AmountWord::Joint expected,
                                      const QString& left,
                                      const QString& right,
                                      const WordsUsage& usage)
{
    // Where the writer runs words together, as after "d'", a space or hyphen breaks no rule; nor
    // does the first word, which has nothing before it.
    if (written == expected || written == Joint::Start || expected == Joint::None)
        return std::nullopt;
    // Stands before the English exit, so "twentyone" is reported too.
    if (written == Joint::None)
        return SpellingRule::MotsSoudes;
    if (usage.language == WordsLanguage::English)
        return std::nullopt; // twenty-one and twenty one are both English
    // Only a written space can reach this branch. A noun or name is tested first, as "un million"
    // takes a hyphen only when hyphens go everywhere. A pair below a hundred comes next, being
    // hyphenated in every French usage; what remains depends on the 1990 option.
    if (expected == Joint::Hyphen) {
        if (IsNounOrName(left) || IsNounOrName(right))
            return SpellingRule::TraitsPartout;
        if (TraditionalHyphen(left, right))
            return SpellingRule::TraitUnion;
        return usage.spelling1990 ? SpellingRule::OrthoTraditionnelle : SpellingRule::TraitsPartout;
    }
    // Here the writer has no hyphen: one beside a noun or name, as in "dix-euros", breaks another
    // rule than one between number words, as in "cent-deux".
    if (IsNounOrName(left) || IsNounOrName(right))
        return SpellingRule::TraitUnionNom;
    return SpellingRule::Orthographe1990;
}
