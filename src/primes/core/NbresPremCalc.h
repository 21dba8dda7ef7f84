// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/SharedValues.h"
#include "primes/core/CalcStop.h"
#include "primes/core/PrimeTable.h"

#include <QString>

namespace Primes {

// The largest number accepted by the decomposition and the prime list.
inline constexpr quint64 NbreMax = Shared::NbreMax;

} // namespace Primes

// How an extension of the table ended.
enum class PremCalcEnd {
    Completed,  // the limit was reached (or one more prime found, for limit 0)
    Stopped,    // ArretUrg was raised (by the user or by the passed deadline)
    MemoryFull, // the table reached its memory budget; show Localisation::Txt_MemoirePremPleine()
};

struct PremCalcResult {
    quint64 last = 0; // the table's last element afterwards
    PremCalcEnd end = PremCalcEnd::Completed;
};

// Extends the table (the main window's NbresPremCalc).
// - limit 0: appends exactly the next prime after the last one (trial division by the table).
// - limit L > 0: appends every prime up to the first odd number >= L, so 12 appends up to 13 and
//   20 ends at 19; a limit at or below the last prime examines nothing. A segmented sieve does
//   this; its result is the same table trial division gives.
// A stop (flag or deadline) or a full memory budget ends the work promptly (at the next division
// for limit 0, the next segment of about a million numbers otherwise); every prime appended so
// far stays. Limits beyond PrimeTable::MaxValue are taken as that value.
//
// A window runs it on its worker thread (untimed) or on the user-interface thread (timed, with
// TicksFinCalc = Ticks::Now() + 30); never two at once on the same table.
PremCalcResult NbresPremCalc(PrimeTable& table, quint64 limit, const CalcStop& stop);

// The text the prime list window shows in its limit field for a limit above Primes::NbreMax:
// "Nb Max = " and the largest limit, grouped by three or plain.
QString NbMaxText(bool grouped);
