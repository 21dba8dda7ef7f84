// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The rules an amount in words can break, each with a stable identifier (for scripts and tests)
// and one short French sentence from the catalogue.
enum class SpellingRule {
    VingtPluriel,        // quatre-vingt euros → quatre-vingts euros
    VingtInvariable,     // quatre-vingts mille → quatre-vingt mille
    CentPluriel,         // deux cent euros → deux cents euros
    CentInvariable,      // deux cents un → deux cent un
    MilleInvariable,     // trois milles → trois mille
    NomPluriel,          // deux million → deux millions
    UnDevant,            // un mille, un cent → mille, cent
    EtUn,                // vingt un → vingt et un; quatre-vingt et un → quatre-vingt-un
    TraitUnion,          // vingt deux → vingt-deux
    TraitUnionNom,       // trois-millions → trois millions
    Orthographe1990,     // vingt-et-un, where the traditional spelling is asked
    OrthoTraditionnelle, // vingt et un, where the 1990 spelling is asked
    TraitsPartout,       // the option of hyphens between all words
    MotsSoudes,          // quatrevingt → quatre-vingt
    Octante,             // octante: an old Swiss form
    DizainesBelges,      // septante, huitante, nonante where France's words are asked
    HuitanteSuisse,      // huitante where Belgium's quatre-vingts is asked
    DizainesFrance,      // soixante-dix where septante is asked
    CentainesFamilieres, // onze cents → mille cent
    GenreUn,             // une euro → un euro; vingt et un livres → vingt et une livres
    DeviseAccord,        // deux euro → deux euros
    ArticleDevise,       // un million euros → un million d'euros
    AndBritannique,      // one hundred five → one hundred and five
    AnglaisInvariable,   // two hundreds → two hundred
    Autre,               // any other difference: what the program writes
};

// The identifier: "vingt_pluriel", "mille_invariable"…
QString SpellingRuleId(SpellingRule rule);

// The catalogue's sentence; `expected` fills the rules that quote what the program writes.
QString SpellingRuleText(SpellingRule rule, QStringView expected);
