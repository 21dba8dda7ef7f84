// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// What may be typed or pasted in the number field (NumberFieldEdit): at most twelve figures,
// then optionally the locale's decimal separator and at most two figures; no sign, no space.
// A paste is normalised first. A text the program wrote itself (grouping, an error text, the
// too-large message) is kept as written; the user may only shorten it. A refused change is
// undone and the field emits inputRejected.
class NumberValidator : public QValidator {
    Q_OBJECT

  public:
    NumberValidator(QLineEdit* field, const QLocale& locale);

    State validate(QString& input, int& pos) const override;

  private:
    QLineEdit* m_field;
    // The field's text before the change being validated: the field already holds the new one.
    QString m_before;
};
