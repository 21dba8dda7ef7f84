// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/AppVersion.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"

#include <QStringList>

// Fills the message catalogue's version template with three values, in this order: the caller's
// program name, AppVersionText, AppLongVersion.
QString VersionText(const QString& program)
{
    return Fncts::FillTemplate(
        Localisation::Txt_Version(),
        {program, QString::fromUtf8(AppVersionText), QString::fromUtf8(AppLongVersion)});
}
