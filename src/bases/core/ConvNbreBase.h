// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "number/core/NumberReading.h"

#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The two digit alphabets; in base b the digits are the alphabet's first b characters.
inline constexpr QStringView AlphabetDigitsFirst = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr QStringView AlphabetLettersFirst = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Every value is an unsigned 64-bit integer; anything larger is taken as this one, so that it
// stays above every limit a caller applies.
inline constexpr quint64 LargestBaseValue = 18446744073709551615ULL;

// True when `base` can be written with `alphabet`: 2 <= base <= alphabet length.
bool IsUsableBase(qint16 base, QStringView alphabet);

// Reads `text` as a whole number in `base`, or nothing when it cannot be read (or the base is
// not usable with `alphabet`).
//  - Base 10 ignores the alphabet. A text of figures only (spaces aside) is read exactly as an
//    integer. Any other text must pass NumberText's number test in `locale` (decimal separator,
//    sign, exponent); its value is truncated toward zero and a negative value wraps modulo 2^64
//    (-5 gives 2^64 - 5). The empty text cannot be read.
//  - Any other base: each character must be one of the alphabet's first `base` characters, the
//    ASCII letters a-z and A-Z being the same digit; its position is its value. The most
//    significant digit comes first. The empty text reads as 0.
// A value above LargestBaseValue is taken as LargestBaseValue.
std::optional<quint64> ReadInBase(QStringView text, qint16 base, QStringView alphabet, const QLocale& locale);

// The whole number that a number read from the number field stands for in every base, as
// ReadInBase reads its text in base 10: figures alone exactly, any other form truncated toward zero
// and a negative value wrapped modulo 2^64; above LargestBaseValue it is LargestBaseValue.
quint64 WholeBaseValue(const NumberReading& number);

// True when `text` reads in `base` (as ReadInBase does) as a number above LargestBaseValue, which
// ReadInBase takes as LargestBaseValue: the window's limits are far below it, but a tool that
// prints the conversion must not print that value for a larger number.
bool BeyondLargestBaseValue(QStringView text, qint16 base, QStringView alphabet, const QLocale& locale);

// Writes `value` in `base`: decimal figures for base 10, else the alphabet's characters in
// capitals, most significant first; 0 is the alphabet's first character ("0" in base 10).
// Returns the catalogue's Txt_ErrBase when the base is not usable with `alphabet`.
QString WriteInBase(quint64 value, qint16 base, QStringView alphabet);

// Why a conversion gives no digits; whoever shows the result writes the catalogue's text.
enum class BaseError {
    Number,           // the text cannot be read in the origin base (Txt_ErrNbre)
    Base,             // a base outside 2..alphabet length (Txt_ErrBase)
    TooLarge,         // above the largest number a caller takes (its own message)
    NegativeTooLarge, // a negative number below -2^63, which 64-bit two's complement cannot write
};

// Digits in a base, without grouping, or why there are none. An empty field has neither.
struct BaseDigits {
    QString digits;
    std::optional<BaseError> error;

    bool operator==(const BaseDigits&) const = default;
};

// ConvNbreBase with its failure kept apart: the digits, or BaseError::Base or BaseError::Number, in
// the same order of checks.
BaseDigits ConvertInBase(QStringView numberText,
                         qint16 originBase,
                         qint16 destinationBase,
                         QStringView alphabet,
                         const QLocale& locale);

// `value` written in `base`, or BaseError::Base when the base is not usable with `alphabet`.
BaseDigits WrittenInBase(quint64 value, qint16 base, QStringView alphabet);

// Converts the whole number `numberText`, written in `originBase`, into `destinationBase`.
// The caller removes grouping spaces first. The bases are checked before the text, in the
// order origin below 2, alphabet too short for it, destination below 2, alphabet too short for
// it: a bad base wins over a bad number. Returns the digits, or the catalogue's Txt_ErrBase (a
// base outside 2..alphabet length) or Txt_ErrNbre (a text that cannot be read in the origin
// base, see ReadInBase). Callers recognise a failure by comparing with those two texts.
QString ConvNbreBase(QStringView numberText,
                     qint16 originBase,
                     qint16 destinationBase,
                     QStringView alphabet,
                     const QLocale& locale);
