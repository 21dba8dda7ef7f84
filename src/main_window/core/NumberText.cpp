// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace NumberText {
namespace {

// Reads numbers typed with spaces between their figures and with the signs and decimal mark of a
// locale. Read has toCForm check the whole text and rewrite it, then parses the result with
// std::from_chars, which knows no locale; IsNumber only asks whether that succeeded. IsPlainDigits
// and RemoveSpaces need no locale and deal with unsigned whole numbers of any length.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c, const QLocale& locale, char& ascii)
{
    // The plain ASCII signs are taken in every locale; `ascii` is set only when the answer is
    // true.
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
    auto skipSpaces = [&] {
        while (i < n && text[i] == u' ')
            ++i;
    };
    auto readDigits = [&] {
        int count = 0;
        // Spaces are skipped before each digit and after the last, so "1 234" gives "1234",
        // returns 4 and leaves `i` on the next character that counts.
        for (skipSpaces(); i < n && isAsciiDigit(text[i]); skipSpaces()) {
            out.push_back(static_cast<char>(text[i].unicode()));
            ++i;
            ++count;
        }
        return count;
    };

    skipSpaces();
    char sign = 0;
    if (i < n && isSign(text[i], locale, sign)) {
        if (sign == '-')
            out.push_back('-');
        ++i;
    }
    int mantissaDigits = readDigits();
    // Digits on one side of the mark are enough: with a decimal comma, ",5" becomes ".5" and "5,"
    // becomes "5.", but "," alone has no digit and is refused below.
    if (i < n && text.mid(i).startsWith(decimal)) {
        i += decimal.size();
        out.push_back('.');
        mantissaDigits += readDigits();
    }
    if (mantissaDigits == 0)
        return {};
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        out.push_back('e');
        skipSpaces();
        // Unlike the mantissa's, a plus sign is kept here, as from_chars takes one in an exponent.
        if (i < n && isSign(text[i], locale, sign)) {
            out.push_back(sign);
            ++i;
        }
        if (readDigits() == 0)
            return {};
    }
    skipSpaces();
    // Anything left over refuses the whole text, such as the second mark in "1.2.3".
    if (i != n)
        return {};
    return out;
}

} // namespace

QString RemoveSpaces(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Only U+0020 is dropped; a no-break space stays in the text.
    for (QChar c : text)
        if (c != u' ')
            out.append(c);
    return out;
}

std::optional<double> Read(QStringView text, const QLocale& locale)
{
    const std::string c = toCForm(text, locale);
    // Empty can only mean refused, since an accepted text holds at least one digit.
    if (c.empty())
        return std::nullopt;
    const char* first = c.data();
    // from_chars does not take a leading "+"; toCForm never writes one for the mantissa.
    double value = 0;
    const auto [end, ec] = std::from_chars(first, first + c.size(), value);
    if (ec == std::errc::result_out_of_range && end == first + c.size()) {
        // Too small for a double ("1e-400") reads as zero; too large is no number.
        long double wide = 0;
        const auto [wideEnd, wideEc] = std::from_chars(first, first + c.size(), wide);
        if ((wideEc == std::errc() || wideEc == std::errc::result_out_of_range) && wideEnd == end &&
            std::fabs(wide) < 1.0L)
            return c.front() == '-' ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || end != first + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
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
    // Still false for an empty text or one of spaces alone.
    return any;
}

} // namespace NumberText
