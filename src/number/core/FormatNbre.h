// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// Display form of a decimal number: its figures, grouped by three with single spaces when
// `grouped`, and exactly two decimals (rounded) when it is not whole, with the locale's decimal
// separator. A text that fails the number test comes back unchanged (error texts, the empty text).
QString FormatNbre(QStringView text, bool grouped, const QLocale& locale);
