// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

// The answers of "premiers" that need no table: the count up to a limit, a listing and the primes
// of given ranks, from prime counting and from sieving only the numbers asked for. Each returns
// the exit status; usage errors are thrown as Cli::UsageFailure.
namespace PremiersSansTable {

// The figures of `text` (spaces aside) as a number; the largest 64-bit value when they pass it;
// nothing when it is not figures alone.
std::optional<quint64> ReadFigures(const QString& text);

// The answer for the primes up to `limit`: "N nombres premiers, le plus grand : P", one prime, or
// none (below 2), on standard output.
void WriteCount(const QString& count, const QString& largest, const QString& limit);

// The answer for the primes p <= the limit written in `figures` (pi of the limit itself, whatever
// the window's table would hold), as far as the counting library reaches (10^31); beyond it, a
// sentence that names the reach.
int Compte(const QString& figures);

// The primes from A to B, one a line (--liste A B).
int Liste(const QStringList& operands);

// The prime of each rank given, or of each line of standard input (--rang).
int Rang(const QStringList& operands);

} // namespace PremiersSansTable
