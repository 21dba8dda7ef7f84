// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Text operations of the path code that leave the text as it is on this platform; their other
// arguments have no effect.
namespace Fncts {
QString Naff(const QString& text, bool option1, bool option2);
QString NrmStgEnc(const QString& text, quint32 form);
} // namespace Fncts
