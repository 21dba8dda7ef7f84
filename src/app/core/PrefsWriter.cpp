// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/PrefsWriter.h"

#include "app/core/PrefsTable.h"

#include "ui_services/core/AbsPath.h"
#include "ui_services/core/PathHelpers.h"

QString PrefsText(const Prefs& prefs)
{
    QString text;
    for (const PrefsSetting& setting : PrefsSettings())
        text += setting.key.toString() + PrefsKeys::Separator.toString() + setting.write(prefs) +
                QStringLiteral("\r\n");
    return text;
}

QString PrefsFichierValue(const QString& fichNbPrems)
{
    // A file that is gone for now (an unplugged volume) stays chosen until the user chooses another.
    return AbsPath_f(fichNbPrems, true);
}
