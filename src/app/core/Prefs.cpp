// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/Prefs.h"

#include "messages/core/Localisation.h"
#include "primes/core/PrimeTable.h"

// Starts from the struct's own initialisers and overrides the launch date, language and currency
// texts; PrefsParse fills this in first, so a key absent from the file keeps its value from here.
Prefs PrefsDefaults(const QDateTime& dateDuJour)
{
    Prefs prefs;
    prefs.dateLaunch = dateDuJour;
    prefs.langCode = Localisation::A_LangLoc();
    prefs.monnaie = Localisation::Txt_Monnaie();
    prefs.centime = Localisation::Txt_Centime();
    prefs.monnaies = Localisation::Txt_Monnaies();
    prefs.centimes = Localisation::Txt_Centimes();
    prefs.memoryBudget = 0; // the machine's own default (PrimeTable::DefaultMemoryBudget)
    return prefs;
}
