// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/EnglishWords.h"
QString ConvNbreLettresEn(QStringView) { return {}; }
QString Century(QStringView, qint16, qint16) { return {}; }
