// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/GroupedNumberField.h"

// A whole-number field of the prime list window: figures only, at most `maxFigures` typed,
// right-aligned. While it does not have the focus it shows its number grouped by three when
// Format Auto is on; while it is edited it shows the plain figures. A text that is not a number
// (the "Nb Max = " message) is shown as it is.
class ListNumberField : public GroupedNumberField {
    Q_OBJECT

  public:
    ListNumberField(int maxFigures, QWidget* parent);

    using GroupedNumberField::SetNumber;
    // Shows `value` in the form its editing state calls for.
    void SetNumber(qint64 value);
    // The number read back: spaces removed, the leading number rounded; 0 when there is none.
    qint64 Value() const;
};
