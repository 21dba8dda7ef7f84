// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimeTableWriter.h"

#include "number/core/FormatType.h"

#include <algorithm>
#include <array>

namespace {

// The clock is read at the first division and then every ClockPeriod divisions: reading it costs
// more than a division.
constexpr quint64 ClockPeriod = 1024;

// Trial division of the odd candidates after the last prime by the table's primes from 3 up to
// their square root, until one is prime.
PremCalcResult AppendNextPrime(PrimeTable& table, const CalcStop& stop)
{
    quint64 divisions = 0;
    for (quint64 j = table.last() + 2; j < PrimeTable::MaxValue; j += 2) {
        const quint64 root = IntegerSqrt(j);
        bool composite = false;
        for (PrimeTable::Walk walk(table, 1); !walk.AtEnd(); walk.Next()) {
            const quint64 p = walk.value();
            if (p > root)
                break;
            composite = j % p == 0;
            const bool stopNow = divisions++ % ClockPeriod == 0 ? stop.Requested() : stop.FlagRaised();
            if (stopNow)
                return {table.last(), PremCalcEnd::Stopped};
            if (composite)
                break;
        }
        if (!composite) {
            const std::array<quint64, 1> found{j};
            if (PrimeTableWriter(table).Append(found) == 0)
                return {table.last(), PremCalcEnd::MemoryFull};
            return {j, PremCalcEnd::Completed};
        }
    }
    return {table.last(), PremCalcEnd::Completed};
}

} // namespace

PremCalcResult NbresPremCalc(PrimeTable& table, quint64 limit, const CalcStop& stop)
{
    if (limit == 0)
        return AppendNextPrime(table, stop);
    // Candidates are odd: the last one examined is the first odd number at or above the limit.
    const quint64 lastCandidate = std::min(limit | 1, PrimeTable::MaxValue - 1);
    PremCalcResult result;
    switch (SieveExtend(table, lastCandidate, &stop)) {
    case SieveEnd::Completed:
    case SieveEnd::Rejected:
        result.end = PremCalcEnd::Completed;
        break;
    case SieveEnd::Stopped:
        result.end = PremCalcEnd::Stopped;
        break;
    case SieveEnd::MemoryFull:
        result.end = PremCalcEnd::MemoryFull;
        break;
    }
    result.last = table.last();
    return result;
}

QString NbMaxText(bool grouped)
{
    const QString digits = QString::number(Primes::NbreMax);
    return QStringLiteral("Nb Max = ") + (grouped ? FormatString(digits, u" ", 3) : digits);
}
