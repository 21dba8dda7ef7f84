// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/ShownText.h"

#include <QGuiApplication>

namespace Fncts {

// Turns catalogue line ends into "\n", replacing pairs before each lone "\r" so that "\r\n" gives
// one break.
QString ShownText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString ProgramDisplayName()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace Fncts
