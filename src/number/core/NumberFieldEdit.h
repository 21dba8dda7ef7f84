// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// What the number field takes from the user. Its pattern: at most twelve figures, then
// optionally the locale's decimal separator and at most two figures; no sign, no space.
// A text the program wrote there itself may break the pattern (a grouped number, an error text,
// the too-large message): the user may then only shorten it, and whatever he adds must fit.
namespace NumberFieldEdit {

// True when `text` fits the pattern above in `locale`.
bool Fits(QStringView text, const QLocale& locale);

// A pasted or dropped text as the field takes it: the white space and line breaks around it
// removed, the spaces that group figures (U+0020, U+00A0, U+202F) removed, "." read as the
// decimal separator where the locale writes ",", and "," where it writes ".".
QString NormaliseInsert(QStringView inserted, const QLocale& locale);

enum class Verdict {
    Fits,      // the new text fits the pattern
    Shortened, // the new text does not fit, but only removes characters from one that did not
    Refused,   // anything else: the change is undone
};

struct Judged {
    Verdict verdict = Verdict::Refused;
    QString text;         // the text after the change, its inserted part normalised
    qsizetype cursor = 0; // the caret after the change
};

// Judges a change that the user made to the field's text, from `before` to `after`, with the
// caret at `cursor` afterwards. The part inserted by the change goes through NormaliseInsert;
// an insertion that normalises to nothing (a typed space) is refused.
Judged JudgeUserEdit(QStringView before, QStringView after, qsizetype cursor, const QLocale& locale);

} // namespace NumberFieldEdit
