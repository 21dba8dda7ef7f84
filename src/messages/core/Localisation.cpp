// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/Localisation.h"

#include <QCoreApplication>

namespace Localisation {
namespace {

// Turns two lists of entries into lookup tables and into one function per entry, by including the
// same lists under different definitions of MARVO_ENTRY. The generated functions and byName both
// end in lookup, which asks Qt at each call, so a newly installed translator takes effect without
// rebuilding anything here.
QString lookup(const char* entryName, const char* french)
{
    // QCoreApplication::translate hands back the source text when no translator knows it.
    const QString translated = QCoreApplication::translate("Localisation", entryName);
    // A translation spelled exactly like the entry name cannot be told from a missing one, so it
    // gives the French text.
    if (translated != QLatin1String(entryName))
        return translated;
    return QString::fromUtf8(french);
}

struct Entry {
    const char* name;
    const char* french;
};

const Entry kCatalogue[] = {
#define MARVO_ENTRY(name, text) {#name, text},
#include "messages/core/CatalogueEntries.inc"
#undef MARVO_ENTRY
};

const Entry kExtra[] = {
#define MARVO_ENTRY(name, text) {#name, text},
#include "messages/core/ExtraEntries.inc"
#undef MARVO_ENTRY
};

template <std::size_t N> std::vector<const char*> namesOf(const Entry (&entries)[N])
{
    std::vector<const char*> names;
    names.reserve(N);
    for (const Entry& e : entries)
        names.push_back(e.name);
    return names;
}

} // namespace

// The entry name serves as both function name and translation key: renaming an entry leaves its
// existing translations unfound.
#define MARVO_ENTRY(name, text)                                                                              \
    QString name()                                                                                           \
    {                                                                                                        \
        return lookup(#name, text);                                                                          \
    }
#include "messages/core/CatalogueEntries.inc"
#include "messages/core/ExtraEntries.inc"
#undef MARVO_ENTRY

QString byName(const char* entryName)
{
    const QLatin1String wanted(entryName);
    for (const Entry& e : kCatalogue)
        if (wanted == QLatin1String(e.name))
            return lookup(e.name, e.french);
    for (const Entry& e : kExtra)
        if (wanted == QLatin1String(e.name))
            return lookup(e.name, e.french);
    return {};
}

const std::vector<const char*>& catalogueNames()
{
    // Built once, at the first call; the returned reference and the literals it points to last as
    // long as the program.
    static const std::vector<const char*> names = namesOf(kCatalogue);
    return names;
}

const std::vector<const char*>& extraNames()
{
    static const std::vector<const char*> names = namesOf(kExtra);
    return names;
}

} // namespace Localisation
