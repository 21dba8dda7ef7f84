// SPDX-License-Identifier: GPL-3.0-or-later
// The settings reader on arbitrary bytes: it must never crash, every value it hands to the windows
// must fit its control, and writing what it read then reading that back changes nothing.
#include "app/core/PrefsReader.h"
#include "app/core/PrefsWriter.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QDateTime launch(QDate(2026, 12, 13), QTime(10, 0, 0));
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const PrefsParseResult read = PrefsParse(bytes, launch);
    const Prefs& p = read.prefs;
    if (p.bases.baseOrgRow < 0 || p.bases.baseOrgRow >= PrefsBaseRows || p.bases.baseDestRow < 0 ||
        p.bases.baseDestRow >= PrefsBaseRows || p.bases.alphabet < 0 ||
        p.bases.alphabet >= PrefsRadio09AZButtons || p.nbreNbPparLigne < 1 || p.nbreNbPparLigne > 999)
        std::abort();
    if (read.error && (read.error->line < 1 || read.error->key.isEmpty()))
        std::abort();

    const QString text = PrefsText(p);
    const PrefsParseResult again = PrefsParse(text.toUtf8(), launch);
    if (again.error || !again.affHelpTag || PrefsText(again.prefs) != text)
        std::abort();
    return 0;
}
