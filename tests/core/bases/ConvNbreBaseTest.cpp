// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/ConvNbreBase.h"

#include "messages/core/Localisation.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks whole-number conversion between bases 2 and 36, with values up to 2^64 - 1, mostly
// through tables of rows. Each ConvRow goes through ConvNbreBase, which answers in plain text, and
// ConvertInBase, which keeps digits and error apart, and both must agree with the row. ErrorRow
// does the same for refused input, while RoundTripRow takes boundary values out to a base and back
// again. A row names its alphabet with an Alpha value, which alphabetOf turns into the view the
// conversions take. The closing tests call the helpers directly, with alphabets that are too short
// or in lower case.
enum class Alpha { DigitsFirst, LettersFirst };

// With letters first, A is worth 0 and Z 25, then figure 0 is worth 26 and figure 9 is worth 35.
// With digits first, the figures keep their usual worth and A is 10.
QStringView alphabetOf(Alpha a)
{
    return a == Alpha::DigitsFirst ? AlphabetDigitsFirst : AlphabetLettersFirst;
}

// Built on the first call and returned by reference, so the round-trip cases share a single locale
// object.
const QLocale& cLocale()
{
    static const QLocale locale(QLocale::C);
    return locale;
}

// The test bodies do not read the name; it only labels the case. GoogleTest needs it to be unique
// within one instantiation, which is why DecimalToHex can appear under both alphabets.
struct ConvRow {
    const char* name;
    const char* text;
    qint16 from;
    qint16 to;
    Alpha alphabet;
    const char* expected;
    // Placed last with a default, so a row that leaves it out is read in the C locale, where the
    // decimal mark is a point.
    QLocale::Language language = QLocale::C;
};

class Conversion : public ::testing::TestWithParam<ConvRow> {};

// Rows in base 10 also cover fractions and signs. The value is truncated first and then wrapped
// modulo 2^64: -5 becomes 2^64 - 5, whereas -0.5 truncates to 0 and has nothing left to wrap.
// Plain figures must keep every bit: 9007199254740993 is 2^53 + 1, and a pass through a double
// would drop the final 1 of 20000000000001.
TEST_P(Conversion, GivesTheDigits)
{
    const ConvRow& row = GetParam();
    const QLocale locale(row.language, QLocale::AnyTerritory);
    // Too large a positive value stops at 2^64 - 1, but a negative one wraps whatever its size:
    // -1e20 gives 6 * 2^64 - 10^20 = 10680464442257309696. The double nearest to -1e300 is a
    // multiple of 2^64, hence the 0.
    EXPECT_EQ(ConvNbreBase(QString::fromUtf8(row.text), row.from, row.to, alphabetOf(row.alphabet), locale),
              QString::fromUtf8(row.expected));
    const BaseDigits converted =
        ConvertInBase(QString::fromUtf8(row.text), row.from, row.to, alphabetOf(row.alphabet), locale);
    EXPECT_EQ(converted.digits, QString::fromUtf8(row.expected));
    // Truncation, wrapping and saturation are ordinary results, so the error must stay empty for
    // them too.
    EXPECT_EQ(converted.error, std::nullopt);
}

constexpr Alpha D = Alpha::DigitsFirst;
constexpr Alpha L = Alpha::LettersFirst;

// Letters are read in either case and written as capitals. Empty text counts as zero in base 16,
// although base 10 refuses it (EmptyDecimal below). Equal bases still rewrite the text: 00ff is
// read as 255 and comes back as FF.
INSTANTIATE_TEST_SUITE_P(
    DigitsFirst,
    Conversion,
    ::testing::Values(ConvRow{"DecimalToHex", "255", 10, 16, D, "FF"},
                      ConvRow{"LowerCaseHexRead", "ff", 16, 10, D, "255"},
                      ConvRow{"MixedCaseHexRead", "fF", 16, 2, D, "11111111"},
                      ConvRow{"HexToBinary", "FF", 16, 2, D, "11111111"},
                      ConvRow{"ZeroInBinary", "0", 10, 2, D, "0"},
                      ConvRow{"EmptyTextInHexIsZero", "", 16, 10, D, "0"},
                      ConvRow{"LeadingZerosDropped", "000101", 2, 10, D, "5"},
                      ConvRow{"SameBaseNormalises", "00ff", 16, 16, D, "FF"},
                      ConvRow{"LargestFromSixteenF", "FFFFFFFFFFFFFFFF", 16, 10, D, "18446744073709551615"},
                      ConvRow{"LargestToBase36", "18446744073709551615", 10, 36, D, "3W5E11264SGSF"},
                      ConvRow{"PanelLimitToHex", "999999999999", 10, 16, D, "E8D4A50FFF"},
                      ConvRow{"PanelLimitToBase36", "999999999999", 10, 36, D, "CRE66I9R"},
                      ConvRow{"TwoToThe63InOctal", "9223372036854775808", 10, 8, D, "1000000000000000000000"},
                      ConvRow{"TwoToThe32InBase3", "4294967296", 10, 3, D, "102002022201221111211"},
                      ConvRow{"Base36LowerCase", "3w5e11264sgsf", 36, 10, D, "18446744073709551615"}),
    RowName());

// A digit is the character at its position in the alphabet: 200 is 1 * 121 + 7 * 11 + 2, so base
// 11 writes B, H, C. In base 36, 09 is 26 * 36 + 35 = 971. Base 10 ignores the alphabet and stays
// in figures on both sides.
INSTANTIATE_TEST_SUITE_P(
    LettersFirst,
    Conversion,
    ::testing::Values(ConvRow{"DecimalToHex", "255", 10, 16, L, "PP"},
                      ConvRow{"HexToDecimal", "PP", 16, 10, L, "255"},
                      ConvRow{"LowerCaseHexRead", "pp", 16, 10, L, "255"},
                      ConvRow{"Base26LastLetter", "25", 10, 26, L, "Z"},
                      ConvRow{"Base26TwoLetters", "26", 10, 26, L, "BA"},
                      ConvRow{"ZeroIsFirstLetter", "0", 10, 2, L, "A"},
                      ConvRow{"DecimalStaysInFigures", "200", 10, 10, L, "200"},
                      ConvRow{"TwoHundredInBase11", "200", 10, 11, L, "BHC"},
                      ConvRow{"FiguresWorthMostInBase36", "09", 36, 10, L, "971"},
                      ConvRow{"PanelLimitToHex", "999999999999", 10, 16, L, "OINEKFAPPP"},
                      ConvRow{"LargestToHex", "18446744073709551615", 10, 16, L, "PPPPPPPPPPPPPPPP"},
                      ConvRow{"LargestToBase36", "18446744073709551615", 10, 36, L, "D6FOBBCGE2Q2P"},
                      ConvRow{"LargestToBase26", "18446744073709551615", 10, 26, L, "HLHXCZMXSYUMQP"}),
    RowName());

// Base 10 beyond plain figures: the number test's forms, truncation, wrapping and saturation.
INSTANTIATE_TEST_SUITE_P(
    DecimalReading,
    Conversion,
    ::testing::Values(
        ConvRow{"FractionTruncated", "12.9", 10, 10, D, "12"},
        ConvRow{"FrenchCommaTruncated", "12,9", 10, 10, D, "12", QLocale::French},
        ConvRow{"SpacesIgnored", "1 000", 10, 16, D, "3E8"},
        ConvRow{"ExponentForm", "1e3", 10, 16, D, "3E8"},
        ConvRow{"PlusSign", "+255", 10, 16, D, "FF"},
        ConvRow{"NegativeWraps", "-5", 10, 10, D, "18446744073709551611"},
        ConvRow{"NegativeWrapsInHex", "-5", 10, 16, D, "FFFFFFFFFFFFFFFB"},
        ConvRow{"NegativeFractionTruncatedToZero", "-0.5", 10, 10, D, "0"},
        ConvRow{"NegativeZero", "-0", 10, 2, D, "0"},
        ConvRow{"LargeNegativeWrapsExactly", "-1e20", 10, 10, D, "10680464442257309696"},
        ConvRow{"HugeNegativeWrapsToZero", "-1e300", 10, 10, D, "0"},
        ConvRow{"HugePositiveSaturates", "1e300", 10, 10, D, "18446744073709551615"},
        ConvRow{"DoubleAtTwoToThe64Saturates", "18446744073709551616.0", 10, 10, D, "18446744073709551615"},
        ConvRow{"PlainDigitsAboveDoublePrecision", "18446744073709551614", 10, 10, D, "18446744073709551614"},
        ConvRow{"PlainDigitsTwoToThe53PlusOne", "9007199254740993", 10, 16, D, "20000000000001"},
        ConvRow{"TwentyFiguresSaturate", "99999999999999999999", 10, 10, D, "18446744073709551615"},
        ConvRow{"TwoToThe64Saturates", "18446744073709551616", 10, 16, D, "FFFFFFFFFFFFFFFF"},
        ConvRow{"ManyLeadingZerosStillExact", "000000000000000000000000042", 10, 2, D, "101010"}),
    RowName());

// Values above 2^64 - 1 in other bases.
INSTANTIATE_TEST_SUITE_P(
    Saturation,
    Conversion,
    ::testing::Values(ConvRow{"TwoToThe64InHex", "10000000000000000", 16, 10, D, "18446744073709551615"},
                      ConvRow{"SixtyFiveBinaryOnes",
                              "11111111111111111111111111111111111111111111111111111111111111111",
                              2,
                              10,
                              D,
                              "18446744073709551615"},
                      ConvRow{"LongBase36", "ZZZZZZZZZZZZZZZZZZZZ", 36, 16, D, "FFFFFFFFFFFFFFFF"},
                      ConvRow{"JustAboveInBase36", "3W5E11264SGSG", 36, 10, D, "18446744073709551615"},
                      ConvRow{"JustBelowInBase36", "3W5E11264SGSE", 36, 10, D, "18446744073709551614"}),
    RowName());

// Kept apart from BaseError because one row serves two tests: the first maps it to a message, the
// second to a BaseError value.
enum class Err { Base, Nbre };

struct ErrorRow {
    const char* name;
    const char* text;
    qint16 from;
    qint16 to;
    Alpha alphabet;
    Err expected;
    QLocale::Language language = QLocale::C;
};

class ConversionError : public ::testing::TestWithParam<ErrorRow> {};

// The text form puts the message where the digits would be. It is fetched from Localisation
// instead of being spelled out in the rows, so a change of wording does not touch this table.
TEST_P(ConversionError, GivesTheErrorText)
{
    const ErrorRow& row = GetParam();
    const QLocale locale(row.language, QLocale::AnyTerritory);
    const QString expected =
        row.expected == Err::Base ? Localisation::Txt_ErrBase() : Localisation::Txt_ErrNbre();
    EXPECT_EQ(ConvNbreBase(QString::fromUtf8(row.text), row.from, row.to, alphabetOf(row.alphabet), locale),
              expected);
}

TEST_P(ConversionError, GivesTheErrorApart)
{
    const ErrorRow& row = GetParam();
    const QLocale locale(row.language, QLocale::AnyTerritory);
    const BaseDigits converted =
        ConvertInBase(QString::fromUtf8(row.text), row.from, row.to, alphabetOf(row.alphabet), locale);
    // An empty optional equals neither value, so a conversion that wrongly succeeds fails here as
    // well.
    EXPECT_EQ(converted.error, row.expected == Err::Base ? BaseError::Base : BaseError::Number);
    // The message belongs to the text form only; here the digits must stay empty so that they
    // cannot be taken for a result.
    EXPECT_TRUE(converted.digits.isEmpty());
}

// Both bases are checked before the text is judged: G is not a hexadecimal digit, yet with
// destination 37 the answer is the base error. The rows with 1 and 37 sit just outside the
// accepted range of 2 to 36.
INSTANTIATE_TEST_SUITE_P(Bases,
                         ConversionError,
                         ::testing::Values(ErrorRow{"OriginOne", "1", 1, 10, D, Err::Base},
                                           ErrorRow{"OriginThirtySeven", "1", 37, 10, D, Err::Base},
                                           ErrorRow{"OriginZero", "1", 0, 10, L, Err::Base},
                                           ErrorRow{"OriginNegative", "1", -3, 10, D, Err::Base},
                                           ErrorRow{"DestinationOne", "1", 10, 1, D, Err::Base},
                                           ErrorRow{"DestinationThirtySeven", "1", 10, 37, L, Err::Base},
                                           ErrorRow{"DestinationNegative", "1", 16, -3, D, Err::Base},
                                           ErrorRow{"BadBaseWinsOverBadText", "zz!", 1, 10, D, Err::Base},
                                           ErrorRow{"BadBaseWinsOverEmptyDecimal", "", 37, 16, D, Err::Base},
                                           ErrorRow{
                                               "BadDestinationWinsOverBadText", "G", 16, 37, D, Err::Base}),
                         RowName());

// In bases other than 10, a character is refused when its position reaches the base: G is at 16
// with digits first, Q is at 16 with letters first, and figure 0 is at 26. Signs, spaces and
// points are refused there too. The whole text has to be checked even once the value has
// saturated, otherwise the "!" after the long run of Z would pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    ConversionError,
    ::testing::Values(ErrorRow{"EmptyDecimal", "", 10, 16, D, Err::Nbre},
                      ErrorRow{"OnlySpacesDecimal", "  ", 10, 16, D, Err::Nbre},
                      ErrorRow{"DecimalNeverUsesAlphabet", "1A", 10, 16, D, Err::Nbre},
                      ErrorRow{"DecimalNeverUsesLetters", "B", 10, 16, L, Err::Nbre},
                      ErrorRow{"DigitBeyondHex", "G", 16, 10, D, Err::Nbre},
                      ErrorRow{"LetterBeyondHexLettersFirst", "Q", 16, 10, L, Err::Nbre},
                      ErrorRow{"FigureInBase26LettersFirst", "A0", 26, 10, L, Err::Nbre},
                      ErrorRow{"TwoInBinary", "102", 2, 10, D, Err::Nbre},
                      ErrorRow{"GroupingSpaceInHex", "F F", 16, 10, D, Err::Nbre},
                      ErrorRow{"SignInHex", "-F", 16, 10, D, Err::Nbre},
                      ErrorRow{"PointInHex", "F.8", 16, 10, D, Err::Nbre},
                      ErrorRow{"BadCharacterBeforeSaturation", "!ZZZZZZZZZZZZZZZZZZZZ", 36, 10, D, Err::Nbre},
                      ErrorRow{"BadCharacterAfterSaturation", "ZZZZZZZZZZZZZZZZZZZZ!", 36, 10, D, Err::Nbre},
                      ErrorRow{"AccentedLetterInBase36", "\xc3\xa9", 36, 10, D, Err::Nbre},
                      ErrorRow{"PointInFrenchDecimal", "12.9", 10, 10, D, Err::Nbre, QLocale::French},
                      ErrorRow{"EnglishGroupSeparator", "1,000", 10, 10, D, Err::Nbre},
                      ErrorRow{"Infinity", "inf", 10, 10, D, Err::Nbre},
                      ErrorRow{"ExponentWithoutDigits", "1e", 10, 10, D, Err::Nbre},
                      ErrorRow{"ErrorTextRead", "#Erreur Nbre !", 16, 10, D, Err::Nbre}),
    RowName());

// Boundary values through every base and both alphabets: writing, reading back (also in lower
// case) and converting through ConvNbreBase give the same value.
struct RoundTripRow {
    // Owned by the row because roundTripRows builds it at run time; the other tables can point to
    // literals.
    std::string name;
    quint64 value;
    qint16 base;
    Alpha alphabet;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

// The decimal text is converted to the row's base, then those digits are read back. WriteInBase
// and ReadInBase are compared along the way, so a mistake made equally in both directions of
// ConvNbreBase cannot cancel out without the helpers sharing it.
TEST_P(RoundTrip, ComesBackUnchanged)
{
    const RoundTripRow& row = GetParam();
    const QStringView alphabet = alphabetOf(row.alphabet);
    const QString decimal = QString::number(row.value);
    const QString digits = ConvNbreBase(decimal, 10, row.base, alphabet, cLocale());
    EXPECT_EQ(digits, WriteInBase(row.value, row.base, alphabet));
    EXPECT_EQ(ReadInBase(digits, row.base, alphabet, cLocale()), row.value);
    EXPECT_EQ(ConvNbreBase(digits, row.base, 10, alphabet, cLocale()), decimal);
    EXPECT_EQ(ConvNbreBase(digits.toLower(), row.base, 10, alphabet, cLocale()), decimal);
    // Base 10 is left out because it writes figures under both alphabets. With letters first they
    // sit at positions 26 to 35, which would break the limit of 10.
    if (row.base != 10) {
        // Digits never leave the base's first characters, and 0 has no leading digit.
        for (QChar c : digits)
            EXPECT_LT(alphabet.indexOf(c), row.base) << digits.toStdString();
        // Zero is written as the alphabet's first character, so only other values are forbidden to
        // begin with it.
        EXPECT_TRUE(row.value == 0 || digits.front() != alphabet.front()) << digits.toStdString();
    }
}

// Five values, 35 bases and two alphabets give 350 cases. Each name joins all three parts, as in
// TwoToThe32Base16LettersFirst, which keeps it unique.
std::vector<RoundTripRow> roundTripRows()
{
    // 2^32 no longer fits in 32 bits and 2^63 no longer fits in a signed 64-bit integer, so a
    // narrower or signed step in the conversion would show up.
    const std::pair<const char*, quint64> values[] = {
        {"Zero", 0},
        {"One", 1},
        {"TwoToThe32", quint64{1} << 32},
        {"TwoToThe63", quint64{1} << 63},
        {"Largest", LargestBaseValue},
    };
    std::vector<RoundTripRow> rows;
    for (const auto& [valueName, value] : values)
        for (qint16 base = 2; base <= 36; ++base)
            for (Alpha a : {D, L})
                rows.push_back({std::string(valueName) + "Base" + std::to_string(base) +
                                    (a == D ? "DigitsFirst" : "LettersFirst"),
                                value,
                                base,
                                a});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Boundaries, RoundTrip, ::testing::ValuesIn(roundTripRows()), RowName());

// A base needs at least as many alphabet characters as its number, besides lying between 2 and 36.
// Ten figures therefore rule out 11 and 16. The reader signals a refusal with an empty optional,
// the writer with the base error text.
TEST(BaseHelpers, RefuseUnusableBases)
{
    EXPECT_FALSE(ReadInBase(u"1", 1, AlphabetDigitsFirst, cLocale()).has_value());
    EXPECT_FALSE(ReadInBase(u"1", 37, AlphabetDigitsFirst, cLocale()).has_value());
    EXPECT_FALSE(ReadInBase(u"1", 16, u"0123456789", cLocale()).has_value());
    EXPECT_EQ(WriteInBase(1, 37, AlphabetDigitsFirst), Localisation::Txt_ErrBase());
    EXPECT_EQ(WriteInBase(1, 11, u"0123456789"), Localisation::Txt_ErrBase());
    EXPECT_TRUE(IsUsableBase(36, AlphabetLettersFirst));
    EXPECT_FALSE(IsUsableBase(11, u"0123456789"));
}

// Eight characters are just enough for base 8, where 7 becomes 111 in binary. Base 9 fails on
// either side, although 7 itself would be a valid digit in it.
TEST(BaseHelpers, ShortAlphabetLimitsTheBases)
{
    // An alphabet shorter than a base makes that base unusable, in the checking order.
    const QStringView octal = u"01234567";
    EXPECT_EQ(ConvNbreBase(u"7", 8, 2, octal, cLocale()), QStringLiteral("111"));
    EXPECT_EQ(ConvNbreBase(u"7", 9, 2, octal, cLocale()), Localisation::Txt_ErrBase());
    EXPECT_EQ(ConvNbreBase(u"7", 8, 9, octal, cLocale()), Localisation::Txt_ErrBase());
}

// Case is ignored when digits are matched against the alphabet, and capitals are written whatever
// case the alphabet uses.
TEST(BaseHelpers, LowerCaseAlphabetWritesCapitals)
{
    EXPECT_EQ(ConvNbreBase(u"255", 10, 16, u"0123456789abcdef", cLocale()), QStringLiteral("FF"));
    EXPECT_EQ(ConvNbreBase(u"FF", 16, 10, u"0123456789abcdef", cLocale()), QStringLiteral("255"));
}

} // namespace
