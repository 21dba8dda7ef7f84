// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/ConvNbreBase.h"

#include "messages/core/Localisation.h"
#include "number/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double TwoToThe64 = 18446744073709551616.0;

// The ASCII letters a-z and A-Z are the same digit; every other character stands for itself.
constexpr char16_t foldAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

char16_t upper(char16_t c)
{
    if (c < 128)
        return foldAscii(c);
    return QChar(c).toUpper().unicode();
}

// value * base + digit, taken as LargestBaseValue once it would exceed it.
quint64 appendDigit(quint64 value, quint64 base, quint64 digit)
{
    if (value > (LargestBaseValue - digit) / base)
        return LargestBaseValue;
    return value * base + digit;
}

// A whole decimal number of any length, spaces aside; exact up to the saturation.
quint64 readPlainDigits(QStringView text)
{
    quint64 value = 0;
    for (QChar c : text)
        if (c != u' ')
            value = appendDigit(value, 10, c.unicode() - u'0');
    return value;
}

// The double truncated toward zero, reduced modulo 2^64 like an unsigned integer wraps, except
// that a positive value of 2^64 or more saturates. Every double of magnitude 2^64 or more is a
// whole number and fmod is exact, so a negative value is reduced exactly: -5 gives 2^64 - 5,
// and a huge negative value such as -1e300 (a multiple of 2^64) gives 0. Each cast below is of
// a value in [0, 2^64), so none is undefined.
quint64 fromDouble(double x)
{
    const double whole = std::trunc(x);
    if (whole >= TwoToThe64)
        return LargestBaseValue;
    if (whole >= 0)
        return static_cast<quint64>(whole);
    const double magnitude = std::fmod(-whole, TwoToThe64);
    return quint64{0} - static_cast<quint64>(magnitude);
}

std::optional<quint64> readDecimal(QStringView text, const QLocale& locale)
{
    if (NumberText::IsPlainDigits(text))
        return readPlainDigits(text);
    const std::optional<double> x = NumberText::Read(text, locale);
    if (!x)
        return std::nullopt;
    return fromDouble(*x);
}

std::optional<quint64> readWithAlphabet(QStringView text, qint16 base, QStringView alphabet)
{
    // Digit values of the ASCII characters; other characters are looked for one by one.
    std::array<qint8, 128> asciiDigit;
    asciiDigit.fill(-1);
    for (qint16 i = 0; i < base; ++i) {
        const char16_t a = foldAscii(alphabet[i].unicode());
        if (a < 128 && asciiDigit[a] < 0)
            asciiDigit[a] = static_cast<qint8>(i);
    }
    const QStringView digits = alphabet.first(base);
    quint64 value = 0;
    for (QChar c : text) {
        const char16_t folded = foldAscii(c.unicode());
        qsizetype digit = -1;
        if (folded < 128)
            digit = asciiDigit[folded];
        else
            digit = digits.indexOf(c);
        if (digit < 0)
            return std::nullopt;
        value = appendDigit(value, static_cast<quint64>(base), static_cast<quint64>(digit));
    }
    return value;
}

} // namespace

bool IsUsableBase(qint16 base, QStringView alphabet)
{
    return base >= 2 && alphabet.size() >= base;
}

std::optional<quint64> ReadInBase(QStringView text, qint16 base, QStringView alphabet, const QLocale& locale)
{
    if (!IsUsableBase(base, alphabet))
        return std::nullopt;
    if (base == 10)
        return readDecimal(text, locale);
    return readWithAlphabet(text, base, alphabet);
}

quint64 WholeBaseValue(const NumberReading& number)
{
    if (number.FiguresOnly())
        return number.Exact().value_or(LargestBaseValue);
    return fromDouble(number.Value());
}

bool BeyondLargestBaseValue(QStringView text, qint16 base, QStringView alphabet, const QLocale& locale)
{
    if (ReadInBase(text, base, alphabet, locale) != LargestBaseValue)
        return false;
    if (base == 10 && !NumberText::IsPlainDigits(text)) {
        const std::optional<double> x = NumberText::Read(text, locale);
        return x && std::trunc(*x) >= TwoToThe64;
    }
    // The largest value itself is written exactly so, leading zeros and spaces aside.
    QString digits;
    for (QChar c : text)
        if (c != u' ')
            digits.append(QChar(upper(c.unicode())));
    const QChar zero = base == 10 ? QChar(u'0') : QChar(upper(alphabet.front().unicode()));
    while (digits.size() > 1 && digits.front() == zero)
        digits.remove(0, 1);
    return digits != WriteInBase(LargestBaseValue, base, alphabet);
}

QString WriteInBase(quint64 value, qint16 base, QStringView alphabet)
{
    if (!IsUsableBase(base, alphabet))
        return Localisation::Txt_ErrBase();
    if (base == 10) {
        std::array<char, 24> buffer;
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    }
    // 64 binary digits at most; filled from the right.
    std::array<char16_t, 64> buffer;
    std::size_t start = buffer.size();
    const auto b = static_cast<quint64>(base);
    do {
        buffer[--start] = upper(alphabet[static_cast<qsizetype>(value % b)].unicode());
        value /= b;
    } while (value != 0);
    return QString(reinterpret_cast<const QChar*>(buffer.data() + start),
                   static_cast<qsizetype>(buffer.size() - start));
}

BaseDigits WrittenInBase(quint64 value, qint16 base, QStringView alphabet)
{
    if (!IsUsableBase(base, alphabet))
        return {{}, BaseError::Base};
    return {WriteInBase(value, base, alphabet), std::nullopt};
}

BaseDigits ConvertInBase(QStringView numberText,
                         qint16 originBase,
                         qint16 destinationBase,
                         QStringView alphabet,
                         const QLocale& locale)
{
    // Checked before the text is looked at.
    if (!IsUsableBase(originBase, alphabet) || !IsUsableBase(destinationBase, alphabet))
        return {{}, BaseError::Base};
    const std::optional<quint64> value = ReadInBase(numberText, originBase, alphabet, locale);
    if (!value)
        return {{}, BaseError::Number};
    return WrittenInBase(*value, destinationBase, alphabet);
}

QString ConvNbreBase(QStringView numberText,
                     qint16 originBase,
                     qint16 destinationBase,
                     QStringView alphabet,
                     const QLocale& locale)
{
    const BaseDigits converted = ConvertInBase(numberText, originBase, destinationBase, alphabet, locale);
    if (!converted.error)
        return converted.digits;
    return *converted.error == BaseError::Base ? Localisation::Txt_ErrBase() : Localisation::Txt_ErrNbre();
}
