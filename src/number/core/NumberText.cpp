// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberText.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace NumberText {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c, const QLocale& locale, char& ascii)
{
    if (c == u'+' || locale.positiveSign() == QString(c)) {
        ascii = '+';
        return true;
    }
    if (c == u'-' || locale.negativeSign() == QString(c)) {
        ascii = '-';
        return true;
    }
    return false;
}

// Rewrites an accepted text in the C form that std::from_chars reads; empty when not accepted.
std::string toCForm(QStringView text, const QLocale& locale)
{
    const QString decimal = locale.decimalPoint();
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Plain UTF-16 units: a pasted text may hold millions of figures.
    const char16_t* const units = text.utf16();
    auto skipSpaces = [&] {
        while (i < n && units[i] == u' ')
            ++i;
    };
    auto readDigits = [&] {
        qsizetype count = 0;
        for (;;) {
            const qsizetype start = i;
            while (i < n && units[i] >= u'0' && units[i] <= u'9')
                ++i;
            const QByteArray run = text.sliced(start, i - start).toLatin1();
            out.append(run.constData(), static_cast<std::size_t>(run.size()));
            count += i - start;
            if (i == n || units[i] != u' ')
                return count;
            ++i;
        }
    };

    skipSpaces();
    char sign = 0;
    if (i < n && isSign(text[i], locale, sign)) {
        if (sign == '-')
            out.push_back('-');
        ++i;
    }
    qsizetype mantissaDigits = readDigits();
    if (i < n && text.mid(i).startsWith(decimal)) {
        i += decimal.size();
        out.push_back('.');
        mantissaDigits += readDigits();
    } else if (i < n && units[i] == u',' && decimal == u'.') {
        // Where "." is the separator, a French "12,5" or "0,05" is an amount with decimals too:
        // a comma followed by one or two figures (spaces left out, as everywhere). With more
        // figures it would be a thousands separator ("1,234"), which a number never has: it fails.
        ++i;
        out.push_back('.');
        const qsizetype decimals = readDigits();
        if (decimals < 1 || decimals > 2)
            return {};
        mantissaDigits += decimals;
    }
    if (mantissaDigits == 0)
        return {};
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        out.push_back('e');
        skipSpaces();
        if (i < n && isSign(text[i], locale, sign)) {
            out.push_back(sign);
            ++i;
        }
        if (readDigits() == 0)
            return {};
    }
    skipSpaces();
    if (i != n)
        return {};
    return out;
}

// For a C-form text whose first significant figure is d, the power k with 0.d… × 10^k equal to
// its value. Only its sign matters: the value is then at least 0.1 × 10^k and below 10^k, so a
// value out of a double's range is too large when k > 0 and too small otherwise, however many
// figures or whatever exponent give it. Computed on the text, as no floating type holds them all.
qint64 decimalMagnitude(std::string_view c)
{
    constexpr qint64 Cap = qint64{1} << 60; // far beyond any figure count, far from overflow
    std::size_t i = c.starts_with('-') ? 1 : 0;
    qint64 magnitude = 0;
    bool significant = false;
    for (; i < c.size() && c[i] != '.' && c[i] != 'e'; ++i) {
        significant = significant || c[i] != '0';
        if (significant && magnitude < Cap)
            ++magnitude;
    }
    if (i < c.size() && c[i] == '.')
        for (++i; i < c.size() && c[i] != 'e'; ++i) {
            if (significant)
                continue;
            if (c[i] != '0')
                significant = true;
            else if (magnitude > -Cap)
                --magnitude;
        }
    if (!significant)
        return 0;
    if (i < c.size() && c[i] == 'e') {
        ++i;
        const bool negative = i < c.size() && c[i] == '-';
        if (i < c.size() && (c[i] == '-' || c[i] == '+'))
            ++i;
        qint64 exponent = 0;
        for (; i < c.size(); ++i)
            exponent = exponent >= Cap / 10 ? Cap : exponent * 10 + (c[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

} // namespace

QString RemoveSpaces(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            out.append(c);
    return out;
}

std::optional<double> Read(QStringView text, const QLocale& locale)
{
    const std::string c = toCForm(text, locale);
    if (c.empty())
        return std::nullopt;
    // Far out of a double's range, the figures need not be read (there may be millions).
    const qint64 magnitude = decimalMagnitude(c);
    if (magnitude > 310)
        return std::nullopt;
    if (magnitude < -330)
        return c.front() == '-' ? -0.0 : 0.0;
    const char* first = c.data();
    // from_chars does not take a leading "+"; toCForm never writes one for the mantissa.
    double value = 0;
    const auto [end, ec] = std::from_chars(first, first + c.size(), value);
    if (ec == std::errc::result_out_of_range && end == first + c.size()) {
        // Too small for a double ("1e-400") reads as zero; too large ("1e400") is no number.
        if (magnitude > 0)
            return std::nullopt;
        return c.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != first + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<DecimalFigures> ReadFigures(QStringView text, const QLocale& locale)
{
    if (!Read(text, locale))
        return std::nullopt;
    std::string c = toCForm(text, locale);
    if (c.front() == '-')
        c.erase(0, 1);
    const qint64 magnitude = decimalMagnitude(c);
    const std::size_t exponentAt = std::min(c.find('e'), c.size());
    const std::size_t pointAt = std::min(c.find('.'), exponentAt);
    std::string mantissa = c.substr(0, pointAt);
    if (pointAt < exponentAt)
        mantissa += c.substr(pointAt + 1, exponentAt - pointAt - 1);
    const std::size_t first = mantissa.find_first_not_of('0');
    // Zero, or too small for a double: no figure is significant.
    if (first == std::string::npos || magnitude < -330)
        return DecimalFigures{QStringLiteral("0"), {}};
    // Read passed it, so its magnitude is at most a double's: the figures before the point are few.
    mantissa.erase(0, first);
    const qint64 point = magnitude; // figures of `mantissa` before the decimal point
    std::string whole;
    std::string decimals;
    if (point <= 0) {
        whole = "0";
        decimals = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (static_cast<std::size_t>(point) >= mantissa.size()) {
        whole = mantissa + std::string(static_cast<std::size_t>(point) - mantissa.size(), '0');
    } else {
        whole = mantissa.substr(0, static_cast<std::size_t>(point));
        decimals = mantissa.substr(static_cast<std::size_t>(point));
    }
    return DecimalFigures{QString::fromLatin1(whole), QString::fromLatin1(decimals)};
}

bool IsNumber(QStringView text, const QLocale& locale)
{
    return Read(text, locale).has_value();
}

bool IsPlainDigits(QStringView text)
{
    bool any = false;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (!isAsciiDigit(c))
            return false;
        any = true;
    }
    return any;
}

} // namespace NumberText
