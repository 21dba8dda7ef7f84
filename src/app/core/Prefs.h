// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bases/core/BaseChoices.h"
#include "words/core/WordsChoices.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The settings kept in "Marvolentix Prefs.txt", as plain values: what the reader hands to the
// application at start-up and what the writer takes from it at the quit. Each value's key, type,
// default and owner are in the table of settings (PrefsTable.h); a default-constructed value is
// empty, PrefsDefaults gives the table's defaults.
struct Prefs {
    // "Date Launch": read into App.DateDerLaunch; written from App.DateDuJour.
    QDateTime dateLaunch;
    // "Deja Envoye Don 03": App.DejaDonne.
    bool dejaDonne = false;
    // "Auto Check Update": App.AutoCheckUpdt.
    bool autoCheckUpdt = false;
    // "Fenetre WinMain": main window left, top, width, height. Only left and top are used on
    // reading (see PrefsWinMainPosition); none when the key is missing.
    std::optional<std::array<qint32, 4>> winMain;
    // "Fenetre WinNbres_1ers": App.WinNBP (left, top, width, height of the prime list window).
    std::array<qint16, 4> winNBP{};
    // "Liste Nb1ers Visible": first segment of SegButtListNb1ers; none keeps it as it is.
    std::optional<bool> listeVisible;
    // "Fichier Nbres 1ers": the primes file as an absolute path string (AbsPath_f); empty for
    // none. Read back with GetFitemAbsPath(value, true).
    QString fichierNbres1ers;
    // "Nbre Nb Prem par Lignes": App.NbreNbPparLigne, 1 to 999.
    qint16 nbreNbPparLigne = 0;
    // "Format Auto": CheckBoxFormatAuto.
    bool formatAuto = false;
    // "Langue Nombre Lettre": the language code ("en", "fr", "ch be"), see PrefsLangRow.
    QString langCode;
    // "Budget Memoire Nb1ers": App.MemoryBudget, the prime table's memory budget in bytes, as the
    // user set it in the file; 0 for the default of the machine the program runs on
    // (PrimeTable::DefaultMemoryBudget), which is never written as a number so that the file does
    // not carry it to another machine.
    quint64 memoryBudget = 0;
    // "Base Org", "Base Dest", "Nbre Base 09AZ": the base panel's menus and alphabet.
    BaseChoices bases;
    // "Majuscule", "Trait d'union", "Monnaie", "Centime", "Monnaies", "Centimes", "Monnaie
    // Feminin", "Centime Feminin", "Orthographe 1990": the words panel's boxes and currency names;
    // older files without the last three load as masculine and traditional.
    WordsChoices words;

    friend bool operator==(const Prefs&, const Prefs&) = default;
};

// The values that hold when the file says nothing (the table's defaults): the launch moment as
// last launch date, the catalogue's language and currency names, the prime table's default budget.
Prefs PrefsDefaults(const QDateTime& dateDuJour);

namespace PrefsKeys {
inline constexpr QStringView Separator = u" :@: ";
inline constexpr QStringView DateLaunch = u"Date Launch";
inline constexpr QStringView DejaDonne = u"Deja Envoye Don 03";
inline constexpr QStringView AutoCheckUpdt = u"Auto Check Update";
inline constexpr QStringView WinMain = u"Fenetre WinMain";
inline constexpr QStringView Majuscule = u"Majuscule";
inline constexpr QStringView WinNBP = u"Fenetre WinNbres_1ers";
inline constexpr QStringView ListeVisible = u"Liste Nb1ers Visible";
inline constexpr QStringView FichierNbres1ers = u"Fichier Nbres 1ers";
inline constexpr QStringView NbreNbPparLigne = u"Nbre Nb Prem par Lignes";
inline constexpr QStringView BaseOrg = u"Base Org";
inline constexpr QStringView BaseDest = u"Base Dest";
inline constexpr QStringView Radio09AZ = u"Nbre Base 09AZ";
inline constexpr QStringView FormatAuto = u"Format Auto";
inline constexpr QStringView TraitUnion = u"Trait d'union";
inline constexpr QStringView Langue = u"Langue Nombre Lettre";
inline constexpr QStringView Monnaie = u"Monnaie";
inline constexpr QStringView Centime = u"Centime";
inline constexpr QStringView Monnaies = u"Monnaies";
inline constexpr QStringView Centimes = u"Centimes";
inline constexpr QStringView MemoryBudget = u"Budget Memoire Nb1ers";
inline constexpr QStringView MonnaieFeminin = u"Monnaie Feminin";
inline constexpr QStringView CentimeFeminin = u"Centime Feminin";
inline constexpr QStringView Orthographe1990 = u"Orthographe 1990";
// Read only, never written: "Afficher HelpTag :@: False" hides the tooltips.
inline constexpr QStringView AffHelpTag = u"Afficher HelpTag";
} // namespace PrefsKeys

// Rows of the base pop-up menus (bases 2 to 36) and buttons of RadioButton09AZ.
inline constexpr qint32 PrefsBaseRows = 35;
inline constexpr qint32 PrefsRadio09AZButtons = 2;
