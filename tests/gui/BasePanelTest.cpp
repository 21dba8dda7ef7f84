// SPDX-License-Identifier: GPL-3.0-or-later
// The base panel driven through the real main window, both ways.
#include "WinMainHarness.h"

#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

class BasePanelTest : public WinMainTestCase {
    Q_OBJECT

  private slots:
    void cleanup() { close(); }
    void formatAutoOffShowsBasesPlain()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        ui->CheckBoxFormatAuto->click();
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("11111111"));
    }

    void lettersFirstAlphabetBothWays()
    {
        open(French);
        ui->RadioButton09AZ[1]->click();
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("PP"));
        h->clearField(ui->EditFieldNbre);
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QString());
        h->type(ui->EditFieldBaseOrg, QStringLiteral("pp"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("255"));
        QTRY_COMPARE(words(), QStringLiteral("deux cent cinquante-cinq euros zéro centime"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("BBBB BBBB"));
    }

    void originFieldSourceFollowsABaseChange()
    {
        open(French);
        h->type(ui->EditFieldBaseOrg, QStringLiteral("11"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("17"));
        ui->PopupMenuBaseOrg->setCurrentIndex(0); // base 2: the digits are read again
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("3"));
        h->type(ui->EditFieldBaseOrg, QStringLiteral("2"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void tooLargeInTheOriginBase_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("grouped") << true << "Plus grand nombre possible = 999 999 999 999";
        QTest::newRow("plain") << false << "Plus grand nombre possible = 999999999999";
        // clang-format on
    }
    void tooLargeInTheOriginBase()
    {
        open(French);
        QFETCH(bool, grouped);
        QFETCH(QString, message);
        ui->CheckBoxFormatAuto->setChecked(grouped);
        h->type(ui->EditFieldBaseOrg, QStringLiteral("10000000000")); // 16^10
        QTRY_COMPARE(ui->EditFieldNbre->text(), message);
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(decomposition(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void tooLargeInTheNumberField()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("999999999999,5"));
        QTRY_COMPARE(decomposition(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(h->fixture->beeps(), 1);
    }

    // A destination result that differs from the conversion from decimal (forced: its leading
    // digit once more) is still shown, and warned about unless it is the last one reported.
    void reconversionDiscrepancyWarnsOncePerDiscrepancy_data()
    {
        QTest::addColumn<bool>("fromOriginField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("number-field")
            << false << "255" << "B BBBB BBBB"
            << "Il y a une erreur de transcription de base !\rRésultat en base 2 \rdepuis base 10 = "
               "BBBBBBBB \rdepuis base 16 = BBBBBBBBB ";
        // clang-format on
        // FF read again with letters first is 85.
        // clang-format off
        QTest::newRow("origin-field")
            << true << "FF" << "BABA BABB"
            << "Il y a une erreur de transcription de base !\rRésultat en base 2 \rdepuis base 10 = "
               "BABABAB \rdepuis base 16 = BABABABB ";
        // clang-format on
    }
    void reconversionDiscrepancyWarnsOncePerDiscrepancy()
    {
        open(French);
        QFETCH(bool, fromOriginField);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        h->type(fromOriginField ? ui->EditFieldBaseOrg : ui->EditFieldNbre, typed);
        QTRY_COMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        QTRY_VERIFY(!ui->TimerTempo->isActive());
        BasePanel::AlterBaseResult.Set([](QString& digits) { digits += digits.front(); });
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        ui->RadioButton09AZ[1]->click();
        QCOMPARE(ui->EditFieldBaseDest->text(), shown);
        QCOMPARE(h->fixture->dialogs().size(), 1);
        const ShownDialog& first = h->fixture->dialogs()[0];
        QCOMPARE(first.message, message);
        QCOMPARE(first.explanation, QStringLiteral("Merci de contacter l'auteur du logiciel"));
        QCOMPARE(first.buttons(), QStringList{QStringLiteral("Ok")});
        QCOMPARE(first.icon, Fncts::IconCaution);
        QVERIFY(!first.hadParent);
        QCOMPARE(h->fixture->beeps(), 1);

        w->ConvNbreBaseD(); // the same one again: shown, not reported
        QCOMPARE(ui->EditFieldBaseDest->text(), shown);
        QCOMPARE(h->fixture->dialogs().size(), 1);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        ui->RadioButton09AZ[0]->click(); // another one: 111111111 against 11111111
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1 1111 1111"));
        QCOMPARE(h->fixture->dialogs().size(), 2);
        w->ConvNbreBaseD();
        QCOMPARE(h->fixture->dialogs().size(), 2);
        QCOMPARE(h->fixture->beeps(), 2);
    }

    void emptyingTheOriginFieldEmptiesTheNumber()
    {
        open(French);
        h->type(ui->EditFieldBaseOrg, QStringLiteral("FF"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("255"));
        h->clearField(ui->EditFieldBaseOrg);
        QTRY_COMPARE(ui->EditFieldNbre->text(), QString());
        QCOMPARE(ui->EditFieldBaseDest->text(), QString());
    }

    void originFieldFocusUngroupsWithoutDispatch()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QTRY_VERIFY(!ui->TimerTempo->isActive());
        ui->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12D687"));
        QCOMPARE(ui->EditFieldBaseOrg->cursorPosition(), 6);
        QVERIFY(!ui->TimerTempo->isActive());
        h->leave();
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QVERIFY(!ui->TimerTempo->isActive());
    }

    void errorTextInTheOriginFieldSurvivesFocus()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("12,5"));
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        ui->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        h->leave();
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
    }
};

QTEST_MAIN(BasePanelTest)
#include "BasePanelTest.moc"
