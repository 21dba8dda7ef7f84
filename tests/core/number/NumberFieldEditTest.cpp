// SPDX-License-Identifier: GPL-3.0-or-later
#include "number/core/NumberFieldEdit.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

using NumberFieldEdit::Verdict;

// Checks how a number field treats what the user types, pastes or deletes. NormaliseInsert cleans
// inserted text for a locale, and JudgeUserEdit compares the field before and after a change and
// gives a verdict with the text and caret to keep. The PasteNormalised rows test the cleaning
// alone; the UserEdit rows show its effect on a whole edit. Rows point to the two locales defined
// here, which differ in their decimal mark: a comma in French, a point in C.
const QLocale French(QLocale::French, QLocale::France);
const QLocale C = QLocale::c();

struct NormaliseRow {
    const char* name;
    const QLocale* locale;
    const char* inserted;
    const char* taken;
};

class PasteNormalised : public ::testing::TestWithParam<NormaliseRow> {};

TEST_P(PasteNormalised, GivesTheTextTheFieldTakes)
{
    const NormaliseRow& row = GetParam();
    EXPECT_EQ(NumberFieldEdit::NormaliseInsert(QString::fromUtf8(row.inserted), *row.locale),
              QString::fromUtf8(row.taken));
}

// Space and line breaks at the ends go, and so do grouping spaces inside, including the no-break
// kinds. A point or comma becomes the locale's decimal mark. What cannot be a number is left
// visible for the later judgement: "1,234.56" keeps two marks, and an inner line break stays, so
// that neither turns silently into another number.
INSTANTIATE_TEST_SUITE_P(
    Inserted,
    PasteNormalised,
    ::testing::Values(NormaliseRow{"TrailingSpace", &French, "123 ", "123"},
                      NormaliseRow{"LeadingSpace", &French, " 123", "123"},
                      NormaliseRow{"TrailingLineBreak", &French, "123\n", "123"},
                      NormaliseRow{"SurroundingCrLfAndTabs", &French, "\t\r\n123\r\n", "123"},
                      NormaliseRow{"GroupSpace", &French, "12 345", "12345"},
                      NormaliseRow{"GroupNoBreakSpace", &French, "12\u00a0345", "12345"},
                      NormaliseRow{"GroupNarrowNoBreakSpace", &French, "12\u202f345,5", "12345,5"},
                      NormaliseRow{"PointIsTheFrenchSeparator", &French, "12.5", "12,5"},
                      NormaliseRow{"PointStaysInC", &C, "12.5", "12.5"},
                      NormaliseRow{"CommaIsTheCSeparator", &C, "1,5", "1.5"},
                      NormaliseRow{"EnglishGroupingKeepsTwoSeparators", &C, "1,234.56", "1.234.56"},
                      NormaliseRow{"InnerLineBreakStays", &French, "12\n3", "12\n3"},
                      NormaliseRow{"OnlySpaces", &French, " \u00a0 ", ""}),
    RowName());

// Describes one change as the field sees it: the text before, the raw text after, and where the
// caret then stands.
struct EditRow {
    const char* name;
    const QLocale* locale;
    const char* before;
    const char* after;
    // Caret position in the raw text after the change, before any cleaning.
    qsizetype cursor;
    Verdict verdict;
    const char* text;      // the field's text when the change is kept
    qsizetype cursorAfter; // the caret when the change is kept
};

class UserEdit : public ::testing::TestWithParam<EditRow> {};

// Runs the judgement on the raw change, with the locale that decides which decimal mark is kept.
TEST_P(UserEdit, IsJudged)
{
    const EditRow& row = GetParam();
    const NumberFieldEdit::Judged judged = NumberFieldEdit::JudgeUserEdit(
        QString::fromUtf8(row.before), QString::fromUtf8(row.after), row.cursor, *row.locale);
    EXPECT_EQ(judged.verdict, row.verdict);
    // A refused change has no text or caret to keep, so the empty text and 0 in those rows are not
    // compared.
    if (row.verdict != Verdict::Refused) {
        EXPECT_EQ(judged.text, QString::fromUtf8(row.text));
        EXPECT_EQ(judged.cursor, row.cursorAfter);
    }
}

// The caret moves back by the characters that cleaning removed before it. In
// PasteGroupedAfterFigure, "12 345" goes in after the 7 and loses one space, so 7 becomes 6. In
// PasteInTheMiddle, " 2 " shrinks to "2" and the caret goes from 4 to 2. Shortened is the verdict
// when characters are only removed from a message and the rest is not a plain entry: "999 999 999
// 999" keeps its spaces, since nothing was inserted to clean.
INSTANTIATE_TEST_SUITE_P(
    Kept,
    UserEdit,
    ::testing::Values(
        EditRow{"TypedFigure", &French, "12", "123", 3, Verdict::Fits, "123", 3},
        EditRow{"TypedPointFrench", &French, "12", "12.", 3, Verdict::Fits, "12,", 3},
        EditRow{"TypedPointC", &C, "12", "12.", 3, Verdict::Fits, "12.", 3},
        EditRow{"TypedCommaC", &C, "12", "12,", 3, Verdict::Fits, "12.", 3},
        EditRow{"PasteCommaDecimalsC", &C, "", "1234,56", 7, Verdict::Fits, "1234.56", 7},
        EditRow{"FigureDeleted", &French, "123", "13", 1, Verdict::Fits, "13", 1},
        EditRow{"PasteWithTrailingSpace", &French, "", "123 ", 4, Verdict::Fits, "123", 3},
        EditRow{"PasteWithLineBreak", &French, "", "123\n", 4, Verdict::Fits, "123", 3},
        EditRow{"PasteGroupedAfterFigure", &French, "7", "712 345", 7, Verdict::Fits, "712345", 6},
        EditRow{"PasteInTheMiddle", &French, "19", "1 2 9", 4, Verdict::Fits, "129", 2},
        EditRow{"PasteOverSelection", &French, "1234", "1 9 4", 4, Verdict::Fits, "194", 2},
        EditRow{"PasteFrenchDecimalPoint", &French, "", "12.5", 4, Verdict::Fits, "12,5", 4},
        EditRow{"ErrorTextReplacedByFigure", &French, "#Erreur Nbre !", "5", 1, Verdict::Fits, "5", 1},
        EditRow{"ErrorTextShortened",
                &French,
                "#Erreur Nbre !",
                "#Erreur Nbre ",
                13,
                Verdict::Shortened,
                "#Erreur Nbre ",
                13},
        EditRow{"TooLargeMessageCutToItsNumber",
                &French,
                "Plus grand nombre possible = 999 999 999 999",
                "999 999 999 999",
                0,
                Verdict::Shortened,
                "999 999 999 999",
                0}),
    RowName());

// A number may have twelve figures before the decimal mark, one mark and two decimals; a
// thirteenth figure or third decimal is refused. An insertion that cleans down to nothing is
// refused too. Being shorter is not enough for a message: "#1 Nbre !" lost letters but gained a 1.
// Nor does deleting excuse a number: removing the comma from 123456789012,34 would join fourteen
// figures.
INSTANTIATE_TEST_SUITE_P(
    Refused,
    UserEdit,
    ::testing::Values(
        EditRow{"TypedSpace", &French, "12", "12 ", 3, Verdict::Refused, "", 0},
        EditRow{"TypedLetter", &French, "12", "12a", 3, Verdict::Refused, "", 0},
        EditRow{"TypedSign", &French, "", "-", 1, Verdict::Refused, "", 0},
        EditRow{"ThirteenthFigure", &French, "123456789012", "1234567890123", 13, Verdict::Refused, "", 0},
        EditRow{"ThirdDecimal", &French, "1,23", "1,234", 5, Verdict::Refused, "", 0},
        EditRow{"SecondSeparator", &French, "1,5", "1,5,", 4, Verdict::Refused, "", 0},
        EditRow{"PasteEnglishGroupedC", &C, "", "1,234.56", 8, Verdict::Refused, "", 0},
        EditRow{"ThirdDecimalAfterCommaC", &C, "1.23", "1.234", 5, Verdict::Refused, "", 0},
        EditRow{"PasteOfText", &French, "7", "7#Erreur Nbre !", 15, Verdict::Refused, "", 0},
        EditRow{"PasteWithInnerLineBreak", &French, "", "12\n3", 4, Verdict::Refused, "", 0},
        EditRow{"PasteOfSpacesOnly", &French, "12", "12  ", 4, Verdict::Refused, "", 0},
        EditRow{"LettersAfterErrorText",
                &French,
                "#Erreur Nbre !",
                "#Erreur Nbre !abc",
                17,
                Verdict::Refused,
                "",
                0},
        EditRow{"FigureAfterTooLargeMessage",
                &French,
                "Plus grand nombre possible = 999 999 999 999",
                "Plus grand nombre possible = 999 999 999 9995",
                45,
                Verdict::Refused,
                "",
                0},
        EditRow{"FigureIntoShortenedErrorText",
                &French,
                "#Erreur Nbr",
                "#Erreur Nbr5",
                12,
                Verdict::Refused,
                "",
                0},
        EditRow{"ErrorTextWordReplaced", &French, "#Erreur Nbre !", "#1 Nbre !", 2, Verdict::Refused, "", 0},
        EditRow{"SeparatorDeletedLeavesFourteenFigures",
                &French,
                "123456789012,34",
                "12345678901234",
                12,
                Verdict::Refused,
                "",
                0}),
    RowName());

} // namespace
