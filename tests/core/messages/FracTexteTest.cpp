// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "support/RecordedInternalErrors.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {

// Pieces are numbered from 1 and are what stands between the "¿%" marks, so n marks make n + 1
// pieces: "a¿% \rb¿% " gives "a", then " \rb", then " ".
struct PieceRow {
    const char* name;
    const char* templateText;
    qint16 piece;
    const char* expected;
};

class FracTexteTable : public ::testing::TestWithParam<PieceRow> {};

TEST_P(FracTexteTable, GivesThePiece)
{
    // Declared before the call, so that a report made during it is there to be checked; a piece
    // that exists must leave none, even when its text is empty.
    RecordedInternalErrors errors;
    const PieceRow& row = GetParam();
    EXPECT_EQ(Fncts::FracTexte(QString::fromUtf8(row.templateText), row.piece),
              QString::fromUtf8(row.expected));
    EXPECT_TRUE(errors.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pieces,
    FracTexteTable,
    ::testing::Values(
        PieceRow{"FirstOfThree",
                 "Il y a une erreur de décomposition !\rNombre Décomposé = ¿% \rNombre Recomposé = ¿% ",
                 1,
                 "Il y a une erreur de décomposition !\rNombre Décomposé = "},
        PieceRow{"MiddleOfThree", "a¿% \rb¿% ", 2, " \rb"},
        PieceRow{"LastIsOneSpace", "a¿%b¿% ", 3, " "},
        PieceRow{"EmptyLeadingPiece", "¿%x", 1, ""},
        PieceRow{"NoMarkIsOnePiece", "Remplacement impossible !", 1, "Remplacement impossible !"}),
    RowName());

TEST(FracTexte, PieceOutOfRangeReportsAndGivesEmpty)
{
    const QString tmpl = Localisation::Txt_ErrDeDecomp();
    // The template holds two marks, so pieces 1 to 3 exist; 0 and 4 are the nearest numbers
    // outside on either side, and -1 is a negative one.
    for (qint16 piece : {qint16(0), qint16(4), qint16(-1)}) {
        // A fresh recorder on each pass keeps the count at one report per call.
        RecordedInternalErrors errors;
        EXPECT_EQ(Fncts::FracTexte(tmpl, piece), QString());
        // ASSERT stops here when nothing was reported, since first() on an empty list is
        // undefined.
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_EQ(errors.messages.first(),
                  QStringLiteral("Error ! Please contact the authors.\nFracTexte. Partie = ") +
                      QString::number(piece) + QStringLiteral("\n \n") + tmpl);
    }
}

TEST(FracTexte, FillingATemplate)
{
    // The arguments replace the marks from left to right, and the space after each mark stays: "¿%
    // \r" becomes "360 \r".
    EXPECT_EQ(
        Fncts::FillTemplate(Localisation::Txt_ErrDeDecomp(), {QStringLiteral("360"), QStringLiteral("359")}),
        QStringLiteral(
            "Il y a une erreur de décomposition\u00a0!\rNombre Décomposé = 360 \rNombre Recomposé = 359 "));
}

} // namespace
