// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

// What may be typed in the number field: at most twelve figures, then optionally the locale's
// decimal separator and at most two figures; no sign, no space. A change that does not fit is
// refused (a paste included). A text the program wrote itself that does not fit (grouping, an
// error message) may still be shortened, so that the user can erase it key by key.
class NumberValidator : public QValidator {
    Q_OBJECT

  public:
    NumberValidator(QLineEdit* field, const QLocale& locale);

    State validate(QString& input, int& pos) const override;

    // True when `text` fits the pattern above in `locale`.
    static bool Fits(QStringView text, const QLocale& locale);

  private:
    QLineEdit* field_;
};
