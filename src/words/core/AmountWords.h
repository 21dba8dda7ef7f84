// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The words of an amount written in letters, cut as the reader and the comparer see them: each
// word folded to lower case, with what separates it from the one before.
struct AmountWord {
    enum class Joint { Start, Space, Hyphen, None }; // None: run together with the word before
    QString written;                                 // as the user wrote it
    QString folded;                                  // lower case, typographic apostrophe made plain
    Joint before = Joint::Start;
};

// Cuts `text` at spaces and hyphens; a comma is a word of its own, an elided "d'" ends its word.
// A word that is no word of `known` but the run of two or three of them ("quatrevingt",
// "dixsept") is cut into them, joined by Joint::None.
QList<AmountWord> CutAmountWords(QStringView text, bool (*known)(QStringView folded));
