// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Values that several subsystems share, each defined here only.
namespace Shared {

// The largest number accepted by the base panel, the decomposition and the prime list.
inline constexpr quint64 NbreMax = 999'999'999'999ULL;

// Row 0 of a base pop-up menu is base 2: base = row + BaseRowOffset.
inline constexpr int BaseRowOffset = 2;

// Primes per line of the primes file and of the prime list, until the settings say otherwise.
inline constexpr qint16 NbreNbPparLigneDefault = 10;

} // namespace Shared
