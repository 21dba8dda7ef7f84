// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/BigFactor.h"

#include <QString>

#include <vector>

namespace Cli {

// The factors as `facteurs` writes them: "2 x 2 x 2 x 3", or with `exponents` "2^3 x 3"; grouped
// by three figures with `grouped`; a factor not proven prime followed by "(premier probable)",
// and what was left unfactored when the time ran out last, marked as such.
QString FactorsText(const BigFactor::Result& result, bool grouped, bool exponents);

// The factors of Factor64 in the same form.
BigFactor::Result AsResult(const std::vector<quint64>& factors);

} // namespace Cli
