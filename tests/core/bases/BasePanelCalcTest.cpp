// SPDX-License-Identifier: GPL-3.0-or-later
#include "bases/core/BasePanelCalc.h"

#include "bases/core/ConvNbreBase.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

constexpr const char* Unchanged = nullptr;

// An error as a row writes it: the texts are made by the window that shows them.
QString Rendered(const std::optional<BaseError>& error, const QString& digits)
{
    if (!error)
        return digits;
    switch (*error) {
    case BaseError::Number:
        return QStringLiteral("#Number");
    case BaseError::Base:
        return QStringLiteral("#Base");
    case BaseError::TooLarge:
        return QStringLiteral("#TooLarge");
    case BaseError::NegativeTooLarge:
        return QStringLiteral("#NegativeTooLarge");
    }
    return {};
}

QString Rendered(const BaseDigits& shown)
{
    return Rendered(shown.error, shown.digits);
}

// What the origin field gives the number field: its number's figures, empty, or the error.
QString Rendered(const NumberReading& number, const std::optional<BaseError>& error)
{
    if (error)
        return Rendered(error, {});
    if (number.Error() == NumberError::NotANumber)
        return QStringLiteral("#NotANumberWithoutError");
    return number.HasValue() ? QString::number(*number.Exact()) : QString();
}

struct PanelRow {
    const char* name;
    bool fromNumberField;
    const char* typed; // in the number field, or in the origin field
    qint16 origin;
    qint16 destination;
    bool lettersFirst;
    BasePanelOutput::Kind kind;
    bool beep;
    const char* originShown;
    const char* numberShown;
    const char* result = "";
    const char* check = "";
};

class BasePanelComputes : public ::testing::TestWithParam<PanelRow> {};

TEST_P(BasePanelComputes, ShownDigitsBeepAndChecks)
{
    const PanelRow& row = GetParam();
    BasePanelInput input;
    input.fromNumberField = row.fromNumberField;
    if (row.fromNumberField)
        input.number = NumberReading::Read(QString::fromUtf8(row.typed), QLocale::c());
    else
        input.originText = QString::fromUtf8(row.typed);
    input.origin = row.origin;
    input.destination = row.destination;
    input.alphabet = row.lettersFirst ? AlphabetLettersFirst : AlphabetDigitsFirst;
    const BasePanelOutput out = BasePanelCompute(input, QLocale::c());
    EXPECT_EQ(out.kind, row.kind);
    EXPECT_EQ(out.beep, row.beep);
    EXPECT_EQ(out.originShown.has_value(), row.originShown != Unchanged);
    if (out.originShown && row.originShown != Unchanged) {
        EXPECT_EQ(Rendered(*out.originShown), QString::fromUtf8(row.originShown));
    }
    EXPECT_EQ(out.number.has_value(), row.numberShown != Unchanged);
    if (out.number && row.numberShown != Unchanged) {
        EXPECT_EQ(Rendered(*out.number, out.numberError), QString::fromUtf8(row.numberShown));
    }
    EXPECT_EQ(Rendered(out.result), QString::fromUtf8(row.result));
    EXPECT_EQ(Rendered(out.check), QString::fromUtf8(row.check));
}

constexpr auto Converted = BasePanelOutput::Converted;
constexpr auto Empty = BasePanelOutput::Empty;
constexpr auto NotANumber = BasePanelOutput::NotANumber;
constexpr auto OriginError = BasePanelOutput::OriginError;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Results,
    BasePanelComputes,
    ::testing::Values(
        PanelRow{"FromNumber255", true, "255", 16, 2, false, Converted, false, "FF", Unchanged, "11111111", "11111111"},
        PanelRow{"FromNumberPlain", true, "1234567", 16, 2, false, Converted, false, "12D687", Unchanged,
                 "100101101011010000111", "100101101011010000111"},
        PanelRow{"FromNumberGrouped", true, "1 234 567", 16, 10, false, Converted, false, "12D687", Unchanged,
                 "1234567", "1234567"},
        PanelRow{"FromNumberWholeWithDecimals", true, "255.00", 16, 2, false, Converted, false, "FF", Unchanged,
                 "11111111", "11111111"},
        PanelRow{"FromNumberNegativeWraps", true, "-1", 16, 2, false, Converted, false, "FFFFFFFFFFFFFFFF",
                 Unchanged, "1111111111111111111111111111111111111111111111111111111111111111",
                 "1111111111111111111111111111111111111111111111111111111111111111"},
        PanelRow{"FromNumberLettersFirst", true, "255", 16, 2, true, Converted, false, "PP", Unchanged, "BBBBBBBB",
                 "BBBBBBBB"},
        PanelRow{"FromNumberEmptied", true, "", 16, 2, false, Empty, false, "", Unchanged},
        PanelRow{"FromNumberSpacesOnly", true, "  ", 16, 2, false, Empty, false, "", Unchanged},
        PanelRow{"FromOriginHex", false, "FF", 16, 2, false, Converted, false, Unchanged, "255", "11111111",
                 "11111111"},
        PanelRow{"FromOriginGroupedNumber", false, "12 D6 87", 16, 10, false, Converted, false, Unchanged,
                 "1234567", "1234567", "1234567"},
        PanelRow{"FromOriginLettersFirst", false, "pp", 16, 2, true, Converted, false, Unchanged, "255",
                 "BBBBBBBB", "BBBBBBBB"},
        PanelRow{"FromOriginLargest", false, "E8D4A50FFF", 16, 36, false, Converted, false, Unchanged,
                 "999999999999", "CRE66I9R", "CRE66I9R"},
        PanelRow{"FromOriginEmptied", false, "", 16, 2, false, Empty, false, Unchanged, ""}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    Errors,
    BasePanelComputes,
    ::testing::Values(
        PanelRow{"FromNumberFraction", true, "12.5", 16, 2, false, OriginError, false, "#Number", Unchanged},
        PanelRow{"FromNumberNotANumber", true, "abc", 16, 2, false, NotANumber, false, "#Number", Unchanged},
        PanelRow{"FromNumberTooLarge", true, "999999999999.5", 16, 2, false, NotANumber, true, "#Number",
                 Unchanged},
        PanelRow{"FromNumberOriginBaseUnusable", true, "255", 37, 2, false, OriginError, false, "#Base",
                 Unchanged},
        PanelRow{"FromNumberDestinationBaseUnusable", true, "255", 16, 1, false, Converted, false, "FF",
                 Unchanged, "#Base", "#Base"},
        PanelRow{"FromOriginDigitOutsideBase", false, "2", 2, 2, false, NotANumber, true, Unchanged, "#Number"},
        PanelRow{"FromOriginBaseUnusable", false, "1", 1, 2, false, NotANumber, true, Unchanged, "#Base"},
        PanelRow{"FromOriginTooLarge", false, "10000000000", 16, 2, false, NotANumber, true, Unchanged,
                 "#TooLarge"},
        PanelRow{"FromOriginBeyond64Bits", false, "100000000000000000", 16, 2, false, NotANumber, true,
                 Unchanged, "#TooLarge"}),
    RowName());
// clang-format on

struct CheckRow {
    const char* name;
    const char* result;
    const char* check;
    const char* summary; // nullptr: nothing to report
    const char* message = "";
};

class BaseCheckReports : public ::testing::TestWithParam<CheckRow> {};

TEST_P(BaseCheckReports, OnlyRealDiscrepancies)
{
    const CheckRow& row = GetParam();
    const auto digits = [](const char* text) {
        return text[0] == '#' ? BaseDigits{{}, BaseError::Base} : BaseDigits{QString::fromUtf8(text), {}};
    };
    const std::optional<BaseDiscrepancy> found = BaseCheck(digits(row.result), digits(row.check), 16, 2);
    ASSERT_EQ(found.has_value(), row.summary != nullptr);
    if (found) {
        EXPECT_EQ(found->summary, QString::fromUtf8(row.summary));
        EXPECT_EQ(found->message, QString::fromUtf8(row.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Discrepancies,
    BaseCheckReports,
    ::testing::Values(
        CheckRow{"Agreeing", "11111111", "11111111", nullptr},
        CheckRow{"ErrorResultIsNotADiscrepancy", "#Erreur Base !", "11111111", nullptr},
        CheckRow{"Differing",
                 "BBBBBBBBB",
                 "BBBBBBBB",
                 "BBBBBBBBB ≠ BBBBBBBB",
                 "Il y a une erreur de transcription de base\u00a0!\rRésultat en base 2 \rdepuis base 10 "
                 "= BBBBBBBB \rdepuis base 16 = BBBBBBBBB "}),
    RowName());

} // namespace
