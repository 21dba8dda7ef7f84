// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Path helpers of the file selection and the settings file, with no dialog.
//
// A file reference is an absolute path text; an empty text stands for none (as an empty answer of
// a file dialog does). A reference may name an item that does not exist yet. Aliases are symbolic
// links; an alias "exists" even when its target is gone.
namespace Fncts {

// This desktop has no packages (folders shown as a single document).
inline bool IsPackage_f(const QString& /*item*/)
{
    return false;
}
// The item is a folder (and not a package).
bool DossPasPack_f(const QString& item);

} // namespace Fncts

// The extension of the item's name with its dot: "liste.txt" ".txt", "a.b.txt" ".txt", "liste."
// ".", "liste" and ".profile" nothing.
QString Extension_f(const QString& item);

// The item is usable: it is given and exists; with `checkAlias`, an alias must lead to an
// existing item.
bool PasNil_Existe_Alias(const QString& item, bool checkAlias);

// A fresh reference to the same location (made absolute and clean). With `followAlias`, an alias
// gives the item it leads to, or the alias itself when that item does not exist. None for none,
// and for a volume root that does not exist.
QString GetItemMoT_f(const QString& item, bool followAlias);

// The folder that holds the program's executable.
QString RetDossCetApp();
