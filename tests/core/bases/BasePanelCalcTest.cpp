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
constexpr const char* ErrNbre = "#Erreur Nbre !";

struct PanelRow {
    const char* name;
    bool fromNumberField;
    const char* typed; // in the number field, or in the origin field
    qint16 origin;
    qint16 destination;
    bool lettersFirst;
    bool grouped;
    BasePanelOutput::Kind kind;
    bool beep;
    const char* originShown;
    const char* numberShown;
    const char* result = "";
    const char* check = "";
};

class BasePanelComputes : public ::testing::TestWithParam<PanelRow> {};

TEST_P(BasePanelComputes, TextsBeepAndChecks)
{
    const PanelRow& row = GetParam();
    BasePanelInput input;
    input.fromNumberField = row.fromNumberField;
    (row.fromNumberField ? input.numberText : input.originText) = QString::fromUtf8(row.typed);
    input.origin = row.origin;
    input.destination = row.destination;
    input.alphabet = row.lettersFirst ? AlphabetLettersFirst : AlphabetDigitsFirst;
    input.grouped = row.grouped;
    const BasePanelOutput out = BasePanelCompute(input, QLocale::c());
    EXPECT_EQ(out.kind, row.kind);
    EXPECT_EQ(out.beep, row.beep);
    EXPECT_EQ(out.originShown.has_value(), row.originShown != Unchanged);
    if (out.originShown && row.originShown != Unchanged) {
        EXPECT_EQ(*out.originShown, QString::fromUtf8(row.originShown));
    }
    EXPECT_EQ(out.numberShown.has_value(), row.numberShown != Unchanged);
    if (out.numberShown && row.numberShown != Unchanged) {
        EXPECT_EQ(*out.numberShown, QString::fromUtf8(row.numberShown));
    }
    EXPECT_EQ(out.result, QString::fromUtf8(row.result));
    EXPECT_EQ(out.check, QString::fromUtf8(row.check));
}

constexpr auto Converted = BasePanelOutput::Converted;
constexpr auto Empty = BasePanelOutput::Empty;
constexpr auto NotANumber = BasePanelOutput::NotANumber;
constexpr auto OriginError = BasePanelOutput::OriginError;

INSTANTIATE_TEST_SUITE_P(
    Results,
    BasePanelComputes,
    ::testing::Values(
        PanelRow{"FromNumber255",
                 true,
                 "255",
                 16,
                 2,
                 false,
                 true,
                 Converted,
                 false,
                 "FF",
                 Unchanged,
                 "11111111",
                 "11111111"},
        PanelRow{"FromNumberOriginGrouped",
                 true,
                 "1234567",
                 16,
                 2,
                 false,
                 true,
                 Converted,
                 false,
                 "12 D6 87",
                 Unchanged,
                 "100101101011010000111",
                 "100101101011010000111"},
        PanelRow{"FromNumberOriginPlain",
                 true,
                 "1 234 567",
                 16,
                 2,
                 false,
                 false,
                 Converted,
                 false,
                 "12D687",
                 Unchanged,
                 "100101101011010000111",
                 "100101101011010000111"},
        PanelRow{"FromNumberLettersFirst",
                 true,
                 "255",
                 16,
                 2,
                 true,
                 true,
                 Converted,
                 false,
                 "PP",
                 Unchanged,
                 "BBBBBBBB",
                 "BBBBBBBB"},
        PanelRow{"FromNumberEmptied", true, "", 16, 2, false, true, Empty, false, "", Unchanged},
        PanelRow{"FromOriginHex",
                 false,
                 "FF",
                 16,
                 2,
                 false,
                 true,
                 Converted,
                 false,
                 Unchanged,
                 "255",
                 "11111111",
                 "11111111"},
        PanelRow{"FromOriginGroupedNumber",
                 false,
                 "12 D6 87",
                 16,
                 10,
                 false,
                 true,
                 Converted,
                 false,
                 Unchanged,
                 "1 234 567",
                 "1234567",
                 "1234567"},
        PanelRow{"FromOriginLettersFirst",
                 false,
                 "pp",
                 16,
                 2,
                 true,
                 true,
                 Converted,
                 false,
                 Unchanged,
                 "255",
                 "BBBBBBBB",
                 "BBBBBBBB"},
        PanelRow{"FromOriginEmptied", false, "", 16, 2, false, true, Empty, false, Unchanged, ""}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    Errors,
    BasePanelComputes,
    ::testing::Values(
        PanelRow{
            "FromNumberFraction", true, "12.5", 16, 2, false, true, OriginError, false, ErrNbre, Unchanged},
        PanelRow{"FromNumberTooLarge",
                 true,
                 "999999999999.5",
                 16,
                 2,
                 false,
                 true,
                 NotANumber,
                 true,
                 ErrNbre,
                 Unchanged},
        PanelRow{"FromOriginDigitOutsideBase",
                 false,
                 "2",
                 2,
                 2,
                 false,
                 true,
                 NotANumber,
                 true,
                 Unchanged,
                 ErrNbre},
        PanelRow{"FromOriginTooLargeGrouped",
                 false,
                 "10000000000",
                 16,
                 2,
                 false,
                 true,
                 NotANumber,
                 true,
                 Unchanged,
                 "Plus grand nombre possible = 999 999 999 999"},
        PanelRow{"FromOriginTooLargePlain",
                 false,
                 "10000000000",
                 16,
                 2,
                 false,
                 false,
                 NotANumber,
                 true,
                 Unchanged,
                 "Plus grand nombre possible = 999999999999"}),
    RowName());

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
    const std::optional<BaseDiscrepancy> found =
        BaseCheck(QString::fromUtf8(row.result), QString::fromUtf8(row.check), 16, 2);
    ASSERT_EQ(found.has_value(), row.summary != nullptr);
    if (found) {
        EXPECT_EQ(found->summary, QString::fromUtf8(row.summary));
        EXPECT_EQ(found->message, QString::fromUtf8(row.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Discrepancies,
    BaseCheckReports,
    ::testing::Values(CheckRow{"Agreeing", "11111111", "11111111", nullptr},
                      CheckRow{"ErrorResultIsNotADiscrepancy", "#Erreur Base !", "11111111", nullptr},
                      CheckRow{
                          "Differing",
                          "BBBBBBBBB",
                          "BBBBBBBB",
                          "BBBBBBBBB ≠ BBBBBBBB",
                          "Il y a une erreur de transcription de base !\rRésultat en base 2 \rdepuis base 10 "
                          "= BBBBBBBB \rdepuis base 16 = BBBBBBBBB "}),
    RowName());

TEST(BaseDestShown, GroupsDigitsButNotErrors)
{
    EXPECT_EQ(BaseDestShown(QStringLiteral("11111111"), 2, true), QStringLiteral("1111 1111"));
    EXPECT_EQ(BaseDestShown(QStringLiteral("11111111"), 2, false), QStringLiteral("11111111"));
    EXPECT_EQ(BaseDestShown(QStringLiteral("#Erreur Base !"), 2, true), QStringLiteral("#Erreur Base !"));
}

} // namespace
