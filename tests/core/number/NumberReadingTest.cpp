// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberReading.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks what a text gives when read as a number for a locale: its value, its error, whether it
// was written with figures alone, and its exact 64-bit integer if it has one. Two tables drive
// NumberReading::Read, one with texts that give a value and one with texts that give an error. The
// last tests cover a run of figures too long for a double, and readings made without text through
// Whole and Failed. The constant marks rows whose text holds more than figures and so has no exact
// integer.
constexpr std::optional<quint64> NotFigures = std::nullopt;

struct ValueRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    double value;
    // Spaces between figures and leading zeros still count as figures only. A sign, a decimal
    // separator or an exponent does not, even when the value is whole: "12.00" gives 12 with false
    // here.
    bool figuresOnly;
    // Set when the text is figures only and fits in 64 bits. 18446744073709551615 has it; one more
    // has none, although figuresOnly stays true.
    std::optional<quint64> exact;
};

class NumberReadingValues : public ::testing::TestWithParam<ValueRow> {};

TEST_P(NumberReadingValues, GivesTheValue)
{
    const ValueRow& row = GetParam();
    const NumberReading number =
        NumberReading::Read(QString::fromUtf8(row.text), QLocale(row.language, QLocale::AnyTerritory));
    // Stops the row here when there is no value, so the checks below do not add failures about an
    // empty reading.
    ASSERT_TRUE(number.HasValue());
    EXPECT_EQ(number.Error(), std::nullopt);
    // A double cannot tell 2^64 - 1 from 2^64, so this check passes for either; Exact() below is
    // what separates the two rows.
    EXPECT_DOUBLE_EQ(number.Value(), row.value);
    EXPECT_EQ(number.FiguresOnly(), row.figuresOnly);
    EXPECT_EQ(number.Exact(), row.exact);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Read,
    NumberReadingValues,
    ::testing::Values(
        ValueRow{"Figures", QLocale::C, "360", 360, true, 360},
        ValueRow{"Zero", QLocale::C, "0", 0, true, 0},
        ValueRow{"GroupedFigures", QLocale::C, "1 234 567", 1234567, true, 1234567},
        ValueRow{"LeadingZeros", QLocale::C, "000012", 12, true, 12},
        ValueRow{"Largest", QLocale::C, "999999999999", 999999999999.0, true, 999'999'999'999},
        ValueRow{"Largest64Bits", QLocale::C, "18446744073709551615", 18446744073709551615.0, true,
                 18'446'744'073'709'551'615u},
        ValueRow{"Beyond64Bits", QLocale::C, "18446744073709551616", 18446744073709551616.0, true, std::nullopt},
        ValueRow{"Decimals", QLocale::C, "12.5", 12.5, false, NotFigures},
        ValueRow{"WholeWithDecimals", QLocale::C, "12.00", 12, false, NotFigures},
        ValueRow{"FrenchComma", QLocale::French, "1 234,56", 1234.56, false, NotFigures},
        ValueRow{"CommaInC", QLocale::C, "0,05", 0.05, false, NotFigures},
        ValueRow{"Negative", QLocale::C, "-5", -5, false, NotFigures},
        ValueRow{"Plus", QLocale::C, "+5", 5, false, NotFigures},
        ValueRow{"Exponent", QLocale::C, "1e3", 1000, false, NotFigures},
        ValueRow{"UnderflowIsZero", QLocale::C, "1e-400", 0, false, NotFigures}),
    RowName());
// clang-format on

struct ErrorRow {
    const char* name;
    QLocale::Language language;
    const char* text;
    // Empty covers no text and plain spaces alone. A lone tab is NotANumber, because it is not
    // taken for a space.
    NumberError error;
};

class NumberReadingErrors : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(NumberReadingErrors, GivesTheError)
{
    const ErrorRow& row = GetParam();
    const NumberReading number =
        NumberReading::Read(QString::fromUtf8(row.text), QLocale(row.language, QLocale::AnyTerritory));
    EXPECT_FALSE(number.HasValue());
    EXPECT_EQ(number.Error(), row.error);
    // A failed reading still answers with the value 0, the same as the text "0", so callers must
    // look at HasValue() or Error() first.
    EXPECT_EQ(number.Value(), 0);
    EXPECT_FALSE(number.FiguresOnly());
    EXPECT_EQ(number.Exact(), std::nullopt);
}

// The locale decides: "12.5" has a value in C but is an error in French. Size counts too: 1e400 is
// beyond the largest double, about 1.8e308, and is an error, whereas 1e-400 in the table above is
// too small and reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Read,
    NumberReadingErrors,
    ::testing::Values(ErrorRow{"Empty", QLocale::C, "", NumberError::Empty},
                      ErrorRow{"OnlySpaces", QLocale::C, "   ", NumberError::Empty},
                      ErrorRow{"ErrorText", QLocale::C, "#Erreur Nbre !", NumberError::NotANumber},
                      ErrorRow{"SizeMessage",
                               QLocale::C,
                               "Plus grand nombre possible = 999 999 999 999",
                               NumberError::NotANumber},
                      ErrorRow{"Letters", QLocale::C, "12a", NumberError::NotANumber},
                      ErrorRow{"FrenchPointIsNotDecimal", QLocale::French, "12.5", NumberError::NotANumber},
                      ErrorRow{"NoBreakSpace", QLocale::French, "1\u00a0000", NumberError::NotANumber},
                      ErrorRow{"TabIsNotASpace", QLocale::C, "\t", NumberError::NotANumber},
                      ErrorRow{"Overflow", QLocale::C, "1e400", NumberError::NotANumber},
                      ErrorRow{"SignAlone", QLocale::C, "-", NumberError::NotANumber}),
    RowName());

// Figures too many for a double are no number, though each is a figure.
TEST(NumberReadingFigures, FiguresBeyondADoubleAreNoNumber)
{
    // This is 10^400, past the largest double.
    const QString figures = QStringLiteral("1") + QString(400, u'0');
    const NumberReading number = NumberReading::Read(figures, QLocale::c());
    EXPECT_EQ(number.Error(), NumberError::NotANumber);
}

TEST(NumberReadingFigures, WholeIsTheReadingOfItsFigures)
{
    // The number is below 2^53, so a double holds it exactly and the values can be compared with
    // plain equality.
    const NumberReading whole = NumberReading::Whole(999'999'999'999);
    const NumberReading read = NumberReading::Read(u"999999999999", QLocale::c());
    EXPECT_TRUE(whole.HasValue());
    EXPECT_EQ(whole.Value(), read.Value());
    EXPECT_EQ(whole.FiguresOnly(), read.FiguresOnly());
    EXPECT_EQ(whole.Exact(), read.Exact());
}

TEST(NumberReadingFigures, FailedHoldsItsError)
{
    EXPECT_EQ(NumberReading::Failed(NumberError::NotANumber).Error(), NumberError::NotANumber);
    EXPECT_EQ(NumberReading::Failed(NumberError::Empty).Error(), NumberError::Empty);
}

} // namespace
