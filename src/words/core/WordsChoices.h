// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The words panel's choices kept in the settings file: the boxes and the currency names. A check
// box that is none keeps its state.
struct WordsChoices {
    std::optional<bool> majuscule;
    std::optional<bool> traitUnion;
    QString monnaie;
    QString centime;
    QString monnaies;
    QString centimes;
    bool monnaieFeminin = false;
    bool centimeFeminin = false;
    bool orthographe1990 = false;

    friend bool operator==(const WordsChoices&, const WordsChoices&) = default;
};
