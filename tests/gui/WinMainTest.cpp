// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: its controls, number entry, the dispatch to the
// panels and the Format Auto switch, in French and in the C locale.
#include "WinMainHarness.h"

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

// Drives the real main window with key presses, clicks and focus changes, then reads the controls
// back. Nearly all the tests open a window of their own through the harness; a function with a
// _data twin runs once per row, and rows that carry a locale open through openWithLocaleColumn().
// What the window shows at once is read with plain compares, while results that may come later,
// such as the words and the prime factors, are polled with the QTRY macros. The order matters:
// wait for a first result, then change something, or a check could pass on a panel not yet filled.
class WinMainTest : public WinMainTestCase {
    Q_OBJECT

  private slots:
    // Qt Test runs this after each test and each data row, even when a failed check has returned
    // early. It also follows openingStampsTheLaunch and a skipped screenshot, which never call
    // open(), so close() has to accept that there is no window.
    void cleanup() { close(); }

    void windowKeepsItsSizeAndOpensOnItsDefaults()
    {
        open(French);
        QCOMPARE(w->windowTitle(), QStringLiteral("Marvolentix"));
        // The window keeps its size: a resize asked by the desktop or the user changes nothing.
        const QSize size = w->size();
        w->resize(size + QSize(200, 100));
        QCOMPARE(w->size(), size);
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The panels' frames, which the harness does not look for (every other control it does).
        for (const char* name : {"GroupBoxLettre", "GroupBox1", "GroupBox2"})
            QVERIFY2(w->findChild<QObject*>(QString::fromLatin1(name)) != nullptr, name);
        QCOMPARE(ui->StaticTextEnBase10->text(), QStringLiteral("en base 10"));
        // 35 rows ending at base 36 fit the bases 2 to 36, the row index being the base minus 2:
        // index 34 gives 36.
        QCOMPARE(ui->PopupMenuBaseOrg->count(), 35);
        QCOMPARE(ui->PopupMenuBaseOrg->itemText(34), QStringLiteral("en base 36"));
        QCOMPARE(ui->PopupMenuBaseOrg->currentText(), QStringLiteral("en base 16"));
        QCOMPARE(ui->PopupMenuBaseDest->currentText(), QStringLiteral("en base 2"));
        QVERIFY(!ui->PushButtDecomposer->isEnabled());
        QVERIFY(ui->ProgressWheel1->isHidden());
        QVERIFY(ui->EditFieldNbre->hasFocus());
        QCOMPARE(w->Jobs().Table()->size(), quint64{4});
        // The focus chain is a ring that starts and ends at the window. The loop skips widgets
        // that Tab cannot reach, and stops at w so that it ends even if there are none; the
        // compare then fails.
        QWidget* first = w->nextInFocusChain();
        while (first != w && (first->focusPolicy() & Qt::TabFocus) == 0)
            first = first->nextInFocusChain();
        QCOMPARE(first, ui->EditFieldNbre);
    }

    void openingStampsTheLaunch()
    {
        // Declared before the App so that it is destroyed after it.
        const GuiTestFixture fixture(French);
        App app;
        // Set to the opposite of the expected value, so that finding it false afterwards proves
        // that opening cleared it.
        app.State().DrapOkQuit = true;
        // The launch stamp must fall between this clock reading and the one taken after opening,
        // whatever time the opening needs.
        const QDateTime before = QDateTime::currentDateTime();
        OpenAndWait(app);
        QVERIFY(!app.State().DrapOkQuit);
        // Checked before the two lines that dereference the optional: QVERIFY returns from the
        // test when it is empty.
        QVERIFY(app.State().DateDuJour.has_value());
        QVERIFY(*app.State().DateDuJour >= before);
        QVERIFY(*app.State().DateDuJour <= QDateTime::currentDateTime());
    }

    void numberIsGroupedOutsideEditing_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("french-whole") << French << "1234567" << "1 234 567";
        QTest::newRow("c-whole") << CLocale << "1234567" << "1 234 567";
        // Leaving the field also completes the decimals to two figures, so 12,5 is shown as 12,50;
        // a whole number gets none.
        QTest::newRow("french-decimals") << French << "12,5" << "12,50";
        QTest::newRow("c-decimals") << CLocale << "12.5" << "12.50";
        QTest::newRow("french-grouped-decimals") << French << "1234,5" << "1 234,50";
        // Three figures make a single group, so no space appears.
        QTest::newRow("short-stays") << French << "999" << "999";
        // clang-format on
    }
    void numberIsGroupedOutsideEditing()
    {
        openWithLocaleColumn();
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        h->type(ui->EditFieldNbre, typed);
        h->leave();
        QCOMPARE(ui->EditFieldNbre->text(), shown);
        ui->EditFieldNbre->setFocus(Qt::MouseFocusReason);
        // Coming back removes the spaces but does not bring back what was typed: 1234,5 was shown
        // as 1 234,50 and is now edited as 1234,50.
        QCOMPARE(ui->EditFieldNbre->text(), QString(shown).remove(u' '));
        QCOMPARE(ui->EditFieldNbre->cursorPosition(), ui->EditFieldNbre->text().size());
    }

    void keypadDecimalKeyTypesTheLocaleSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("french") << French << "12,5";
        QTest::newRow("c") << CLocale << "12.5";
        // clang-format on
    }
    void keypadDecimalKeyTypesTheLocaleSeparator()
    {
        openWithLocaleColumn();
        QFETCH(QString, shown);
        h->type(ui->EditFieldNbre, QStringLiteral("12"));
        // The same period key is sent in both rows. The keypad modifier marks it as the decimal
        // key, and the French row expects a comma from it.
        QTest::keyClick(ui->EditFieldNbre, Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClicks(ui->EditFieldNbre, QStringLiteral("5"));
        QCOMPARE(ui->EditFieldNbre->text(), shown);
        // Also proves that the separator was understood: the single decimal 5 is read as fifty
        // hundredths.
        QTRY_VERIFY(words().startsWith(QStringLiteral("douze euros cinquante")));
    }

    void clickIntoTheFieldPutsTheCaretAtTheEnd()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        h->leave();
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("1 234 567"));
        // The point lies near the left edge, where a plain click would leave the caret among the
        // first figures. The focus it brings also shortens the text from 9 characters to 7, so the
        // caret must end at 7.
        QTest::mouseClick(ui->EditFieldNbre, Qt::LeftButton, {}, QPoint(20, ui->EditFieldNbre->height() / 2));
        QVERIFY(ui->EditFieldNbre->hasFocus());
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("1234567"));
        QTRY_COMPARE(ui->EditFieldNbre->cursorPosition(), 7);
    }

    void formatAutoOffLeavesNumberPlain()
    {
        open(French);
        // Space toggles a check box only when it has the focus. One press leaves it unticked,
        // which also shows that the box starts ticked.
        ui->CheckBoxFormatAuto->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui->CheckBoxFormatAuto, Qt::Key_Space);
        QVERIFY(!ui->CheckBoxFormatAuto->isChecked());
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        h->leave();
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("1234567"));
    }

    void numberFieldRefusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("thirteen-figures") << French << "1234567890123" << "123456789012";
        QTest::newRow("sign") << French << "-5" << "5";
        QTest::newRow("three-decimals") << French << "1,234" << "1,23";
        // clang-format on
        // A comma is the separator there too: what follows must fit after it.
        // clang-format off
        QTest::newRow("english-grouping-c") << CLocale << "1,234.5" << "1.23";
        QTest::newRow("letters-and-spaces") << French << "1 a2" << "12";
        // clang-format on
    }
    void numberFieldRefusesWhatDoesNotFit()
    {
        openWithLocaleColumn();
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        h->type(ui->EditFieldNbre, typed);
        QCOMPARE(ui->EditFieldNbre->text(), kept);
    }

    void pasteThatDoesNotFitIsRefused_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // clang-format off
        QTest::newRow("too-long") << "12345678901234" << "7";
        QTest::newRow("text") << "#Erreur Nbre !" << "7";
        // The text goes in at the caret, after the 7. The field still has the focus, so the result
        // is neither grouped nor completed to two decimals.
        QTest::newRow("fits") << "234,5" << "7234,5";
        // clang-format on
    }
    void pasteThatDoesNotFitIsRefused()
    {
        open(French);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        h->type(ui->EditFieldNbre, QStringLiteral("7"));
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(ui->EditFieldNbre, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui->EditFieldNbre->text(), after);
    }

    void typingDispatchesToThePanels_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("factors");
        QTest::addColumn<QString>("inWords");
        // clang-format off
        QTest::newRow("255-french") << French << "255" << "FF" << "1111 1111" << "3 x 5 x 17"
                                    << "deux cent cinquante-cinq euros zéro centime";
        QTest::newRow("255-c") << CLocale << "255" << "FF" << "1111 1111" << "3 x 5 x 17"
                               << "deux cent cinquante-cinq euros zéro centime";
        // The base fields and the factors need a whole number and show the error text, while the
        // words accept decimals. The same input therefore fills one panel and puts the others in
        // error.
        QTest::newRow("fraction-french") << French << "12,5" << "#Erreur Nbre !" << "#Erreur Nbre !"
                                         << "#Erreur Nbre !" << "douze euros cinquante centimes";
        QTest::newRow("fraction-c") << CLocale << "12.5" << "#Erreur Nbre !" << "#Erreur Nbre !"
                                    << "#Erreur Nbre !" << "douze euros cinquante centimes";
        // Twelve figures are the most the field holds. The row also fixes the grouping: by two in
        // base 16, by four in base 2, by three in the factors, as in 9 901.
        QTest::newRow("largest") << French << "999999999999" << "E8 D4 A5 0F FF"
                                 << "1110 1000 1101 0100 1010 0101 0000 1111 1111 1111"
                                 << "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9 901"
                                 << "neuf cent quatre-vingt-dix-neuf milliards neuf cent "
                                    "quatre-vingt-dix-neuf millions neuf cent quatre-vingt-dix-neuf "
                                    "mille neuf cent quatre-vingt-dix-neuf euros zéro centime";
        // clang-format on
    }
    void typingDispatchesToThePanels()
    {
        openWithLocaleColumn();
        QFETCH(QString, typed);
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        QFETCH(QString, factors);
        QFETCH(QString, inWords);
        h->type(ui->EditFieldNbre, typed);
        // Waiting for the words comes first: the base fields are read right after without polling,
        // so they must be filled by then. The factors have a wait of their own.
        QTRY_COMPARE(words(), inWords);
        QCOMPARE(ui->EditFieldBaseOrg->text(), origin);
        QCOMPARE(ui->EditFieldBaseDest->text(), destination);
        QTRY_COMPARE(decomposition(), factors);
        // An error text in a panel comes without beep or dialog, since half-typed numbers are
        // ordinary while the user types.
        QCOMPARE(h->fixture->beeps(), 0);
        QVERIFY(h->fixture->dialogs().isEmpty());
    }

    void emptyingTheFieldEmptiesThePanels()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        // Without this wait, the check for empty words further down could pass before the panel
        // had written anything.
        QTRY_VERIFY(!words().isEmpty());
        // One Backspace for each figure of 255; the caret is still at the end after typing.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ui->EditFieldNbre, Qt::Key_Backspace);
        QTRY_COMPARE(words(), QString());
        QCOMPARE(ui->EditFieldBaseOrg->text(), QString());
        QCOMPARE(ui->EditFieldBaseDest->text(), QString());
        QCOMPARE(decomposition(), QString());
    }

    void formatAutoRedisplaysEveryGroupedFieldButNotTheWords()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        QTRY_COMPARE(decomposition(), QStringLiteral("127 x 9 721"));
        // Leaving the field groups the number, so that the switch has something visible to undo
        // there.
        h->leave();
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("1 234 567"));
        const QString before = words();
        // Comparing the text alone would miss a rewrite with identical words; the spy counts that
        // too, and must stay at zero.
        QSignalSpy wordsChanged(ui->TxtAreaLettres, &QPlainTextEdit::textChanged);
        ui->CheckBoxFormatAuto->click();
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("1234567"));
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12D687"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("100101101011010000111"));
        QTRY_COMPARE(decomposition(), QStringLiteral("127 x 9721"));
        QCOMPARE(words(), before);
        QCOMPARE(wordsChanged.count(), 0);
        ui->CheckBoxFormatAuto->click();
        // Groups are counted from the right: the 21 binary figures give five groups of four and a
        // lone 1 in front.
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1 0010 1101 0110 1000 0111"));
        QTRY_COMPARE(decomposition(), QStringLiteral("127 x 9 721"));
    }

    void formatAutoWithoutNumberChangesNothing()
    {
        open(French);
        // G is not a figure in base 16, the base selected at opening, so there is no number behind
        // the panels.
        h->type(ui->EditFieldBaseOrg, QStringLiteral("G"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("#Erreur Nbre !"));
        // With no number to redisplay, the switch must leave the typed G and the error texts as
        // they are, not replace them with an empty or converted value.
        ui->CheckBoxFormatAuto->click();
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("G"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
    }

    void escapeWhileIdleDoesNothing()
    {
        open(French);
        QTest::keyClick(ui->EditFieldNbre, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        // A stop request left raised by an idle Escape would still be there for the next code that
        // asks StopRequested().
        QVERIFY(!GuiTestFixture::busy().StopRequested());
        QVERIFY(h->fixture->sounds().isEmpty());
    }

    // Saves the window with a number typed, for the documentation, when MARVO_SCREENSHOT names
    // the file to write.
    void screenshot()
    {
        // An unset variable and an empty one both read as an empty string, and the test is then
        // skipped before a window is opened.
        const QString path = qEnvironmentVariable("MARVO_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("MARVO_SCREENSHOT not set");
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        QTRY_COMPARE(decomposition(), QStringLiteral("127 x 9 721"));
        // Taking the focus away from the number field makes it show the grouped number in the
        // picture.
        ui->TxtAreaDecomp1er->setFocus(Qt::MouseFocusReason);
        QVERIFY(w->grab().save(path));
    }

    void listSegmentTogglesWithoutAWindowYet()
    {
        open(French);
        QTest::mouseClick(ui->SegButtListNb1ers, Qt::LeftButton);
        QVERIFY(ui->SegButtListNb1ers->isChecked());
        // The second click must untick the button; in an exclusive group it would stay ticked.
        QTest::mouseClick(ui->SegButtListNb1ers, Qt::LeftButton);
        QVERIFY(!ui->SegButtListNb1ers->isChecked());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included below it;
// without that include its meta-object is not defined.
QTEST_MAIN(WinMainTest)
#include "WinMainTest.moc"
