// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>

class QLineEdit;

// Keeps a line edit's whole text in view without changing its size: while the text is wider
// than the field (the too-large message in the number field), the font is made smaller until
// it fits, down to a legible minimum; a text that fits gets the field's own font back.
class FontFitsText : public QObject {
    Q_OBJECT

  public:
    // Takes the field's current font as its own; owned by the field.
    explicit FontFitsText(QLineEdit* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Fit();

    QLineEdit* m_field;
    QFont m_full;
};
