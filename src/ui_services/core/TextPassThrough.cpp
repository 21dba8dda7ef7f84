// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/TextPassThrough.h"

namespace Fncts {

QString Naff(const QString& text, bool /*option1*/, bool /*option2*/)
{
    return text;
}

QString NrmStgEnc(const QString& text, quint32 /*form*/)
{
    return text;
}

} // namespace Fncts
