// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/FormatNbre.h"
#include "number/core/FormatType.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

// Checks three ways of laying out a number for display. FormatNbre reads the text as a number in a
// locale and writes it anew, FormatType regroups digits of a given base without needing their
// value, and FormatString inserts a separator at a fixed spacing. The first two take a flag that
// turns grouping on or off.
struct FormatNbreRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    bool grouped;
    const char* expected;
};

class FormatNbreTable : public ::testing::TestWithParam<FormatNbreRow> {};

// Text that is not a number, such as an error message or an empty field, must come back as it was.
TEST_P(FormatNbreTable, DisplayForm)
{
    const FormatNbreRow& row = GetParam();
    EXPECT_EQ(
        FormatNbre(QString::fromUtf8(row.text), row.grouped, QLocale(row.language, QLocale::AnyTerritory)),
        QString::fromUtf8(row.expected));
}

// A whole value has no decimals (12.00 gives 12), any other has two. Rounding does not change that
// choice: 0.999 is not whole, so it shows as 1.00 and not as 1. The decimal mark follows the
// locale, while the groups are separated by a space in both. Minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FormatNbreTable,
    ::testing::Values(FormatNbreRow{"GroupedMillions", QLocale::C, "1234567", true, "1 234 567"},
                      FormatNbreRow{"PlainMillions", QLocale::C, "1234567", false, "1234567"},
                      FormatNbreRow{"ShortGroup", QLocale::C, "999", true, "999"},
                      FormatNbreRow{"Zero", QLocale::C, "0", true, "0"},
                      FormatNbreRow{"TwoDecimalsAdded", QLocale::C, "12.5", true, "12.50"},
                      FormatNbreRow{"FrenchComma", QLocale::French, "12,5", true, "12,50"},
                      FormatNbreRow{"GroupedWithDecimals", QLocale::C, "1234.5", true, "1 234.50"},
                      FormatNbreRow{"FrenchGroupedDecimals", QLocale::French, "1234,5", true, "1 234,50"},
                      FormatNbreRow{"RoundedDecimals", QLocale::C, "0.999", true, "1.00"},
                      FormatNbreRow{"AlreadyGrouped", QLocale::C, "1 234 567", false, "1234567"},
                      FormatNbreRow{"Negative", QLocale::C, "-1234", true, "-1 234"},
                      FormatNbreRow{"NegativeZero", QLocale::C, "-0", true, "0"},
                      FormatNbreRow{"WholeDecimalForm", QLocale::C, "12.00", true, "12"},
                      FormatNbreRow{"Largest", QLocale::C, "999999999999.99", true, "999 999 999 999.99"},
                      FormatNbreRow{
                          "ErrorTextUnchanged", QLocale::C, "#Erreur Nbre !", true, "#Erreur Nbre !"},
                      FormatNbreRow{"EmptyUnchanged", QLocale::C, "", true, ""}),
    RowName());

struct FormatTypeRow {
    const char* name;
    const char* text;
    qint16 base;
    bool grouped;
    const char* expected;
};

class FormatTypeTable : public ::testing::TestWithParam<FormatTypeRow> {};

TEST_P(FormatTypeTable, Groups)
{
    const FormatTypeRow& row = GetParam();
    EXPECT_EQ(FormatType(QString::fromUtf8(row.text), row.base, row.grouped),
              QString::fromUtf8(row.expected));
}

// The group size depends on the base: four digits for 2, two for 16, three for 8, five for 3 and
// 36. Existing spaces are dropped first, so "1 0 1101" becomes 101101 and then "10 1101". With
// grouping off, only that removal remains.
INSTANTIATE_TEST_SUITE_P(Cases,
                         FormatTypeTable,
                         ::testing::Values(FormatTypeRow{"Binary", "101101", 2, true, "10 1101"},
                                           FormatTypeRow{"BinaryEight", "11111111", 2, true, "1111 1111"},
                                           FormatTypeRow{"Hex", "FFFF", 16, true, "FF FF"},
                                           FormatTypeRow{"Octal", "1234567", 8, true, "1 234 567"},
                                           FormatTypeRow{
                                               "Base36ByFive", "3W5E11264SGSF", 36, true, "3W5 E1126 4SGSF"},
                                           FormatTypeRow{"Base3ByFive", "1212121", 3, true, "12 12121"},
                                           FormatTypeRow{"UngroupRemovesSpaces", "1 234", 10, false, "1234"},
                                           FormatTypeRow{"RegroupGrouped", "1 0 1101", 2, true, "10 1101"},
                                           FormatTypeRow{"Empty", "", 10, true, ""}),
                         RowName());

// Counting starts at the right, so the short group is at the front: 10000 by four gives "1 0000".
// A length that is an exact multiple gets no separator in front.
TEST(FormatString, GroupsFromTheRight)
{
    EXPECT_EQ(FormatString(u"11111111", u" ", 4), QStringLiteral("1111 1111"));
    EXPECT_EQ(FormatString(u"10000", u" ", 4), QStringLiteral("1 0000"));
    EXPECT_EQ(FormatString(u"1234", u" ", 4), QStringLiteral("1234"));
    EXPECT_EQ(FormatString(u"-123456", u".", 3), QStringLiteral("-.123.456")); // a sign counts as a digit
    EXPECT_EQ(FormatString(u"abc", u"--", 1), QStringLiteral("a--b--c"));
    // A size of zero or less means no grouping, and the text is returned unchanged.
    EXPECT_EQ(FormatString(u"12345", u" ", 0), QStringLiteral("12345"));
    EXPECT_EQ(FormatString(u"12345", u" ", -3), QStringLiteral("12345"));
}

} // namespace
