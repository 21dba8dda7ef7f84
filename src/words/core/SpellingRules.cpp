// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/SpellingRules.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <QStringList>

#include <array>

namespace {

// Ties each spelling rule to its identifier and its catalogue sentence in one table. Both public
// functions find their row through RowOf, one returning the identifier, the other the sentence
// with the expected words filled in where it has a place for them.
struct RuleRow {
    SpellingRule rule;
    // Views a string literal, which lasts as long as the program, so the view cannot dangle.
    QStringView id;
    // A function, not a string: the catalogue is asked when a sentence is needed, not while the
    // table is being initialised.
    QString (*text)();
};

// clang-format off
const std::array<RuleRow, 25> Rules = {{
    {SpellingRule::VingtPluriel, u"vingt_pluriel", Localisation::Regle_VingtPluriel},
    {SpellingRule::VingtInvariable, u"vingt_invariable", Localisation::Regle_VingtInvariable},
    {SpellingRule::CentPluriel, u"cent_pluriel", Localisation::Regle_CentPluriel},
    {SpellingRule::CentInvariable, u"cent_invariable", Localisation::Regle_CentInvariable},
    {SpellingRule::MilleInvariable, u"mille_invariable", Localisation::Regle_MilleInvariable},
    {SpellingRule::NomPluriel, u"nom_pluriel", Localisation::Regle_NomPluriel},
    {SpellingRule::UnDevant, u"un_devant_mille_cent", Localisation::Regle_UnDevant},
    {SpellingRule::EtUn, u"et_un", Localisation::Regle_EtUn},
    {SpellingRule::TraitUnion, u"trait_union", Localisation::Regle_TraitUnion},
    {SpellingRule::TraitUnionNom, u"trait_union_nom", Localisation::Regle_TraitUnionNom},
    {SpellingRule::Orthographe1990, u"orthographe_1990", Localisation::Regle_Orthographe1990},
    {SpellingRule::OrthoTraditionnelle, u"orthographe_traditionnelle", Localisation::Regle_OrthoTraditionnelle},
    {SpellingRule::TraitsPartout, u"traits_union_partout", Localisation::Regle_TraitsPartout},
    {SpellingRule::MotsSoudes, u"mots_soudes", Localisation::Regle_MotsSoudes},
    {SpellingRule::Octante, u"octante", Localisation::Regle_Octante},
    {SpellingRule::DizainesBelges, u"dizaines_belges", Localisation::Regle_DizainesBelges},
    {SpellingRule::HuitanteSuisse, u"huitante_suisse", Localisation::Regle_HuitanteSuisse},
    {SpellingRule::DizainesFrance, u"dizaines_france", Localisation::Regle_DizainesFrance},
    {SpellingRule::CentainesFamilieres, u"centaines_familieres", Localisation::Regle_CentainesFamilieres},
    {SpellingRule::GenreUn, u"genre_un", Localisation::Regle_GenreUn},
    {SpellingRule::DeviseAccord, u"devise_accord", Localisation::Regle_DeviseAccord},
    {SpellingRule::ArticleDevise, u"article_devise", Localisation::Regle_ArticleDevise},
    {SpellingRule::AndBritannique, u"and_britannique", Localisation::Regle_AndBritannique},
    {SpellingRule::AnglaisInvariable, u"anglais_invariable", Localisation::Regle_AnglaisInvariable},
    {SpellingRule::Autre, u"autre", Localisation::Regle_Autre},
}};
// clang-format on

const RuleRow& RowOf(SpellingRule rule)
{
    // Rows are matched by their rule, not by position, so their order need not follow the enum.
    for (const RuleRow& row : Rules)
        if (row.rule == rule)
            return row;
    // A rule without a row falls back to the last one, so Autre must stay at the end of the table:
    // a new rule left out of it would read as "autre".
    return Rules.back();
}

} // namespace

QString SpellingRuleId(SpellingRule rule)
{
    return RowOf(rule).id.toString();
}

QString SpellingRuleText(SpellingRule rule, QStringView expected)
{
    const QString text = RowOf(rule).text();
    // A sentence without the mark is returned as it is, and expected is then ignored.
    if (!text.contains(Fncts::PlaceholderMark))
        return text;
    return Fncts::FillTemplate(text, QStringList{expected.toString()});
}
