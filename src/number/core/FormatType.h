// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Puts `separator` between groups of `groupSize` characters counted from the right (every
// character counts, a sign included); a group size below 1 leaves the text unchanged.
QString FormatString(QStringView text, QStringView separator, qint16 groupSize);

// Group size of digit strings in `base`: 4 for base 2, 3 for bases 8 and 10, 2 for base 16,
// 5 for every other base.
qint16 GroupSizeForBase(qint16 base);

// Display form of a digit string in `base`: spaces removed, then grouped with single spaces
// when `grouped`.
QString FormatType(QStringView text, qint16 base, bool grouped);
