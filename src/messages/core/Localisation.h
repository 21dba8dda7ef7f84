// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// The catalogue: one function per entry, returning the text in the current interface language.
// A translation is looked up through Qt's translators (context "Localisation", source text = the
// entry name); without one, the French text is returned.
namespace Localisation {

#define MARVO_ENTRY(name, text) QString name();
#include "messages/core/CatalogueEntries.inc"
#include "messages/core/ExtraEntries.inc"
#undef MARVO_ENTRY

// Looks an entry up by name; the French text when no translation is installed. Null for an unknown name.
QString byName(const char* entryName);

// Names of the entries of the desktop catalogue, then of the added ones, in catalogue order.
const std::vector<const char*>& catalogueNames();
const std::vector<const char*>& extraNames();

} // namespace Localisation
