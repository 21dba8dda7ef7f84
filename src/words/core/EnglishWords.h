// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// English number words, British style ("one hundred and five"), below 10^66 (the short scale:
// thousand, million, billion 10^9, trillion 10^12 … vigintillion 10^63, never plural).
//
// `digits`: the figures of a whole number, no sign, spaces or leading zeros ("0" for zero).
// Returns the words followed by one space, or the catalogue's Txt_EntrerNbreAuDessousDe for
// 67 figures or more.
QString ConvNbreLettresEn(QStringView digits);

// Words of one group of one to three figures ("005" keeps its zeros) at `position` (0 = most
// significant) in a number whose last group index is `last`; empty for "000".
QString Century(QStringView group, qint16 last, qint16 position);
