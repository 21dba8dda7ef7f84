// SPDX-License-Identifier: GPL-3.0-or-later
// The base panel driven through the real main window, both ways.
#include "ModalDriver.h"
#include "WinMainHarness.h"

#include "messages/core/Localisation.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <tuple>

// These tests type, click, cut and paste in the real main window and check that the number field,
// the origin base field and the destination base field keep showing one and the same number. The
// field last typed in acts as the source: a change of base or of alphabet reads its text again and
// rewrites the others. Typed text is converted only after a delay run by TimerTempo, so checks
// that follow typing poll with QTRY, while checks after a click compare at once. The window and
// its helpers come from WinMainTestCase, and each test calls open before it uses them. The
// expected texts rely on the starting bases, 16 for the origin and 2 for the destination.
class BasePanelTest : public WinMainTestCase {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test and each data row, failed ones included, so a row starts
    // with its own window and its beep and dialog counts are not carried over.
    void cleanup() { close(); }
    void formatAutoOffShowsBasesPlain()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        ui->CheckBoxFormatAuto->click();
        // Compared without waiting: the click rewrites the field at once from the known number,
        // with no typing delay.
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("11111111"));
    }

    void lettersFirstAlphabetBothWays()
    {
        open(French);
        // With letters first, A stands for 0 and P for 15, so 255, which is FF in the usual
        // digits, becomes PP.
        ui->RadioButton09AZ[1]->click();
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("PP"));
        // Emptying the number first makes the second half start from nothing, so the 255 found
        // later can only come from the letters typed in the origin field.
        h->clearField(ui->EditFieldNbre);
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QString());
        // Typed in lower case on purpose: pp must be read as PP, 15 x 16 + 15 = 255.
        h->type(ui->EditFieldBaseOrg, QStringLiteral("pp"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("255"));
        QTRY_COMPARE(words(), QStringLiteral("deux cent cinquante-cinq euros zéro centime"));
        // The destination uses the same alphabet: the eight binary ones of 255 are written as B.
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("BBBB BBBB"));
    }

    void originFieldSourceFollowsABaseChange()
    {
        open(French);
        h->type(ui->EditFieldBaseOrg, QStringLiteral("11"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("17"));
        ui->PopupMenuBaseOrg->setCurrentIndex(0); // base 2: the digits are read again
        // The text 11 is kept and its value changes, 1 x 2 + 1 = 3. Had the number field been the
        // source, it would have kept 17 and the origin field would have been rewritten.
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("3"));
        // 2 is no digit of base 2, so the entry has no value and the error text goes to the
        // number, the destination and the words.
        h->type(ui->EditFieldBaseOrg, QStringLiteral("2"));
        QTRY_COMPARE(ui->EditFieldNbre->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("#Erreur Nbre !"));
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
        // One bad entry gives one beep, however many fields show the error.
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void tooLargeInTheOriginBase_data()
    {
        QTest::addColumn<bool>("grouped");
        // The limit is shown in the number field itself and follows the grouping setting, so each
        // row has its own spelling of the same number.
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
        // Set before typing, because the message is written when the conversion fails and takes
        // the format in force then.
        ui->CheckBoxFormatAuto->setChecked(grouped);
        // This is 1 099 511 627 776, above the limit of 999 999 999 999.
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
        // Half a unit above the largest number. Here the number field is the source, so the errors
        // are looked for in the other fields.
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
        // Chooses the source field. It matters because the alphabet change that follows keeps the
        // value of a typed number but reads typed origin digits afresh.
        QTest::addColumn<bool>("fromOriginField");
        QTest::addColumn<QString>("typed");
        // The altered result as displayed, grouped by four from the right; the message quotes the
        // same digits without spaces.
        QTest::addColumn<QString>("shown");
        // The base 10 figure is the true conversion and the base 16 figure the altered one. For
        // the origin row, F is worth 5 with letters first, so FF is 5 x 16 + 5 = 85, or 1010101,
        // written BABABAB; its first digit added at the end gives BABABABB.
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("number-field")
            << false << "255" << "B BBBB BBBB"
            << "Il y a une erreur de transcription de base\u00a0!\rRésultat en base 2 \rdepuis base 10 = "
               "BBBBBBBB \rdepuis base 16 = BBBBBBBBB ";
        // clang-format on
        // FF read again with letters first is 85.
        // clang-format off
        QTest::newRow("origin-field")
            << true << "FF" << "BABA BABB"
            << "Il y a une erreur de transcription de base\u00a0!\rRésultat en base 2 \rdepuis base 10 = "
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
        // The typed conversion must be over before the alteration is installed, or it could be
        // altered too and report a discrepancy ahead of the one under test.
        QTRY_VERIFY(!ui->TimerTempo->isActive());
        Seams::AlterBaseResult.Set([](QString& digits) { digits += digits.front(); });
        // Queued before the click, since the warning opens during the click and needs its answer
        // ready.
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

        // Called directly, with no answer queued, to repeat the conversion with nothing changed.
        w->ConvNbreBaseD(); // the same one again: shown, not reported
        QCOMPARE(ui->EditFieldBaseDest->text(), shown);
        QCOMPARE(h->fixture->dialogs().size(), 1);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        // Back to digits first, FF is 255 again, so both rows expect the same nine ones here. The
        // digits differ from those last reported, which makes it a new discrepancy with its own
        // warning and beep.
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
        // An emptied source means no number, not zero, so the other fields become empty as well.
        QTRY_COMPARE(ui->EditFieldNbre->text(), QString());
        QCOMPARE(ui->EditFieldBaseDest->text(), QString());
    }

    // The Édition menu's commands, by their items or their shortcuts, change the fields only as
    // keys could: the read-only destination field takes no paste and no cut, whatever the
    // clipboard holds; a paste of an empty clipboard changes nothing; a field emptied by a cut is
    // a number deleted, and every panel follows it. The window never shows two numbers.
    void editCommandsKeepTheFieldsInStep_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<QString>("clipboard");
        // This column and the next two give the fields' texts once the command has settled and the
        // focus has left. The number starts at 255 in each row.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("destination");
        // Tells a refused cut from a done one: the destination rows keep 77, while a cut in the
        // origin or number field leaves FF or 255.
        QTest::addColumn<QString>("clipboardAfter");
        const QString dest = QStringLiteral("EditFieldBaseDest");
        const QString org = QStringLiteral("EditFieldBaseOrg");
        const QString nbre = QStringLiteral("EditFieldNbre");
        const QString paste = QStringLiteral("EditPaste");
        const QString cut = QStringLiteral("EditCut");
        // clang-format off
        QTest::newRow("destination-paste-empty")        << dest << paste << false << "" << "255" << "FF" << "1111 1111" << "";
        QTest::newRow("destination-paste-empty-by-key") << dest << paste << true  << "" << "255" << "FF" << "1111 1111" << "";
        QTest::newRow("destination-paste-text")         << dest << paste << false << "77" << "255" << "FF" << "1111 1111" << "77";
        QTest::newRow("destination-paste-text-by-key")  << dest << paste << true  << "77" << "255" << "FF" << "1111 1111" << "77";
        QTest::newRow("destination-cut")                << dest << cut   << false << "77" << "255" << "FF" << "1111 1111" << "77";
        QTest::newRow("destination-cut-by-key")         << dest << cut   << true  << "77" << "255" << "FF" << "1111 1111" << "77";
        QTest::newRow("origin-paste-empty")             << org  << paste << false << "" << "255" << "FF" << "1111 1111" << "";
        // By key, the selected digits are replaced by the empty text, so this row expects the
        // number deleted, where the menu row above keeps 255.
        QTest::newRow("origin-paste-empty-by-key")      << org  << paste << true  << "" << "" << "" << "" << "";
        // The whole field is selected first, so the paste replaces FF: 1F is 16 + 15 = 31, or
        // 11111 in base 2.
        QTest::newRow("origin-paste-text")              << org  << paste << false << "1F" << "31" << "1F" << "1 1111" << "1F";
        QTest::newRow("origin-cut")                     << org  << cut   << false << "77" << "" << "" << "" << "FF";
        QTest::newRow("origin-cut-by-key")              << org  << cut   << true  << "77" << "" << "" << "" << "FF";
        QTest::newRow("number-paste-empty")             << nbre << paste << false << "" << "255" << "FF" << "1111 1111" << "";
        QTest::newRow("number-paste-text")              << nbre << paste << false << "31" << "31" << "1F" << "1 1111" << "31";
        QTest::newRow("number-cut")                     << nbre << cut   << false << "77" << "" << "" << "" << "255";
        // clang-format on
    }
    void editCommandsKeepTheFieldsInStep()
    {
        QFETCH(QString, field);
        QFETCH(QString, command);
        QFETCH(bool, byShortcut);
        QFETCH(QString, clipboard);
        QFETCH(QString, number);
        QFETCH(QString, origin);
        QFETCH(QString, destination);
        QFETCH(QString, clipboardAfter);
        open(French);
        // Both conditions are needed: the timer covers the wait after typing, CalculEnCours the
        // calculation that may still be running after it.
        const auto atRest = [this] { return !ui->TimerTempo->isActive() && !w->Jobs().CalculEnCours(); };
        QTRY_VERIFY(atRest());
        // The panels' texts with no number entered are recorded rather than assumed, to be
        // compared after a cut.
        const QString noWords = words();
        const QString noDecomposition = decomposition();
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        QTRY_VERIFY(atRest());
        const QString wordsBefore = words();
        const QString decompositionBefore = decomposition();

        auto* target = Child<QLineEdit>(w, qPrintable(field));
        target->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(target->hasFocus());
        // The focus must already be on the target, because the menu command selects in the field
        // that has it.
        MenuItem("EditSelectAll")->trigger();
        QVERIFY(target->hasSelectedText());
        QGuiApplication::clipboard()->setText(clipboard);
        if (byShortcut)
            QTest::keySequence(target, MenuItem(qPrintable(command))->shortcut());
        else
            MenuItem(qPrintable(command))->trigger();
        QTRY_VERIFY(atRest());

        // The origin field is ungrouped while it has the focus, so it is left before its text is
        // compared.
        h->leave();
        QCOMPARE(ui->EditFieldNbre->text(), number);
        QCOMPARE(ui->EditFieldBaseOrg->text(), origin);
        QCOMPARE(ui->EditFieldBaseDest->text(), destination);
        // The words and the decomposition follow the number field: emptied, kept or new.
        for (const auto& [now, empty, before] :
             {std::tuple{words(), noWords, wordsBefore},
              std::tuple{decomposition(), noDecomposition, decompositionBefore}}) {
            // A deleted number must bring back the initial texts, 255 must leave them untouched,
            // and 31 must give texts that differ from both.
            if (number.isEmpty())
                QCOMPARE(now, empty);
            else if (number == u"255")
                QCOMPARE(now, before);
            else
                QVERIFY(now != before && now != empty);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    }

    void originFieldFocusUngroupsWithoutDispatch()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("1234567"));
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QTRY_VERIFY(!ui->TimerTempo->isActive());
        ui->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12D687"));
        // The cursor stands after the sixth digit, at the end of the text once its two spaces are
        // gone.
        QCOMPARE(ui->EditFieldBaseOrg->cursorPosition(), 6);
        // Removing the spaces changes the text but not the number, so it must not start the delay
        // that leads to a conversion; the same holds when they come back.
        QVERIFY(!ui->TimerTempo->isActive());
        h->leave();
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("12 D6 87"));
        QVERIFY(!ui->TimerTempo->isActive());
    }

    // The destination field is never edited: a click that gives it the focus, its context menu and
    // a selection through it leave its digits grouped, while it has the focus and after.
    void destinationFieldStaysGroupedThroughItsContextMenu()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        QTRY_COMPARE(ui->EditFieldBaseDest->text(), QStringLiteral("1111 1111"));
        QTRY_VERIFY(!ui->TimerTempo->isActive());
        QLineEdit* dest = ui->EditFieldBaseDest;
        dest->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(dest->hasFocus());
        QCOMPARE(dest->text(), QStringLiteral("1111 1111"));

        bool chosen = false;
        // Registered before the event is sent, so that the menu finds its handler when it opens.
        WhenMenuShows([&chosen](QMenu* menu) {
            for (QAction* item : menu->actions()) {
                // The toolkit's own menu, in the toolkit's language.
                if (item->text().startsWith(QLineEdit::tr("Select All"))) {
                    chosen = true;
                    menu->setActiveAction(item);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // Closes the menu when the item is not found; chosen then stays false and the test
            // fails at its check below.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QContextMenuEvent menuKey(
            QContextMenuEvent::Keyboard, dest->rect().center(), dest->mapToGlobal(dest->rect().center()));
        QApplication::sendEvent(dest, &menuKey);
        QTRY_VERIFY(chosen);
        // The selection is read only once the popup is gone and the field has the focus again.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr && dest->hasFocus());
        QCOMPARE(dest->selectedText(), QStringLiteral("1111 1111"));
        QCOMPARE(dest->text(), QStringLiteral("1111 1111"));

        h->leave();
        QCOMPARE(dest->text(), QStringLiteral("1111 1111"));
        ui->CheckBoxFormatAuto->click();
        // The spaces are display only: without grouping the same eight digits remain, and the
        // number is still 255.
        QCOMPARE(dest->text(), QStringLiteral("11111111"));
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("255"));
        QVERIFY(!ui->TimerTempo->isActive());
    }

    void errorTextInTheOriginFieldSurvivesFocus()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("12,5"));
        // A number with a fraction has no form in the origin field, which shows the error text
        // instead.
        QTRY_COMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        ui->EditFieldBaseOrg->setFocus(Qt::TabFocusReason);
        // The error text contains a space, so ungrouping it like digits on focus would turn it
        // into #ErreurNbre!.
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
        h->leave();
        QCOMPARE(ui->EditFieldBaseOrg->text(), QStringLiteral("#Erreur Nbre !"));
    }
};

QTEST_MAIN(BasePanelTest)
#include "BasePanelTest.moc"
