// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Whether n is prime, exactly, for every n < 2^64: strong probable-prime tests (Miller–Rabin) to
// seven bases that no composite below 2^64 passes together.
bool IsPrime64(quint64 n);
