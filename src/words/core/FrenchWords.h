// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The usages of French number words: France ("fr"), Belgium and Switzerland ("ch be": septante,
// huitante, nonante) and Belgium alone ("be": septante and nonante with the quatre-vingts of France).
enum class FrenchVariant { France, BelgiumSwiss, Belgium };

// French number words in one of the variants.
//
// `digits`: the figures of a whole number, no sign, spaces or leading zeros ("0" for zero).
// Returns the words followed by one space; after an exact number of millions, milliards or any
// larger scale noun of the 1961 decree (billion 10^12, billiard 10^15 … décilliard 10^63), the
// article for `currencyPlural` ("d'" when its first letter, in upper case, is a vowel (Y, the
// accented capitals, Œ and Æ included) or "€"; else "de "); or the catalogue's
// Txt_EntrerNbreAuDessousDe for 67 figures or more.
// `feminine`: the number counts a feminine name, so the "un" that counts it becomes "une" (une,
// vingt et une, quatre-vingt-une, cent une, mille une, un million une); the "un" of "un million",
// onze and the other words stay as they are.
QString ConvNbreLettresFr(QStringView digits,
                          FrenchVariant variant,
                          QStringView currencyPlural,
                          bool feminine = false);

// One group of one to three figures (first figure not 0) of rank 1 (units) to 22 (décilliards),
// with its scale word and no trailing space.
QString TrouvNbreLettr(QStringView group, qint16 rank, FrenchVariant variant);
