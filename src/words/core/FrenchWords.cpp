// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/FrenchWords.h"
QString ConvNbreLettresFr(QStringView, bool, QStringView) { return {}; }
QString TrouvNbreLettr(QStringView, qint16, bool) { return {}; }
