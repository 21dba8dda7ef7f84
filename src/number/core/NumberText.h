// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The one number test and number reading of the program, used by the number field, the words,
// the bases, the decomposition and the command-line tool.
//
// A text passes when, once every U+0020 space is removed, it is
//     [sign] mantissa [exponent]
// where
//     sign      = "+" or "-", or the locale's own plus or minus sign
//     mantissa  = digits [decimal digits*]  or  decimal digits
//     decimal   = the locale's decimal separator ("," in French, "." in the C locale); where it is
//                 ".", also a comma followed by exactly one or two figures ("12,5", "0,05"), as
//                 French speakers write amounts on an English or C desktop
//     exponent  = ("e" | "E") [sign] digits
//     digits    = the ASCII figures 0-9
// and its value is finite in double precision. Anything else fails: the empty text, group
// separators of the locale (so "1.000" fails in French, "1,000" and "1,234.56" in English),
// other spaces,
// "inf" and "nan", hexadecimal forms, a separator that is not the locale's.
namespace NumberText {

// The text without its U+0020 spaces.
QString RemoveSpaces(QStringView text);

// True when the text passes the number test in `locale`.
bool IsNumber(QStringView text, const QLocale& locale);

// The text read as a double, or nothing when it fails the number test.
std::optional<double> Read(QStringView text, const QLocale& locale);

// True when the text, spaces removed, is a non-empty run of ASCII figures.
bool IsPlainDigits(QStringView text);

// A number's figures exactly as written, its exponent carried out: "12,50e1" is 125 and "0",
// "-1,005" is 1 and "005". No double lies between, so rounding them is done on the decimal value.
struct DecimalFigures {
    QString whole;    // no leading zero; "0" for a whole part of zero
    QString decimals; // the figures after the separator, trailing zeros included, maybe none
};

// The figures of a text that passes the number test (its sign left to Read), or nothing when it
// fails. A value too small for a double is zero, as Read gives.
std::optional<DecimalFigures> ReadFigures(QStringView text, const QLocale& locale);

} // namespace NumberText
