// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/Decomposition.h"

#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeSieve.h"

#include "messages/core/Localisation.h"
#include "number/core/FormatType.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr quint64 ClockPeriod = 4096;
constexpr std::size_t HeadCount = std::size_t{1} << 17;

QString Digits(quint64 value, bool grouped)
{
    const QString digits = QString::number(value);
    return grouped ? FormatString(digits, u" ", 3) : digits;
}

} // namespace

DecompNumber DecompNumberOf(const NumberReading& number, quint64 largest)
{
    if (number.Error() == NumberError::Empty)
        return {DecompNumber::Empty, 0};
    if (!number.HasValue())
        return {DecompNumber::Invalid, 0};
    if (number.FiguresOnly()) {
        const std::optional<quint64> exact = number.Exact();
        if (!exact || *exact == 0 || *exact > largest)
            return {DecompNumber::Invalid, 0};
        return {DecompNumber::Number, *exact};
    }
    constexpr quint64 exactInDouble = quint64{1} << 53;
    const double value = number.Value();
    if (!(value > 0) || value != std::floor(value) || value > double(std::min(largest, exactInDouble)))
        return {DecompNumber::Invalid, 0};
    return {DecompNumber::Number, static_cast<quint64>(value)};
}

std::vector<quint64> DecompPremCalc(PrimeTable& table, quint64 n, const CalcStop& stop)
{
    if (n <= 1)
        return {n};
    if (stop.Requested())
        return {0};
    std::vector<quint64> factors;
    quint64 rest = n;
    for (; rest % 2 == 0; rest /= 2)
        factors.push_back(2);
    quint64 root = IntegerSqrt(rest);
    // Plain division by the table's primes: the program's numbers need at most the 78 498 primes
    // below 10^6, a fraction of a millisecond of divisions. A cache of prepared divisors would save
    // less than that and cost its first filling (megabytes of fresh memory) on the UI thread.
    quint64 index = 1; // the table's index of the next divisor
    // The primes up to 1 742 537, every divisor a 12-digit number needs, as whole values.
    const std::span<const quint64> head = table.Head(HeadCount);
    while (rest > 1) {
        if (index >= table.size()) {
            // Every prime of the table is below the cofactor's square root: extend up to it.
            if (table.last() < root && NbresPremCalc(table, root, stop).end != PremCalcEnd::Completed)
                return {0};
            if (index >= table.size())
                break; // no prime up to the square root: the cofactor is prime
        }
        const quint64 end = std::min(table.size(), index + ClockPeriod);
        // Beyond the head, the divisors are decoded a piece at a time, a small piece first.
        std::array<quint64, 512> piece;
        std::size_t count = 0;
        std::size_t taken = 0;
        for (std::size_t want = 32; index < end; ++index) {
            quint64 p;
            if (index < head.size()) {
                p = head[index];
            } else {
                if (taken == count) {
                    count =
                        table.Read(index, std::span(piece).first(std::min<std::size_t>(want, end - index)));
                    taken = 0;
                    want = std::min(2 * want, piece.size());
                }
                p = piece[taken++];
            }
            if (p > root)
                break;
            if (rest % p == 0) {
                do {
                    factors.push_back(p);
                    rest /= p;
                } while (rest % p == 0);
                root = IntegerSqrt(rest);
            }
            if (stop.FlagRaised())
                return {0};
        }
        if (index < end)
            break; // the divisor passed the square root: the cofactor is 1 or prime
        if (stop.Requested())
            return {0};
    }
    if (rest > 1)
        factors.push_back(rest);
    return factors;
}

DecompText DecompPremText(const std::vector<quint64>& factors, quint64 n, bool grouped, bool stopped)
{
    DecompText result;
    if (stopped || factors.empty() || factors.front() == 0) {
        result.text = Localisation::Txt_PourLesGdsNbres();
        result.stopped = true;
        return result;
    }
    quint64 product = 1;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (i > 0)
            result.text += QStringLiteral(" x ");
        result.text += Digits(factors[i], grouped);
        product *= factors[i];
    }
    result.product = product;
    if (product != n) {
        result.mismatch = true;
        result.summary = Digits(product, true) + QStringLiteral(" ≠ ") + Digits(n, true);
    }
    return result;
}
