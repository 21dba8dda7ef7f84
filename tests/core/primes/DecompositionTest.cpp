// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/Decomposition.h"
#include "primes/core/NbresPremCalc.h"

#include "messages/core/Localisation.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the way from a typed number to the product of primes shown for it. DecompNumberOf sorts a
// reading into a number to factor, an empty field or an invalid one; DecompPremCalc finds the
// factors by trial division with the primes of a PrimeTable; DecompPremText writes them, and
// reports a job that was stopped or a product that differs from the number. The table outlives a
// call and can serve the next one, so a stop must leave it usable. Stops reach the calculation
// through CalcStop, which carries a shared flag and an optional deadline.
struct FactorRow {
    const char* name;
    quint64 n;
    std::vector<quint64> factors;
    const char* grouped;
    const char* plain;
};

class DecompFactorTable : public ::testing::TestWithParam<FactorRow> {};

TEST_P(DecompFactorTable, FromTheDefaultTable)
{
    const FactorRow& row = GetParam();
    std::atomic<bool> stopFlag{false};
    // A new table for each row, so that the bound on last() below measures the work done for this
    // number alone.
    PrimeTable table;
    const auto factors = DecompPremCalc(table, row.n, CalcStop{stopFlag});
    EXPECT_EQ(factors, row.factors);
    // The third argument groups the figures by threes, 9901 becoming "9 901"; the last one says
    // whether the job was stopped.
    EXPECT_EQ(DecompPremText(factors, row.n, true, false).text, QString::fromUtf8(row.grouped));
    EXPECT_EQ(DecompPremText(factors, row.n, false, false).text, QString::fromUtf8(row.plain));
    // Trial division needs primes up to the cofactor's square root only.
    EXPECT_LE(table.last(), 1'000'003u);
}

// Factors come in rising order with repeats, so 360 gives 2, 2, 2, 3, 3, 5. The number 1 gives {1}
// and not an empty list, which DecompPremText takes for a job not done. The rows stay below 10^12,
// whose square root is a million, so the table may go past it by one prime at most: 1 000 003, the
// first prime above a million.
INSTANTIATE_TEST_SUITE_P(
    Numbers,
    DecompFactorTable,
    ::testing::Values(
        FactorRow{"One", 1, {1}, "1", "1"},
        FactorRow{"Two", 2, {2}, "2", "2"},
        FactorRow{"Twelve", 12, {2, 2, 3}, "2 x 2 x 3", "2 x 2 x 3"},
        FactorRow{
            "ThreeHundredSixty", 360, {2, 2, 2, 3, 3, 5}, "2 x 2 x 2 x 3 x 3 x 5", "2 x 2 x 2 x 3 x 3 x 5"},
        FactorRow{"Million",
                  1'000'000,
                  {2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5},
                  "2 x 2 x 2 x 2 x 2 x 2 x 5 x 5 x 5 x 5 x 5 x 5",
                  "2 x 2 x 2 x 2 x 2 x 2 x 5 x 5 x 5 x 5 x 5 x 5"},
        FactorRow{"NbreMax",
                  999'999'999'999,
                  {3, 3, 3, 7, 11, 13, 37, 101, 9901},
                  "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9 901",
                  "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9901"},
        FactorRow{"PrimeInTable", 97, {97}, "97", "97"},
        FactorRow{"SquareOfPrime", 49, {7, 7}, "7 x 7", "7 x 7"},
        FactorRow{"PrimeJustAboveMillion", 1'000'003, {1'000'003}, "1 000 003", "1000003"},
        FactorRow{
            "LargestTwelveDigitPrime", 999'999'999'989, {999'999'999'989}, "999 999 999 989", "999999999989"},
        FactorRow{"SquareOfLargestSixDigitPrime",
                  999'983ULL * 999'983ULL,
                  {999'983, 999'983},
                  "999 983 x 999 983",
                  "999983 x 999983"},
        FactorRow{"TwoLargestSixDigitPrimes",
                  999'979ULL * 999'983ULL,
                  {999'979, 999'983},
                  "999 979 x 999 983",
                  "999979 x 999983"},
        FactorRow{"RepeatedFactor",
                  1024,
                  std::vector<quint64>(10, 2),
                  "2 x 2 x 2 x 2 x 2 x 2 x 2 x 2 x 2 x 2",
                  "2 x 2 x 2 x 2 x 2 x 2 x 2 x 2 x 2 x 2"}),
    RowName());

TEST(DecompPremCalc, ZeroGivesZero)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    // Zero gives the same {0} as a stopped job, so the result cannot tell them apart.
    // DecompNumberOf turns zero away beforehand as Invalid.
    EXPECT_EQ(DecompPremCalc(table, 0, CalcStop{stopFlag}), std::vector<quint64>{0});
}

TEST(DecompPremCalc, StopAndDeadlineGiveZeroAndKeepTheTableSound)
{
    // The flag is set before the call, so the calculation has to notice it before it adds any
    // prime.
    std::atomic<bool> stopFlag{true};
    PrimeTable table;
    EXPECT_EQ(DecompPremCalc(table, 999'999'999'989, CalcStop{stopFlag}), std::vector<quint64>{0});
    // Still the four primes that a new table starts with.
    EXPECT_EQ(table.size(), 4u);

    // A second flag, clear at first, shows the deadline working by itself.
    std::atomic<bool> clear{false};
    CalcStop timed{clear};
    timed.timed = true;
    // A deadline of 0 with a clock that stands at 1 means that time has already run out, so the
    // test needs no real waiting.
    timed.TicksFinCalc = 0;
    timed.now = [] { return qint64{1}; };
    // 12 needs only the primes 2 and 3, which the table already holds, and yet the passed deadline
    // wins over a result that is within reach.
    EXPECT_EQ(DecompPremCalc(table, 12, timed), std::vector<quint64>{0});
    // The deadline raises the caller's own flag, so whoever watches that flag sees the stop too.
    EXPECT_TRUE(clear.load());
}

TEST(DecompPremCalc, TableAlreadyBeyondTheNumber)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    // Fills the table well past what the two numbers below need: the square root of 600 851 475
    // 143 is about 775 000.
    NbresPremCalc(table, 2'000'000, CalcStop{stopFlag});
    const quint64 sizeBefore = table.size();
    // This prime lies inside the table, so a search that only compares the table's end with the
    // number must still give the number itself.
    EXPECT_EQ(DecompPremCalc(table, 1'999'993, CalcStop{stopFlag}), std::vector<quint64>{1'999'993});
    EXPECT_EQ(DecompPremCalc(table, 600'851'475'143, CalcStop{stopFlag}),
              (std::vector<quint64>{71, 839, 1471, 6857}));
    // Neither call had to look for new primes, so the table must not have grown.
    EXPECT_EQ(table.size(), sizeBefore);
}

struct DecompTextRow {
    const char* name;
    std::vector<quint64> factors;
    quint64 n;
    // What the caller passes in, not the expected result: shown.stopped is also true for the
    // factors {0} with this field false.
    bool stopped;
    // Null means that the job counts as stopped, and the test then expects the message from
    // Localisation in place of a product.
    const char* text;
    bool mismatch;
    const char* summary;
};

class DecompTextTable : public ::testing::TestWithParam<DecompTextRow> {};

TEST_P(DecompTextTable, Shows)
{
    const DecompTextRow& row = GetParam();
    const DecompText shown = DecompPremText(row.factors, row.n, true, row.stopped);
    const QString expected = row.text ? QString::fromUtf8(row.text) : Localisation::Txt_PourLesGdsNbres();
    EXPECT_EQ(shown.text, expected);
    // Three cases lead to a stop here: the flag, the factors {0} and an empty list. The flag wins
    // even over complete factors, as in FlagAfterJob.
    EXPECT_EQ(shown.stopped, row.text == nullptr);
    EXPECT_EQ(shown.mismatch, row.mismatch);
    EXPECT_EQ(shown.summary, QString::fromUtf8(row.summary));
}

// The summary is filled only when the product and the number differ. In ProductWraps both factors
// are 2^32; their product 2^64 wraps to 0 in a quint64, hence "0 ≠ 5". The factors are shown all
// the same.
INSTANTIATE_TEST_SUITE_P(
    Texts,
    DecompTextTable,
    ::testing::Values(DecompTextRow{"Completed", {2, 3}, 6, false, "2 x 3", false, ""},
                      DecompTextRow{"ZeroMeansNotDone", {0}, 6, false, nullptr, false, ""},
                      DecompTextRow{"FlagAfterJob", {2, 3}, 6, true, nullptr, false, ""},
                      DecompTextRow{"EmptyFactors", {}, 6, false, nullptr, false, ""},
                      DecompTextRow{
                          "ProductDiffers", {2, 3}, 1'234'567, false, "2 x 3", true, "6 ≠ 1 234 567"},
                      DecompTextRow{"ProductWraps",
                                    {4'294'967'296, 4'294'967'296},
                                    5,
                                    false,
                                    "4 294 967 296 x 4 294 967 296",
                                    true,
                                    "0 ≠ 5"}),
    RowName());

struct DecompReadRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    DecompNumber::Kind kind;
    // Stays 0 for Empty and Invalid, so kind has to be read first.
    quint64 value;
};

class DecompReadTable : public ::testing::TestWithParam<DecompReadRow> {};

TEST_P(DecompReadTable, Reads)
{
    const DecompReadRow& row = GetParam();
    // No limit is passed, so the default applies: 999 999 999 999 is accepted and 1 000 000 000
    // 000 is Invalid.
    const DecompNumber number = DecompNumberOf(
        NumberReading::Read(QString::fromUtf8(row.text), QLocale(row.language, QLocale::AnyTerritory)));
    EXPECT_EQ(number.kind, row.kind);
    EXPECT_EQ(number.value, row.value);
}

// What counts is a whole value, not the way it is written: "12,00" in French has decimals but
// gives 12.
INSTANTIATE_TEST_SUITE_P(
    Inputs,
    DecompReadTable,
    ::testing::Values(DecompReadRow{"Plain", QLocale::C, "360", DecompNumber::Number, 360},
                      DecompReadRow{"Grouped", QLocale::C, "1 000 003", DecompNumber::Number, 1'000'003},
                      DecompReadRow{"WholeWithDecimals", QLocale::French, "12,00", DecompNumber::Number, 12},
                      DecompReadRow{
                          "Largest", QLocale::C, "999999999999", DecompNumber::Number, 999'999'999'999},
                      DecompReadRow{"Empty", QLocale::C, "", DecompNumber::Empty, 0},
                      DecompReadRow{"OnlySpaces", QLocale::C, "   ", DecompNumber::Empty, 0}),
    RowName());

// The same test runs again under another prefix, which keeps these names apart from the Inputs
// rows. Zero, negative and fractional numbers read well as numbers but are Invalid here, since
// they cannot be written as a product of primes.
INSTANTIATE_TEST_SUITE_P(
    Errors,
    DecompReadTable,
    ::testing::Values(DecompReadRow{"NotANumber", QLocale::C, "abc", DecompNumber::Invalid, 0},
                      DecompReadRow{"Zero", QLocale::C, "0", DecompNumber::Invalid, 0},
                      DecompReadRow{"Negative", QLocale::C, "-5", DecompNumber::Invalid, 0},
                      DecompReadRow{"Fractional", QLocale::C, "1.5", DecompNumber::Invalid, 0},
                      DecompReadRow{"FrenchFractional", QLocale::French, "12,5", DecompNumber::Invalid, 0},
                      DecompReadRow{"AboveNbreMax", QLocale::C, "1000000000000", DecompNumber::Invalid, 0},
                      DecompReadRow{"WrongSeparator", QLocale::French, "1.000", DecompNumber::Invalid, 0}),
    RowName());

// The command-line tool reads any 64-bit number: figures alone exactly, other forms up to 2^53.
struct WideReadRow {
    const char* name;
    const char* text;
    DecompNumber::Kind kind;
    quint64 value;
};

class DecompReadWide : public ::testing::TestWithParam<WideReadRow> {};

TEST_P(DecompReadWide, ReadsUpTo64Bits)
{
    const WideReadRow& row = GetParam();
    // The second argument raises the limit from twelve nines to the largest quint64.
    const DecompNumber number = DecompNumberOf(NumberReading::Read(QString::fromUtf8(row.text), QLocale::c()),
                                               std::numeric_limits<quint64>::max());
    EXPECT_EQ(number.kind, row.kind);
    EXPECT_EQ(number.value, row.value);
}

// Above 2^53 a double no longer holds every whole number, so a form that is not figures alone
// could stand for a neighbour. 9007199254740992.00 is 2^53 itself and is the last to pass; 1e19 is
// refused although it would fit in 64 bits. Figures alone do not go through the double, so 2^64 -
// 1 is exact and 2^64 is Invalid.
INSTANTIATE_TEST_SUITE_P(
    Inputs,
    DecompReadWide,
    ::testing::Values(
        WideReadRow{"Largest", "18446744073709551615", DecompNumber::Number, 18'446'744'073'709'551'615u},
        WideReadRow{
            "Grouped", "18 446 744 073 709 551 557", DecompNumber::Number, 18'446'744'073'709'551'557u},
        WideReadRow{"LeadingZeros", "000000000000000000000012", DecompNumber::Number, 12},
        WideReadRow{"ExponentBelow2To53", "1e15", DecompNumber::Number, 1'000'000'000'000'000u},
        WideReadRow{"WholeWithDecimals", "9007199254740992.00", DecompNumber::Number, 9'007'199'254'740'992u},
        WideReadRow{"Above64Bits", "18446744073709551616", DecompNumber::Invalid, 0},
        WideReadRow{"ExponentAbove2To53", "1e19", DecompNumber::Invalid, 0},
        WideReadRow{"Zero", "0000", DecompNumber::Invalid, 0}),
    RowName());

} // namespace
