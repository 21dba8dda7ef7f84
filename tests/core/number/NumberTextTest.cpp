// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberText.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The language goes with the text because it decides which decimal separator is read: "12,5" and
// "12.5" are both 12.5, but the second is refused in French.
struct ReadRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    double value;
};

class NumberReading : public ::testing::TestWithParam<ReadRow> {};

TEST_P(NumberReading, ReadsTheValue)
{
    const ReadRow& row = GetParam();
    const QLocale locale(row.language, QLocale::AnyTerritory);
    const auto value = NumberText::Read(QString::fromUtf8(row.text), locale);
    // The optional is dereferenced just below, so an empty one must end the test here.
    ASSERT_TRUE(value.has_value()) << row.text;
    // Allows a few units in the last place, and takes -0.0 as equal to 0, so the underflow rows do
    // not fix the sign of the zero.
    EXPECT_DOUBLE_EQ(*value, row.value);
    EXPECT_TRUE(NumberText::IsNumber(QString::fromUtf8(row.text), locale));
}

// In C and English a comma is taken as the decimal separator when one or two figures follow:
// "0,05" is 0.05. Spaces go first, so "1 234 , 5 6" is read as "1234,56". A value too small for a
// double is a valid zero, whereas one too large is refused; "0e99999999999999999999" is still
// zero, whatever its exponent.
INSTANTIATE_TEST_SUITE_P(
    Accepted,
    NumberReading,
    ::testing::Values(ReadRow{"CInteger", QLocale::C, "360", 360},
                      ReadRow{"CDecimal", QLocale::C, "12.5", 12.5},
                      ReadRow{"FrenchDecimalComma", QLocale::French, "12,5", 12.5},
                      ReadRow{"SpacesIgnored", QLocale::C, " 1 000 ", 1000},
                      ReadRow{"GroupedFrench", QLocale::French, "1 234 567,25", 1234567.25},
                      ReadRow{"LeadingSeparator", QLocale::C, ".5", 0.5},
                      ReadRow{"TrailingSeparator", QLocale::C, "12.", 12},
                      ReadRow{"Minus", QLocale::C, "-5", -5},
                      ReadRow{"Plus", QLocale::C, "+5", 5},
                      ReadRow{"Exponent", QLocale::C, "1e3", 1000},
                      ReadRow{"ExponentSigned", QLocale::French, "25E-1", 2.5},
                      ReadRow{"UnderflowIsZero", QLocale::C, "1e-400", 0},
                      ReadRow{"UnderflowBeyondLongDoubleIsZero", QLocale::C, "1e-5000", 0},
                      ReadRow{"NegativeUnderflowIsZero", QLocale::C, "-1e-5000", 0},
                      ReadRow{"ManyFiguresUnderflowIsZero", QLocale::C, "123456789e-4000", 0},
                      ReadRow{"ZeroWithHugeExponent", QLocale::C, "0e99999999999999999999", 0},
                      ReadRow{"TwelveNines", QLocale::C, "999999999999.99", 999999999999.99},
                      ReadRow{"CCommaOneDecimal", QLocale::C, "12,5", 12.5},
                      ReadRow{"CCommaTwoDecimals", QLocale::C, "0,05", 0.05},
                      ReadRow{"EnglishCommaDecimals", QLocale::English, "1234,56", 1234.56},
                      ReadRow{"CCommaLeading", QLocale::C, ",5", 0.5},
                      ReadRow{"CCommaFiguresSpaced", QLocale::C, "1 234 , 5 6", 1234.56}),
    RowName());

struct RejectRow {
    const char* name;
    QLocale::Language language;
    const char* text;
};

class NumberRejected : public ::testing::TestWithParam<RejectRow> {};

// IsNumber and Read must give the same verdict, so that a text accepted by the one can be read by
// the other.
TEST_P(NumberRejected, FailsTheTest)
{
    const RejectRow& row = GetParam();
    const QLocale locale(row.language, QLocale::AnyTerritory);
    EXPECT_FALSE(NumberText::IsNumber(QString::fromUtf8(row.text), locale)) << row.text;
    EXPECT_FALSE(NumberText::Read(QString::fromUtf8(row.text), locale).has_value());
}

// With three figures after it, a comma could be a thousands separator, so "1,234" is refused
// rather than guessed; "1,2 3 4" becomes the same text once its spaces are gone. U+202F and U+00A0
// are not skipped, even in French. The overflow rows go past double, past long double and past a
// 64-bit exponent; "0.0001e5000" is about 1e4996, so a small leading part must not hide the size.
INSTANTIATE_TEST_SUITE_P(
    Rejected,
    NumberRejected,
    ::testing::Values(RejectRow{"Empty", QLocale::C, ""},
                      RejectRow{"OnlySpaces", QLocale::C, "   "},
                      RejectRow{"ErrorText", QLocale::C, "#Erreur Nbre !"},
                      RejectRow{"FrenchPointIsNotDecimal", QLocale::French, "12.5"},
                      RejectRow{"EnglishGroupSeparator", QLocale::English, "1,000"},
                      RejectRow{"EnglishGroupedDecimal", QLocale::English, "1,234.56"},
                      RejectRow{"CCommaThreeFigures", QLocale::C, "1,234"},
                      RejectRow{"CCommaThreeFiguresSpaced", QLocale::C, "1,2 3 4"},
                      RejectRow{"CCommaWithoutFigure", QLocale::C, "12,"},
                      RejectRow{"CTwoCommas", QLocale::C, "1,2,3"},
                      RejectRow{"FrenchNarrowSpaceGroup", QLocale::French, "1\u202f000"},
                      RejectRow{"NoBreakSpace", QLocale::French, "1\u00a0000"},
                      RejectRow{"Letters", QLocale::C, "12a"},
                      RejectRow{"Hex", QLocale::C, "0x1F"},
                      RejectRow{"Infinity", QLocale::C, "inf"},
                      RejectRow{"NaN", QLocale::C, "nan"},
                      RejectRow{"Overflow", QLocale::C, "1e400"},
                      RejectRow{"OverflowBeyondLongDouble", QLocale::C, "1e4933"},
                      RejectRow{"NegativeOverflowBeyondLongDouble", QLocale::C, "-1e5000"},
                      RejectRow{"SmallFractionHugeExponent", QLocale::C, "0.0001e5000"},
                      RejectRow{"ExponentBeyond64Bits", QLocale::C, "1e99999999999999999999"},
                      RejectRow{"ExponentWithoutDigits", QLocale::C, "1e"},
                      RejectRow{"SignAlone", QLocale::C, "-"},
                      RejectRow{"TwoSigns", QLocale::C, "--1"},
                      RejectRow{"SeparatorAlone", QLocale::C, "."},
                      RejectRow{"TwoSeparators", QLocale::C, "1.2.3"}),
    RowName());

// Too many figures for any floating type: the reading must still see the value is too large.
// The figures as written, with the exponent carried out: what rounding to the cent works on.
struct FiguresRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    // The figures before the separator, without sign or leading zeros: "000012.5" gives "12". It
    // is "0", not empty, when nothing is left.
    const char* whole;
    // The figures after the separator with their trailing zeros kept, so "2.6750" gives "6750";
    // empty when there are none or when the number is zero.
    const char* decimals;
};

class NumberFigures : public ::testing::TestWithParam<FiguresRow> {};

TEST_P(NumberFigures, KeepsTheFiguresAsWritten)
{
    const FiguresRow& row = GetParam();
    // The sign is not part of either string: "-0.015" gives "0" and "015".
    const auto figures = NumberText::ReadFigures(QString::fromUtf8(row.text), QLocale(row.language));
    ASSERT_TRUE(figures.has_value()) << row.text;
    EXPECT_EQ(figures->whole, QString::fromLatin1(row.whole));
    EXPECT_EQ(figures->decimals, QString::fromLatin1(row.decimals));
}

// The exponent moves the separator through the figures and zeros fill the places it passes:
// "12.50e1" is "125" and "0", "12e3" is "12000" and nothing, "5e-3" is "0" and "005". The last row
// has forty figures in its whole part, far more than a double can carry, so the figures cannot
// have gone through one. "1e-400" is zero here as it is for Read.
INSTANTIATE_TEST_SUITE_P(
    Exact,
    NumberFigures,
    ::testing::Values(FiguresRow{"FrenchThreeDecimals", QLocale::French, "1,005", "1", "005"},
                      FiguresRow{"CTrailingZeros", QLocale::C, "2.6750", "2", "6750"},
                      FiguresRow{"LeadingZerosDropped", QLocale::C, "000012.5", "12", "5"},
                      FiguresRow{"NegativeSignAside", QLocale::C, "-0.015", "0", "015"},
                      FiguresRow{"ExponentIntoTheWhole", QLocale::C, "12.50e1", "125", "0"},
                      FiguresRow{"ExponentPastTheFigures", QLocale::C, "12e3", "12000", ""},
                      FiguresRow{"ExponentIntoTheDecimals", QLocale::C, "1005e-3", "1", "005"},
                      FiguresRow{"BelowOne", QLocale::C, "5e-3", "0", "005"},
                      FiguresRow{"Zero", QLocale::C, "0.000e99", "0", ""},
                      FiguresRow{"TooSmallForADoubleIsZero", QLocale::C, "1e-400", "0", ""},
                      FiguresRow{"SeventyFigures",
                                 QLocale::C,
                                 "1234567890123456789012345678901234567890.5",
                                 "1234567890123456789012345678901234567890",
                                 "5"}),
    RowName());

TEST(NumberText, FiguresOfNoNumberAreNothing)
{
    // The same limits as for Read: three figures after a comma in C are ambiguous, and 1e400 is
    // refused although its 401 figures could be written out.
    EXPECT_FALSE(NumberText::ReadFigures(u"1,005", QLocale::c()).has_value());
    EXPECT_FALSE(NumberText::ReadFigures(u"1e400", QLocale::c()).has_value());
}

TEST(NumberText, TenMillionFiguresAreTooLarge)
{
    // About 1.1 x 10^9999999, with no exponent in the text: the size has to be seen from the
    // number of figures alone.
    const QString ones(10'000'000, u'1');
    EXPECT_FALSE(NumberText::Read(ones, QLocale::c()).has_value());
    const QString million(1'000'000, u'1');
    EXPECT_FALSE(NumberText::Read(QStringLiteral("-") + million, QLocale::c()).has_value());
    // A million zeros, then a million ones, is about 1.1 x 10^-1000001. Despite its length this is
    // an underflow, which must give 0 and not be refused like the long whole numbers above.
    const auto tiny =
        NumberText::Read(QStringLiteral("0.") + QString(1'000'000, u'0') + million, QLocale::c());
    ASSERT_TRUE(tiny.has_value());
    EXPECT_EQ(*tiny, 0.0);
}

TEST(NumberText, RemoveSpacesOnlyRemovesU0020)
{
    // The no-break space stays in the result, in line with the rows above where a number
    // containing one is refused.
    EXPECT_EQ(NumberText::RemoveSpaces(u" 1 2\u00a03 "), QStringLiteral("12\u00a03"));
}

TEST(NumberText, PlainDigits)
{
    // This is 2^64, one more than a quint64 can hold: the answer depends on the characters and not
    // on whether the value fits.
    EXPECT_TRUE(NumberText::IsPlainDigits(u"18446744073709551616"));
    // Ordinary spaces between the figures are allowed, but a sign, a separator or an empty text is
    // not.
    EXPECT_TRUE(NumberText::IsPlainDigits(u"1 000"));
    EXPECT_FALSE(NumberText::IsPlainDigits(u""));
    EXPECT_FALSE(NumberText::IsPlainDigits(u"-1"));
    EXPECT_FALSE(NumberText::IsPlainDigits(u"1.5"));
}

} // namespace
