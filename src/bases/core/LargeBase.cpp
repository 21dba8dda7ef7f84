// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/LargeBase.h"

#include "number/core/NumberText.h"

#include <gmp.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// GMP's own digits for bases up to 36, read in either case.
constexpr std::string_view GmpDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

// The figures of `text` in GMP's digits, or nothing when a character is no digit of `base`.
std::optional<std::string>
GmpFigures(QStringView text, qint16 base, QStringView alphabet, const QLocale& locale)
{
    // A sign, decimal separator or exponent cannot be mapped digit by digit, so only the whole
    // part is kept, which truncates toward zero.
    if (base == 10 && !NumberText::IsPlainDigits(text)) {
        const auto figures = NumberText::ReadFigures(text, locale);
        if (!figures)
            return std::nullopt;
        return figures->whole.toStdString();
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Base 10 ignores the alphabet: with letters first, its first ten characters would be A to J.
    const QStringView digits = base == 10 ? QStringView(AlphabetDigitsFirst).first(10) : alphabet.first(base);
    for (QChar c : text) {
        if (c == u' ')
            continue;
        // The position in the alphabet is the digit's value. With letters first in base 16, "B" is
        // at 1 and becomes '1', while "0" lies outside A to P and fails.
        const qsizetype value = digits.indexOf(c, 0, Qt::CaseInsensitive);
        if (value < 0)
            return std::nullopt;
        out.push_back(GmpDigits[static_cast<std::size_t>(value)]);
    }
    // Leading zeros go so that the caller's length limit counts significant figures only; a text
    // of zeros keeps one.
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : out.substr(first);
}

// Frees GMP's own storage before the struct that points to it, so the value must have been
// initialised by the time this runs.
struct MpzFree {
    void operator()(__mpz_struct* value) const
    {
        mpz_clear(value);
        delete value;
    }
};

// `figures` must already be in GMP's digits for base `from`. Each digit GMP writes is turned back
// into its value, then into the alphabet's character: 31 in base 16 comes out as "1f", which
// letters first shows as "BP".
QString WriteLarge(const std::string& figures, qint16 from, qint16 to, QStringView alphabet)
{
    std::unique_ptr<__mpz_struct, MpzFree> value(new __mpz_struct);
    mpz_init_set_str(value.get(), figures.c_str(), from);
    // Two more than the digit count, for a sign and the final null. The count can be one too high,
    // hence the cut at the first null below.
    std::string out(mpz_sizeinbase(value.get(), to) + 2, '\0');
    mpz_get_str(out.data(), to, value.get());
    out.resize(out.find('\0'));
    QString written;
    written.reserve(static_cast<qsizetype>(out.size()));
    for (char c : out)
        written.append(to == 10 ? QChar(c) : alphabet[static_cast<qsizetype>(GmpDigits.find(c))].toUpper());
    return written;
}

// A negative number of base 10 is written in two's complement on 64 bits, as for the smaller ones,
// from its figures as text where a double would round them (past 2^53); nothing where the 64-bit
// path writes it exactly.
std::optional<BaseDigits>
NegativeExactly(QStringView text, qint16 from, qint16 to, QStringView alphabet, const QLocale& locale)
{
    if (from != 10 || !text.trimmed().startsWith(u'-'))
        return std::nullopt;
    const std::optional<NumberText::DecimalFigures> figures = NumberText::ReadFigures(text, locale);
    // Fewer than 16 figures stay below 2^53 = 9007199254740992, where a double holds every whole
    // number exactly.
    if (!figures || figures->whole.size() < 16)
        return std::nullopt;
    std::unique_ptr<__mpz_struct, MpzFree> value(new __mpz_struct);
    mpz_init_set_str(value.get(), figures->whole.toStdString().c_str(), 10);
    std::unique_ptr<__mpz_struct, MpzFree> twoTo64(new __mpz_struct);
    mpz_init_set_ui(twoTo64.get(), 1);
    mpz_mul_2exp(twoTo64.get(), twoTo64.get(), 64);
    mpz_tdiv_q_2exp(twoTo64.get(), twoTo64.get(), 1); // 2^63, the largest magnitude written
    if (mpz_cmp(value.get(), twoTo64.get()) > 0)
        return BaseDigits{{}, BaseError::NegativeTooLarge};
    // Back to 2^64, from which the magnitude is subtracted: -9007199254740993 gives
    // 18437736874454810623, where a double would have rounded the last figure to 2.
    mpz_mul_2exp(twoTo64.get(), twoTo64.get(), 1);
    mpz_sub(value.get(), twoTo64.get(), value.get());
    std::string complement(mpz_sizeinbase(value.get(), 10) + 2, '\0');
    mpz_get_str(complement.data(), 10, value.get());
    complement.resize(complement.find('\0'));
    return BaseDigits{WriteLarge(complement, 10, to, alphabet), std::nullopt};
}

} // namespace

BaseDigits ConvertLargeInBase(QStringView numberText,
                              qint16 originBase,
                              qint16 destinationBase,
                              QStringView alphabet,
                              const QLocale& locale)
{
    // Negatives come first because the test for large values below only finds positive ones, and
    // ConvertInBase would read them through a double. The bases are checked before the alphabet is
    // indexed.
    if (IsUsableBase(originBase, alphabet) && IsUsableBase(destinationBase, alphabet))
        if (auto negative = NegativeExactly(numberText, originBase, destinationBase, alphabet, locale))
            return *negative;
    // Bad bases, unreadable texts and values up to 2^64 - 1 keep the 64-bit path and its errors;
    // 2^64 is the first to go on to GMP.
    if (!IsUsableBase(originBase, alphabet) || !IsUsableBase(destinationBase, alphabet) ||
        !BeyondLargestBaseValue(numberText, originBase, alphabet, locale))
        return ConvertInBase(numberText, originBase, destinationBase, alphabet, locale);
    const std::optional<std::string> figures = GmpFigures(numberText, originBase, alphabet, locale);
    if (!figures)
        return {{}, BaseError::Number};
    // The limit counts figures in the origin base, before GMP does any work, so the same number
    // can pass in base 36 and be too long in base 2.
    if (static_cast<qsizetype>(figures->size()) > LargeBaseFigures)
        return {{}, BaseError::TooLarge};
    return {WriteLarge(*figures, originBase, destinationBase, alphabet), std::nullopt};
}
