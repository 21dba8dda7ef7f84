// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/LargeBase.h"

#include "support/RowName.h"
#include "words/PrintQString.h"

#include <gtest/gtest.h>

namespace {

struct LargeRow {
    const char* name;
    const char* text;
    qint16 from;
    qint16 to;
    bool lettersFirst;
    const char* expected;
};

class LargeBaseConversions : public ::testing::TestWithParam<LargeRow> {};

TEST_P(LargeBaseConversions, ConvertsExactly)
{
    const LargeRow& row = GetParam();
    const QStringView alphabet = row.lettersFirst ? AlphabetLettersFirst : AlphabetDigitsFirst;
    const BaseDigits converted =
        ConvertLargeInBase(QString::fromLatin1(row.text), row.from, row.to, alphabet, QLocale::c());
    EXPECT_EQ(converted.error, std::nullopt);
    EXPECT_EQ(converted.digits, QString::fromLatin1(row.expected));
}

INSTANTIATE_TEST_SUITE_P(
    BeyondSixtyFourBits,
    LargeBaseConversions,
    ::testing::Values(
        LargeRow{"TwoToThe64ToHex", "18446744073709551616", 10, 16, false, "10000000000000000"},
        LargeRow{"HexToDecimal", "ffffffffffffffffffffff", 16, 10, false, "309485009821345068724781055"},
        LargeRow{"LeadingZerosDropped", "000100000000000000000", 16, 10, false, "295147905179352825856"},
        LargeRow{"ExponentIsExact", "1.5e30", 10, 10, false, "1500000000000000000000000000000"},
        LargeRow{"WholePartOfDecimals", "18446744073709551616.9", 10, 16, false, "10000000000000000"},
        LargeRow{"LettersFirstBothWays",
                 "BAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
                 2,
                 36,
                 true,
                 "D6FOBBCGE2Q2Q"},
        LargeRow{"LettersFirstToDecimal", "baaaaaaaaaaaaa", 36, 10, true, "170581728179578208256"},
        LargeRow{"Base36ToBase2",
                 "ZZZZZZZZZZZZZ",
                 36,
                 2,
                 false,
                 "10010011111101001100000010011111111110100011111111111111111111111111"}),
    RowName());

// Up to the 64-bit bound the window's conversion answers, with its checks in its order.
TEST(LargeBase, WithinSixtyFourBitsAnswersAsTheWindow)
{
    for (const char* text : {"255", "-5", "12.7", "abc", "18446744073709551615"})
        EXPECT_EQ(ConvertLargeInBase(QString::fromLatin1(text), 10, 16, AlphabetDigitsFirst, QLocale::c()),
                  ConvertInBase(QString::fromLatin1(text), 10, 16, AlphabetDigitsFirst, QLocale::c()))
            << text;
    EXPECT_EQ(ConvertLargeInBase(u"99999999999999999999", 1, 16, AlphabetDigitsFirst, QLocale::c()).error,
              BaseError::Base);
}

TEST(LargeBase, ReachIsTenThousandFigures)
{
    const QString reach(LargeBaseFigures, u'7');
    const BaseDigits atReach = ConvertLargeInBase(reach, 10, 10, AlphabetDigitsFirst, QLocale::c());
    EXPECT_EQ(atReach.digits, reach);
    EXPECT_EQ(ConvertLargeInBase(reach + u'7', 10, 2, AlphabetDigitsFirst, QLocale::c()).error,
              BaseError::TooLarge);
    EXPECT_EQ(ConvertLargeInBase(u"1e10000", 10, 2, AlphabetDigitsFirst, QLocale::c()).error,
              BaseError::Number);
    EXPECT_EQ(ConvertLargeInBase(u"1000000000000000000000G", 16, 10, AlphabetDigitsFirst, QLocale::c()).error,
              BaseError::Number);
}

} // namespace
