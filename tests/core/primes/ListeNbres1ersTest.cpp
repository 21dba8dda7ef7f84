// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/ListeNbres1ers.h"
#include "primes/core/NbresPremCalc.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>

namespace {

using ListeNbres1ers::ChooseStretch;

// Checks the list of primes shown by rank. ReadFieldNumber turns the text of a field into a
// number, ChooseStretch fits two typed ranks to the table and to the MaxShown limit, and
// StretchText writes the primes of that stretch. Typed ranks and those written back count from 1,
// while a stretch holds indexes that count from 0, so the tests add or take away one between the
// two.
struct StretchRow {
    const char* name;
    qint64 firstRank; // as typed (1-based, 0 = from the first / up to the last)
    qint64 lastRank;
    qint64 tableSize;
    // Tells which end holds when both cannot. Ranks 100 to 2100 are 2001 primes, one too many:
    // true gives 100 to 2099, false gives 101 to 2100.
    bool keepStart;
    qint64 shownFirst; // ranks written back
    qint64 shownLast;
};

class StretchTable : public ::testing::TestWithParam<StretchRow> {};

TEST_P(StretchTable, WritesBackTheRanksShown)
{
    const StretchRow& row = GetParam();
    // The ranks go in as typed, but the third argument is the index of the last prime: 9999 for a
    // table of 10 000.
    const ListeNbres1ers::Stretch s =
        ChooseStretch(row.firstRank, row.lastRank, row.tableSize - 1, row.keepStart);
    EXPECT_EQ(s.first + 1, row.shownFirst);
    EXPECT_EQ(s.last + 1, row.shownLast);
    // Both ends belong to the stretch, hence the added one.
    EXPECT_LE(s.last - s.first + 1, ListeNbres1ers::MaxShown);
}

// Reversed ranks keep one end and fill up from it: 500 and 100 give 500 to 2499 from the start,
// but 1 to 100 from the end, where there are no more primes before. A first rank past the table
// shows its last 2000 primes, or the whole of a smaller table. Negative ranks act as 0, which
// leaves that side open.
INSTANTIATE_TEST_SUITE_P(
    Ranks,
    StretchTable,
    ::testing::Values(StretchRow{"FirstOpeningWithTheSeedTable", 1, 2000, 4, true, 1, 4},
                      StretchRow{"ZerosShowTheLast2000", 0, 0, 10'000, false, 8001, 10'000},
                      StretchRow{"ZerosKeepingTheStartShowTheFirst2000", 0, 0, 10'000, true, 1, 2000},
                      StretchRow{"ReversedKeepsTheStart", 500, 100, 10'000, true, 500, 2499},
                      StretchRow{"ReversedKeepsTheEnd", 500, 100, 10'000, false, 1, 100},
                      StretchRow{"ReversedNearTheEndStopsAtTheLast", 500, 100, 1000, true, 500, 1000},
                      StretchRow{"FirstBeyondASmallTableStartsAtOne", 50, 0, 25, false, 1, 25},
                      StretchRow{
                          "FirstBeyondALargeTableShowsTheLast2000", 20'000, 0, 10'000, true, 8001, 10'000},
                      StretchRow{"LastBeyondTheTableEndsAtTheLast", 1, 999'999, 25, false, 1, 25},
                      StretchRow{"Exactly2000Kept", 101, 2100, 10'000, false, 101, 2100},
                      StretchRow{"OneMoreThan2000CutAtTheEnd", 100, 2100, 10'000, true, 100, 2099},
                      StretchRow{"OneMoreThan2000CutAtTheStart", 100, 2100, 10'000, false, 101, 2100},
                      StretchRow{"SinglePrime", 7, 7, 10, false, 7, 7},
                      StretchRow{"NegativeRanksReadAsZero", -3, -1, 30, false, 1, 30},
                      StretchRow{"OnePrimeTable", 0, 0, 1, false, 1, 1}),
    RowName());

struct TextRow {
    const char* name;
    qint64 first;
    // Index of the last prime shown, itself included.
    qint64 last;
    const char* text;
};

class TextTable : public ::testing::TestWithParam<TextRow> {};

TEST_P(TextTable, TabBeforeEachPrimeAndALineBreakAfterEverySixth)
{
    const TextRow& row = GetParam();
    std::atomic<bool> stop{false};
    PrimeTable table;
    // There are 25 primes up to 97, so the valid indexes are 0 to 24.
    NbresPremCalc(table, 97, CalcStop{stop});
    ASSERT_EQ(table.size(), 25u);
    EXPECT_EQ(ListeNbres1ers::StretchText(table, {row.first, row.last}), QString::fromUtf8(row.text));
}

// The break comes right after the sixth prime of a line, so twelve primes end with one and 25 do
// not. Lines are counted from the start of the stretch and not from the start of the table. Index
// 25 is one past the end, and the whole text is then empty rather than cut to what exists.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    TextTable,
    ::testing::Values(
        TextRow{"FourPrimesOnOneLine", 0, 3, "\t2\t3\t5\t7"},
        TextRow{"TwelveEndWithALineBreak", 0, 11, "\t2\t3\t5\t7\t11\t13\n\t17\t19\t23\t29\t31\t37\n"},
        TextRow{"WholeTableEndsWith97Alone",
                0,
                24,
                "\t2\t3\t5\t7\t11\t13\n\t17\t19\t23\t29\t31\t37\n\t41\t43\t47\t53\t59\t61\n"
                "\t67\t71\t73\t79\t83\t89\n\t97"},
        TextRow{"LinesCountFromTheStretchStart", 20, 24, "\t73\t79\t83\t89\t97"},
        TextRow{"OutsideTheTableIsEmpty", 20, 25, ""}),
    RowName());

struct ReadRow {
    const char* name;
    const char* text;
    qint64 value;
};

class ReadTable : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadTable, ReadsTheLeadingNumberRounded)
{
    EXPECT_EQ(ListeNbres1ers::ReadFieldNumber(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// Figures must come first: "12abc" gives 12, but "Nb Max = 999" gives 0, which ChooseStretch takes
// as an open end. 12.5 rounds up to 13. A number too large stops at the largest qint64 instead of
// wrapping, and -7 stays negative here, since ChooseStretch deals with the sign.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    ReadTable,
    ::testing::Values(ReadRow{"Plain", "2000", 2000},
                      ReadRow{"Grouped", "1 234 567", 1'234'567},
                      ReadRow{"Empty", "", 0},
                      ReadRow{"NotANumber", "Nb Max = 999", 0},
                      ReadRow{"LeadingPrefix", "12abc", 12},
                      ReadRow{"RoundedUp", "12.5", 13},
                      ReadRow{"RoundedDown", "12.4", 12},
                      ReadRow{"Negative", "-7", -7},
                      ReadRow{"LargestLimit", "999 999 999 999", 999'999'999'999},
                      ReadRow{"Saturates", "99999999999999999999999", std::numeric_limits<qint64>::max()}),
    RowName());

} // namespace
