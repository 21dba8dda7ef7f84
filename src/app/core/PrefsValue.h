// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// How one value of the settings file is read.

// True exactly for "True", in any letter case; anything else (also empty) is false.
bool PrefsBool(QStringView value);

// The value's leading decimal number: an optional sign then ASCII digits, stopping at the first
// other character ("12.7" and "12abc" read 12; empty or non-numeric reads 0). Digits beyond 64 bits
// wrap around (the number is taken modulo 2^64), so any text gives a defined value.
quint64 PrefsLeadingNumber(QStringView value);

// The leading number truncated to the target's width (two's complement: the low bits are kept).
template <class Int> Int PrefsNumber(QStringView value)
{
    return static_cast<Int>(PrefsLeadingNumber(value));
}

// A whole value that is exactly a positive decimal number of 64 bits at most; none otherwise.
std::optional<quint64> PrefsStrictPositive(QStringView value);
