// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The base panel's choices kept in the settings file: the rows of the two base menus (row k is
// base k + 2) and the alphabet button (0 digits first, 1 letters first; -1 none).
struct BaseChoices {
    qint32 baseOrgRow = 0;
    qint32 baseDestRow = 0;
    qint32 alphabet = 0;

    friend bool operator==(const BaseChoices&, const BaseChoices&) = default;
};
