// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// The two digit alphabets; in base b the digits are the alphabet's first b characters.
inline constexpr QStringView AlphabetDigitsFirst = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr QStringView AlphabetLettersFirst = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Converts the whole number `numberText`, written in `originBase`, into `destinationBase`.
// Base 10 is always written with the figures 0-9. Values above 2^64 - 1 saturate there.
// Returns the digits, or the catalogue's Txt_ErrBase (a base outside 2..alphabet length) or
// Txt_ErrNbre (a text that cannot be read in the origin base).
QString ConvNbreBase(QStringView numberText, qint16 originBase, qint16 destinationBase,
                     QStringView alphabet, const QLocale& locale);
