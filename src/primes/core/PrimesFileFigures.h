// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The figures of a primes file's field read eight at a time, the way the reader takes the usual
// fields: a byte-by-byte loop would leave the reader far below the speed of the memory.
namespace PrimesFileFigures {

// Reads the decimal figures at p, where 16 bytes may be read and the first is a figure; returns
// how many figures there are (16 for 16 or more), and their value when fewer than 16.
int Read(const char* p, quint64& value);

} // namespace PrimesFileFigures
