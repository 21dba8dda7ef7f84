// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"

#include <QString>
#include <QStringView>

#include <span>

// What the prime list window shows of the table: the stretch of ranks (FaireListe's rules) and
// its text. Indexes are 0-based table indexes; the window shows them as 1-based ranks.
namespace ListeNbres1ers {

// At most this many primes are shown at a time, this many per line.
inline constexpr qint64 MaxShown = 2000;
inline constexpr qint64 PerLine = 6;

struct Stretch {
    qint64 first = 0; // D
    qint64 last = 0;  // F
};

// The stretch shown for the typed ranks (1-based; 0 or less means "from the first" for the first
// rank and "up to the last prime" for the last one) with a table whose last index is `lastIndex`:
// out-of-range ranks are brought inside the table, and a reversed stretch or one of more than
// MaxShown primes is cut to MaxShown primes, keeping its start (`keepStart`) or its end.
Stretch ChooseStretch(qint64 firstRank, qint64 lastRank, qint64 lastIndex, bool keepStart);

// The stretch as the list shows it: a TAB before each prime, a line break after every PerLine-th.
QString StretchText(const PrimeTable& table, Stretch stretch);
// The same text for the stretch's primes themselves (from counting and sieving past the table).
QString StretchText(std::span<const quint64> primes);

// A number read back from one of the window's fields: spaces removed, then the leading decimal
// number (sign, figures, decimals) rounded to the nearest whole number; 0 for an empty or
// non-numeric text. Saturates at the ends of qint64.
qint64 ReadFieldNumber(QStringView text);

} // namespace ListeNbres1ers
