// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The settings kept in "Marvolentix Prefs.txt", as plain values: what the reader hands to the
// windows at start-up and what the writer takes from them at the quit. The comments give each
// value's key and who owns it.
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
    // "Majuscule": CheckBoxMajusc; none keeps the check box as it is.
    std::optional<bool> majuscule;
    // "Fenetre WinNbres_1ers": App.WinNBP (left, top, width, height of the prime list window).
    std::array<qint16, 4> winNBP{-1, -1, 500, 540};
    // "Liste Nb1ers Visible": first segment of SegButtListNb1ers; none keeps it as it is.
    std::optional<bool> listeVisible;
    // "Fichier Nbres 1ers": the primes file as an absolute path string (AbsPath_f); empty for
    // none. Read back with GetFitemAbsPath(value, true).
    QString fichierNbres1ers;
    // "Nbre Nb Prem par Lignes": WinMain.NbreNbPparLigne, 1 to 999.
    qint16 nbreNbPparLigne = 10;
    // "Base Org", "Base Dest": rows of PopupMenuBaseOrg and PopupMenuBaseDest (row k = base k + 2).
    qint32 baseOrgRow = 14;
    qint32 baseDestRow = 0;
    // "Nbre Base 09AZ": index of the selected button of RadioButton09AZ.
    qint32 radio09AZ = 0;
    // "Format Auto": CheckBoxFormatAuto.
    bool formatAuto = true;
    // "Trait d'union": CheckBoxTrUnion; none keeps the check box as it is.
    std::optional<bool> traitUnion;
    // "Langue Nombre Lettre": the language code ("en", "fr", "ch be"), see PrefsLangRow.
    QString langCode;
    // "Monnaie", "Centime", "Monnaies", "Centimes": the currency fields.
    QString monnaie;
    QString centime;
    QString monnaies;
    QString centimes;
    // "Budget Memoire Nb1ers": the prime table's memory budget in bytes, as the user set it in the
    // file; 0 for the default of the machine the program runs on (PrimeTable::DefaultMemoryBudget),
    // which is never written as a number so that the file does not carry it to another machine.
    quint64 memoryBudget = 0;
    // "Monnaie Feminin", "Centime Feminin": the feminine boxes of the currency unit and of the
    // hundredth; older files have no such lines and load as masculine.
    bool monnaieFeminin = false;
    bool centimeFeminin = false;
    // "Orthographe 1990": the words panel's 1990 spelling box; older files load as traditional.
    bool orthographe1990 = false;

    friend bool operator==(const Prefs&, const Prefs&) = default;
};

// The values that hold when the file says nothing: the launch moment as last launch date, the
// catalogue's language and currency names, the prime table's default budget.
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
