// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/ConvNbreBase.h"
QString ConvNbreBase(QStringView, qint16, qint16, QStringView, const QLocale&) { return {}; }
