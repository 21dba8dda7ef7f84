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

// Where the answer for `limit` stops counting: the first odd number at or above it, as the table's
// extension does, and at least the default table's 7 (a limit of 0 adds the one prime after 7).
quint64 CountedUpTo(quint64 limit);

// "N nombres premiers, le plus grand : P" for the primes up to the limit written in `figures`
// (its next odd number, as the table's extension; at least the default table's 2, 3, 5, 7), as far
// as the counting library reaches (10^31); beyond it, a sentence that names the reach.
int Compte(const QString& figures);

// The primes from A to B, one a line (--liste A B).
int Liste(const QStringList& operands);

// The prime of each rank given, or of each line of standard input (--rang).
int Rang(const QStringList& operands);

} // namespace PremiersSansTable
