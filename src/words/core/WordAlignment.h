// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "words/core/AmountWords.h"

#include <QList>
#include <QString>

#include <vector>

// The words as written set against the writer's, one pair per step.
enum class Step { Same, Alike, Other };

struct Pair {
    qsizetype written = -1, expected = -1; // -1: the word is missing on that side
    Step step = Step::Other;
};

// True for two words that differ only by a plural s, or un and une.
bool StemAlike(const QString& a, const QString& b);

// Aligns the two word lists at the least cost: the same word costs nothing, a word that differs
// by its plural s (or un/une) little, any other change more.
std::vector<Pair> Align(const QList<AmountWord>& a, const QList<AmountWord>& b);
