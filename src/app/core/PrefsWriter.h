// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/Prefs.h"

#include <QString>

// The whole text of "Marvolentix Prefs.txt" (PrefsSauver without the windows): every setting of
// the table (PrefsTable.h), in its order; each line "key :@: value" ended by CR LF. "Afficher
// HelpTag" is never written. A value holds no line break (each CR or LF of a text becomes a
// blank), so no text can add or hide a line. Check boxes and the list window's state that are
// none are written False.
QString PrefsText(const Prefs& prefs);

// The "Fichier Nbres 1ers" value for the primes file FichNbPrems (empty for none): its absolute
// path string when the file is there (an alias counts, whatever it leads to), otherwise empty.
QString PrefsFichierValue(const QString& fichNbPrems);
