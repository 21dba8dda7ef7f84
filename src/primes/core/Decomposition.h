// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/CalcStop.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimeTable.h"

#include "number/core/NumberReading.h"

#include <QString>

#include <vector>

// The number of the number field as the decomposition takes it.
struct DecompNumber {
    enum Kind {
        Empty,   // nothing typed: the panel is emptied
        Invalid, // not a number, zero, negative, fractional or above the largest: Txt_ErrNbre
        Number,  // `value` holds the whole number from 1 to the largest
    };
    Kind kind = Empty;
    quint64 value = 0;
};

// The number read from the number field, up to `largest` (the window's Primes::NbreMax; the
// command-line tool takes any 64-bit number). Figures alone are taken exactly; other forms (a sign,
// decimals, an exponent) went through a double and are taken only up to 2^53, below which every
// whole number is exact.
DecompNumber DecompNumberOf(const NumberReading& number, quint64 largest = Primes::NbreMax);

// The prime factors of n, ascending and repeated (the main window's Nbre_Decompose): [1] for 1,
// [0] for 0 and for a stopped or timed-out job. Trial division by the table's primes stops as soon
// as the square of the divisor passes the remaining cofactor, which is then the last factor; the
// table is extended on demand up to the square root of the cofactor (at most to 10^6 for numbers
// up to Primes::NbreMax). Stops as NbresPremCalc does: the flag is read after every division, the
// clock every few thousand divisions.
//
// The main window runs it timed on the user-interface thread (deadline now + 30 ticks) or untimed
// on its worker thread; never while another computation uses the table.
std::vector<quint64> DecompPremCalc(PrimeTable& table, quint64 n, const CalcStop& stop);

// What the decomposition panel shows once the job has ended (DecompPremFin without widgets).
struct DecompText {
    QString text;          // the factors joined by " x ", or Txt_PourLesGdsNbres
    bool stopped = false;  // the job was stopped or timed out: enable the Décomposer button
    bool mismatch = false; // the product of the factors differs from n: warn once per `summary`
    quint64 product = 0;   // the product of the factors (unsigned 64-bit)
    QString summary;       // product " ≠ " n, both grouped by three, when mismatch
};

// `grouped` follows the Format Auto box; `stopped` is ArretUrg read after the job.
DecompText DecompPremText(const std::vector<quint64>& factors, quint64 n, bool grouped, bool stopped);
