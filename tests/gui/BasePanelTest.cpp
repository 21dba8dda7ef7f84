// SPDX-License-Identifier: GPL-3.0-or-later
// The base panel driven through the real main window, both ways.
#include "WinMainHarness.h"

#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgressWheel.h"
#include "messages/core/Localisation.h"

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
        h->type(w->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(w->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        w->CheckBoxFormatAuto->click();
        QCOMPARE(w->EditFieldBaseDest->text(), QStringLiteral("11111111"));
    }

    void lettersFirstAlphabetBothWays()
    {
        open(French);
        w->RadioButton09AZ[1]->click();
        h->type(w->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("PP"));
        h->clearField(w->EditFieldNbre);
        QTRY_COMPARE(w->EditFieldBaseOrg->text(), QString());
        h->type(w->EditFieldBaseOrg, QStringLiteral("pp"));
        QTRY_COMPARE(w->EditFieldNbre->text(), QStringLiteral("255"));
        QTRY_COMPARE(words(), QStringLiteral("deux cent cinquante-cinq euros zéro centime"));
        QCOMPARE(w->EditFieldBaseDest->text(), QStringLiteral("BBBB BBBB"));
    }

    void originFieldSourceFollowsABaseChange()
    {
        open(French);
        h->type(w->EditFieldBaseOrg, QStringLiteral("11"));
        QTRY_COMPARE(w->EditFieldNbre->text(), QStringLiteral("17"));
        w->PopupMenuBaseOrg->setCurrentIndex(0); // base 2: the digits are read again
        QCOMPARE(w->EditFieldNbre->text(), QStringLiteral("3"));
        h->type(w->EditFieldBaseOrg, QStringLiteral("2"));
        QTRY_COMPARE(w->EditFieldNbre->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(w->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void tooLargeInTheOriginBase_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("message");
        QTest::newRow("grouped") << true << "Plus grand nombre possible = 999 999 999 999";
        QTest::newRow("plain") << false << "Plus grand nombre possible = 999999999999";
    }
    void tooLargeInTheOriginBase()
    {
        open(French);
        QFETCH(bool, grouped);
        QFETCH(QString, message);
        w->CheckBoxFormatAuto->setChecked(grouped);
        h->type(w->EditFieldBaseOrg, QStringLiteral("10000000000")); // 16^10
        QTRY_COMPARE(w->EditFieldNbre->text(), message);
        QCOMPARE(w->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(decomposition(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
        QVERIFY(h->fixture->beeps() >= 1);
    }

    void emptyingTheOriginFieldEmptiesTheNumber()
    {
        open(French);
        h->type(w->EditFieldBaseOrg, QStringLiteral("FF"));
        QTRY_COMPARE(w->EditFieldNbre->text(), QStringLiteral("255"));
        h->clearField(w->EditFieldBaseOrg);
        QTRY_COMPARE(w->EditFieldNbre->text(), QString());
        QCOMPARE(w->EditFieldBaseDest->text(), QString());
    }

    void originFieldFocusUngroupsWithoutDispatch()
    {
        open(French);
        h->type(w->EditFieldNbre, QStringLiteral("1234567"));
        QTRY_COMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QTRY_VERIFY(!w->TimerTempo->isActive());
        w->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("12D687"));
        QCOMPARE(w->EditFieldBaseOrg->cursorPosition(), 6);
        QVERIFY(!w->TimerTempo->isActive());
        h->leave();
        QCOMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QVERIFY(!w->TimerTempo->isActive());
    }

    void errorTextInTheOriginFieldSurvivesFocus()
    {
        open(French);
        h->type(w->EditFieldNbre, QStringLiteral("12,5"));
        QTRY_COMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        w->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        QCOMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        h->leave();
        QCOMPARE(w->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
    }
};

QTEST_MAIN(BasePanelTest)
#include "BasePanelTest.moc"
