// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/NumberText.h"

#include <QLocale>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Why a text gives no number.
enum class NumberError {
    Empty,      // nothing, or spaces only
    NotANumber, // fails the number test (NumberText): other characters, a message, a value out of range
};

// The number of a text, read once with the program's number test and handed as it is to everything
// that shows it: the words, the bases and the decomposition take this value, never the text.
class NumberReading {
  public:
    // Reads `text`, its U+0020 spaces left out, as NumberText does in `locale`.
    static NumberReading Read(QStringView text, const QLocale& locale);
    // The reading of figures that write `value`.
    static NumberReading Whole(quint64 value);
    // No number, for `error`.
    static NumberReading Failed(NumberError error);

    bool HasValue() const { return !m_error.has_value(); }
    std::optional<NumberError> Error() const { return m_error; }
    // The value in double precision, sign included; 0 when there is none.
    double Value() const { return m_value; }
    // The text held figures alone (spaces aside): they are also read exactly, with no double between.
    bool FiguresOnly() const { return m_figuresOnly; }
    // What those figures write, or nothing when it is beyond 64 bits (or the text was not figures only).
    std::optional<quint64> Exact() const { return m_exact; }
    // The figures as written, sign aside (NumberText::ReadFigures); nothing when there is no value.
    const std::optional<NumberText::DecimalFigures>& Figures() const { return m_figures; }

  private:
    NumberReading() = default;

    std::optional<NumberError> m_error = NumberError::Empty;
    double m_value = 0;
    bool m_figuresOnly = false;
    std::optional<quint64> m_exact;
    std::optional<NumberText::DecimalFigures> m_figures;
};
