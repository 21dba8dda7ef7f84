// SPDX-License-Identifier: GPL-3.0-or-later
#include "words/core/EnglishWords.h"

#include "messages/core/Localisation.h"
#include "support/RecordedInternalErrors.h"
#include "support/RowName.h"
#include "words/PrintQString.h"

#include <gtest/gtest.h>

namespace {

// Words without their trailing space.
struct EnglishRow {
    const char* name;
    const char* digits;
    const char* words;
};

class EnglishWords : public ::testing::TestWithParam<EnglishRow> {};

// The whole string is compared, so a doubled or missing space fails like a wrong word.
// ConvNbreLettresEn ends its result with one space, even for zero, and the test adds that space to
// the row's words.
TEST_P(EnglishWords, WritesBritishWords)
{
    const EnglishRow& row = GetParam();
    EXPECT_EQ(ConvNbreLettresEn(QString::fromLatin1(row.digits)), QString::fromLatin1(row.words) + u' ');
}

// The rows fix where "and" goes. Inside a group it joins the hundreds to the rest, as in 120.
// Between groups it comes only before a last group below one hundred: 2021 is "two thousand and
// twenty one", but 1100 is "one thousand one hundred". In 1001001 the middle group takes no "and",
// while the final 1 does. A group of zeros leaves no word: 1000001000 goes straight from billion
// to thousand.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    EnglishWords,
    ::testing::Values(EnglishRow{"Zero", "0", "zero"},
                      EnglishRow{"Five", "5", "five"},
                      EnglishRow{"TwentyOne", "21", "twenty one"},
                      EnglishRow{"Hundred", "100", "one hundred"},
                      EnglishRow{"HundredOne", "101", "one hundred and one"},
                      EnglishRow{"HundredTwenty", "120", "one hundred and twenty"},
                      EnglishRow{"Thousand", "1000", "one thousand"},
                      EnglishRow{"ThousandOne", "1001", "one thousand and one"},
                      EnglishRow{"ThousandHundred", "1100", "one thousand one hundred"},
                      EnglishRow{"TwoThousandTwentyOne", "2021", "two thousand and twenty one"},
                      EnglishRow{"HundredThousandFive", "100005", "one hundred thousand and five"},
                      EnglishRow{"Million", "1000000", "one million"},
                      EnglishRow{"MillionFive", "1000005", "one million and five"},
                      EnglishRow{"MillionFiveThousand", "1005000", "one million five thousand"},
                      EnglishRow{"TwoMillionNotPlural", "2000000", "two million"},
                      EnglishRow{"MiddleGroupWithoutAnd", "1001001", "one million one thousand and one"},
                      EnglishRow{"TwelveMillions",
                                 "12345678",
                                 "twelve million three hundred and forty five thousand six hundred and "
                                 "seventy eight"},
                      EnglishRow{"NineFigures",
                                 "999999999",
                                 "nine hundred and ninety nine million nine hundred and ninety nine thousand "
                                 "nine hundred and ninety nine"},
                      EnglishRow{"Billion", "1000000000", "one billion"},
                      EnglishRow{"BillionOne", "1000000001", "one billion and one"},
                      EnglishRow{"BillionAndAHalf", "1500000000", "one billion five hundred million"},
                      EnglishRow{"TwoBillionNotPlural", "2000000000", "two billion"},
                      EnglishRow{"BillionThousand", "1000001000", "one billion one thousand"},
                      EnglishRow{"Largest",
                                 "999999999999",
                                 "nine hundred and ninety nine billion nine hundred and ninety nine million "
                                 "nine hundred and ninety nine thousand nine hundred and ninety nine"}),
    RowName());

struct CenturyRow {
    const char* name;
    const char* group;
    // With position, this decides whether the group opens with "and". For "005", last 1 and
    // position 1 give "and five", last 2 and position 1 give "five", and 0 with 0 also gives
    // "five" for a group that stands alone.
    qint16 last;
    qint16 position;
    const char* words;
};

class EnglishCentury : public ::testing::TestWithParam<CenturyRow> {};

TEST_P(EnglishCentury, WritesOneGroup)
{
    const CenturyRow& row = GetParam();
    EXPECT_EQ(Century(QString::fromLatin1(row.group), row.last, row.position),
              QString::fromLatin1(row.words));
}

// The opening "and" needs a group below one hundred: "300" with 1 and 1, the pair that gives "and
// five", gives plain "three hundred". The "and" inside "three hundred and forty two" does not
// depend on the pair. Results have no trailing space, unlike those of ConvNbreLettresEn.
INSTANTIATE_TEST_SUITE_P(
    Groups,
    EnglishCentury,
    ::testing::Values(CenturyRow{"Silent", "000", 2, 1, ""},
                      CenturyRow{"LastOfSeveralTakesAnd", "005", 1, 1, "and five"},
                      CenturyRow{"MiddleHasNoAnd", "005", 2, 1, "five"},
                      CenturyRow{"AloneHasNoAnd", "5", 0, 0, "five"},
                      CenturyRow{"HundredsOnly", "300", 1, 1, "three hundred"},
                      CenturyRow{"HundredsAndRest", "342", 0, 0, "three hundred and forty two"}),
    RowName());

// The short scale: a new name at each power of a thousand, never plural.
struct EnglishScaleRow {
    const char* name;
    // Number of zeros after the leading figures. It must be at least 1, because the test chops one
    // off, and a multiple of three, so that the leading figures form a group of their own.
    int power;
    const char* word;
};

class EnglishScale : public ::testing::TestWithParam<EnglishScaleRow> {};

TEST_P(EnglishScale, NamesThePower)
{
    const EnglishScaleRow& row = GetParam();
    const QString word = QString::fromLatin1(row.word);
    const QString zeros(row.power, u'0');
    EXPECT_EQ(ConvNbreLettresEn(u'1' + zeros), QStringLiteral("one ") + word + u' ');
    // The 5 replaces the last zero, so the length stays at 3 + power and 342 keeps its scale word:
    // power 3 gives 342005. Without the chop it would be 3420005, more than three million.
    EXPECT_EQ(ConvNbreLettresEn(QStringLiteral("342") + zeros.chopped(1) + u'5'),
              QStringLiteral("three hundred and forty two ") + word + QStringLiteral(" and five "));
}

// The last row also reaches the longest number that is still written: 342 and 63 more figures make
// 66.
INSTANTIATE_TEST_SUITE_P(Short,
                         EnglishScale,
                         ::testing::Values(EnglishScaleRow{"Thousand", 3, "thousand"},
                                           EnglishScaleRow{"Million", 6, "million"},
                                           EnglishScaleRow{"Billion", 9, "billion"},
                                           EnglishScaleRow{"Trillion", 12, "trillion"},
                                           EnglishScaleRow{"Quadrillion", 15, "quadrillion"},
                                           EnglishScaleRow{"Quintillion", 18, "quintillion"},
                                           EnglishScaleRow{"Sextillion", 21, "sextillion"},
                                           EnglishScaleRow{"Septillion", 24, "septillion"},
                                           EnglishScaleRow{"Octillion", 27, "octillion"},
                                           EnglishScaleRow{"Nonillion", 30, "nonillion"},
                                           EnglishScaleRow{"Decillion", 33, "decillion"},
                                           EnglishScaleRow{"Undecillion", 36, "undecillion"},
                                           EnglishScaleRow{"Duodecillion", 39, "duodecillion"},
                                           EnglishScaleRow{"Tredecillion", 42, "tredecillion"},
                                           EnglishScaleRow{"Quattuordecillion", 45, "quattuordecillion"},
                                           EnglishScaleRow{"Quindecillion", 48, "quindecillion"},
                                           EnglishScaleRow{"Sexdecillion", 51, "sexdecillion"},
                                           EnglishScaleRow{"Septendecillion", 54, "septendecillion"},
                                           EnglishScaleRow{"Octodecillion", 57, "octodecillion"},
                                           EnglishScaleRow{"Novemdecillion", 60, "novemdecillion"},
                                           EnglishScaleRow{"Vigintillion", 63, "vigintillion"}),
                         RowName());

// The limit is on the number of figures. A one and 66 zeros make 67, one more than the longest
// number of the scale rows, and the 101 figures of the second call get the same answer. The
// message is returned alone, without the final space that words would have.
TEST(EnglishWordsErrors, SixtySevenFiguresGiveTheSizeMessage)
{
    const QString message = Localisation::Txt_EntrerNbreAuDessousDe();
    EXPECT_EQ(ConvNbreLettresEn(u'1' + QString(66, u'0')), message);
    EXPECT_EQ(ConvNbreLettresEn(u'1' + QString(100, u'0')), message);
}

TEST(EnglishWordsErrors, CenturyRejectsFourFigures)
{
    // Has to exist before Century is called, since the message of that call is looked up in it
    // afterwards.
    RecordedInternalErrors errors;
    EXPECT_EQ(Century(u"1000", 0, 0), QStringLiteral("### Error ###"));
    // An ASSERT, because it ends the test when the list is empty, before the next line reads its
    // first element.
    ASSERT_EQ(errors.messages.size(), 1);
    // Only the end of the message is compared, so what precedes it may vary.
    EXPECT_TRUE(errors.messages[0].endsWith(u"Century, hNbre : Less than 1000 please !"));
}

} // namespace
