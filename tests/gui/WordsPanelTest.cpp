// SPDX-License-Identifier: GPL-3.0-or-later
// The words panel and the copy buttons, driven through the real main window.
#include "WinMainHarness.h"

#include "messages/core/Localisation.h"
#include "number/core/NumberReading.h"
#include "words/ui/WordsPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

// Drives the currency wording, its option boxes, the language list and the copy buttons as a user
// would, and compares the text shown with exact sentences. Each test function starts with
// open(French), which builds a new harness with its own window, so no option or currency carries
// over from one data row to the next. Typed numbers take effect after a delay, so their first
// result is awaited with the QTRY macros. Changes to a box, the language or a currency name are
// then compared at once, which also requires the panel to rewrite the words before the call
// returns.
class WordsPanelTest : public WinMainTestCase {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so the
    // window and the seams are gone before the next open(). The pointers w and ui dangle from here
    // until then.
    void cleanup() { close(); }
    void wordsFollowTheOptions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("hyphens");
        QTest::addColumn<bool>("capital");
        QTest::addColumn<QString>("inWords");
        // clang-format off
        QTest::newRow("fr") << "fr" << false << false << "cent vingt-trois euros quarante-cinq centimes";
        // The hyphens join the numerals only: the currency name stays apart from them.
        QTest::newRow("fr-hyphens") << "fr" << true << false
                                    << "cent-vingt-trois euros quarante-cinq centimes";
        QTest::newRow("fr-capital") << "fr" << false << true
                                    << "Cent vingt-trois euros quarante-cinq centimes";
        QTest::newRow("ch-be") << "ch be" << false << false
                               << "cent vingt-trois euros quarante-cinq centimes";
        QTest::newRow("be") << "be" << false << false << "cent vingt-trois euros quarante-cinq centimes";
        // The language changes the numerals alone; the currency names stay the French ones held in
        // their fields.
        QTest::newRow("en") << "en" << false << false
                            << "one hundred and twenty three euros forty five centimes";
        // clang-format on
    }
    void wordsFollowTheOptions()
    {
        open(French);
        QFETCH(QString, language);
        QFETCH(bool, hyphens);
        QFETCH(bool, capital);
        QFETCH(QString, inWords);
        // The comma is the French decimal separator, so 123,45 gives 123 euros and 45 centimes.
        h->type(ui->EditFieldNbre, QStringLiteral("123,45"));
        QTRY_VERIFY(!words().isEmpty());
        // The text must match a row exactly: findText returns -1 otherwise, and that would leave
        // the list without a selection.
        ui->PopupMenuLg->setCurrentIndex(ui->PopupMenuLg->findText(language));
        // setChecked signals only a real change, so a row that asks for the present state leaves
        // the words as the language choice wrote them.
        ui->CheckBoxTrUnion->setChecked(hyphens);
        ui->CheckBoxMajusc->setChecked(capital);
        QCOMPARE(words(), inWords);
    }

    // The panel writes the catalogue's text for each reason the words cannot be written; the
    // number field cannot hold most of these numbers, so the panel is given them directly.
    void errorsShowTheCatalogueTexts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not-a-number") << "#Erreur Nbre" << "#Erreur Nbre !";
        // This text takes two lines: the general error first, then its reason.
        QTest::newRow("negative") << "-5" << "#Erreur Nbre !\nVous devez entrer un nombre positif !";
        // 1000000000000 is the smallest number with thirteen figures, so this row sits exactly on
        // the limit.
        QTest::newRow("thirteen-figures") << "1000000000000"
                                          << "Vous devez entrer un nombre en dessous d'un billion (mille milliards) !";
        // clang-format on
    }
    void errorsShowTheCatalogueTexts()
    {
        open(French);
        QFETCH(QString, number);
        QFETCH(QString, shown);
        auto* panel = w->findChild<WordsPanel*>();
        QVERIFY(panel != nullptr);
        // The marker makes the "empty" row meaningful: its expected text is empty, so the panel
        // must really clear the area to pass.
        ui->TxtAreaLettres->setPlainText(QStringLiteral("before"));
        panel->ConvNbreLettresD(NumberReading::Read(number, QLocale()));
        QCOMPARE(words(), shown);
        // A valid number first replaces the error text, so that the last comparison cannot pass on
        // what the "not-a-number" row left behind.
        panel->ConvNbreLettresD(NumberReading::Read(QStringLiteral("2"), QLocale()));
        panel->ShowNotANumber();
        QCOMPARE(words(), QStringLiteral("#Erreur Nbre !"));
    }

    // The 1990 box beside the "-" box: hyphens between the numerals, none around million.
    void spelling1990BoxRewritesTheWords()
    {
        open(French);
        // 3200021 has a part on each side of "millions" as well as a thousands group, which shows
        // where each box puts its hyphens.
        h->type(ui->EditFieldNbre, QStringLiteral("3200021"));
        QTRY_COMPARE(words(),
                     QStringLiteral("trois millions deux cent mille vingt et un euros zéro centime"));
        ui->CheckBoxOrtho1990->click();
        QCOMPARE(words(), QStringLiteral("trois millions deux-cent-mille-vingt-et-un euros zéro centime"));
        // With both boxes ticked the hyphens also surround "millions", so the "-" box goes further
        // than the 1990 one.
        ui->CheckBoxTrUnion->click();
        QCOMPARE(words(), QStringLiteral("trois-millions-deux-cent-mille-vingt-et-un euros zéro centime"));
        // Unticking both must bring back the first sentence, which shows that neither box leaves a
        // trace in the words.
        ui->CheckBoxTrUnion->click();
        ui->CheckBoxOrtho1990->click();
        QCOMPARE(words(), QStringLiteral("trois millions deux cent mille vingt et un euros zéro centime"));
    }

    void editingACurrencyRewritesTheWords()
    {
        open(French);
        // A round number of millions takes "de" before the currency, or "d'" before a vowel:
        // "millions d'euros", then "millions de dollars" once the name is edited.
        h->type(ui->EditFieldNbre, QStringLiteral("2000000"));
        QTRY_COMPARE(words(), QStringLiteral("deux millions d'euros zéro centime"));
        h->clearField(ui->EditFieldMonnaies);
        h->type(ui->EditFieldMonnaies, QStringLiteral("dollars"));
        QCOMPARE(words(), QStringLiteral("deux millions de dollars zéro centime"));
    }

    // The feminine boxes, ticked from the keyboard: Tab from the plural name, then Space.
    void feminineBoxesFromTheKeyboard()
    {
        open(French);
        h->clearField(ui->EditFieldMonnaie);
        h->type(ui->EditFieldMonnaie, QStringLiteral("livre"));
        h->clearField(ui->EditFieldMonnaies);
        h->type(ui->EditFieldMonnaies, QStringLiteral("livres"));
        // Both parts of 21,01 end in one, so each shows its own gender: "vingt et un" becomes
        // "vingt et une" with the first box, and "un centime" becomes "une centime" with the
        // second.
        h->type(ui->EditFieldNbre, QStringLiteral("21,01"));
        QTRY_COMPARE(words(), QStringLiteral("vingt et un livres un centime"));
        ui->EditFieldMonnaies->setFocus();
        // The Tab key goes to whichever widget has the focus, so the focus must have arrived
        // before the key is sent.
        QTRY_VERIFY(ui->EditFieldMonnaies->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ui->CheckBoxMonnaieFem);
        QTest::keyClick(ui->CheckBoxMonnaieFem, Qt::Key_Space);
        QCOMPARE(words(), QStringLiteral("vingt et une livres un centime"));
        ui->EditFieldCentimes->setFocus();
        QTRY_VERIFY(ui->EditFieldCentimes->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), ui->CheckBoxCentimeFem);
        QTest::keyClick(ui->CheckBoxCentimeFem, Qt::Key_Space);
        QCOMPARE(words(), QStringLiteral("vingt et une livres une centime"));
        ui->PopupMenuLg->setCurrentIndex(ui->PopupMenuLg->findText(QStringLiteral("ch be")));
        h->clearField(ui->EditFieldNbre);
        // Both boxes are still ticked. In 81000081 the 81 before "millions" stays masculine, since
        // it counts millions, while the final 81 agrees with "livres".
        h->type(ui->EditFieldNbre, QStringLiteral("81000081"));
        QTRY_COMPARE(words(), QStringLiteral("huitante et un millions huitante et une livres zéro centime"));
    }

    void copyButtonsCopyWhatIsShownWithBip()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        // This is the only wait of the test: the words and both base conversions are read after it
        // without another.
        QTRY_COMPARE(decomposition(), QStringLiteral("3 x 5 x 17"));
        QTest::mouseClick(ui->PushButtonPressPapLettr, Qt::LeftButton);
        // The clipboard is compared with the area's present text, not with a fixed sentence, since
        // the rule tested is that the copy equals what is shown.
        QCOMPARE(QApplication::clipboard()->text(), words());
        QTest::mouseClick(ui->PushButtonPressPapBDest, Qt::LeftButton);
        // 255 is eight ones in base 2, and the copy keeps the space that separates the groups of
        // four; in base 16 it is FF.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1111 1111"));
        QTest::mouseClick(ui->PushButtonPressPapBOrg, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("FF"));
        QTest::mouseClick(ui->PushButtonPressPapPrem, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3 x 5 x 17"));
        // Four clicks, four sounds: a silent button or one that plays twice changes the count.
        QCOMPARE(h->fixture->sounds().size(), 4);
        for (const PlayedSound& sound : h->fixture->sounds()) {
            QCOMPARE(sound.name, QStringLiteral("Bip.wav"));
            QVERIFY(!sound.wait);
        }
    }

    void altClickResetsTheCurrenciesAfterTheQuestion_data()
    {
        QTest::addColumn<bool>("fromContextMenu");
        // The column's type must be that of the button constants, because Qt Test rejects a value
        // of another type.
        QTest::addColumn<qint16>("answer");
        QTest::addColumn<QString>("unitAfter");
        // clang-format off
        QTest::newRow("alt-click-ok") << false << Fncts::BtnAction << "euro";
        QTest::newRow("alt-click-cancel") << false << Fncts::BtnCancel << "dollar";
        QTest::newRow("menu-ok") << true << Fncts::BtnAction << "euro";
        QTest::newRow("menu-cancel") << true << Fncts::BtnCancel << "dollar";
        // clang-format on
    }
    void altClickResetsTheCurrenciesAfterTheQuestion()
    {
        open(French);
        QFETCH(bool, fromContextMenu);
        QFETCH(qint16, answer);
        QFETCH(QString, unitAfter);
        h->clearField(ui->EditFieldMonnaie);
        h->type(ui->EditFieldMonnaie, QStringLiteral("dollar"));
        // The box is ticked so that a reset has something to undo besides the name; after a cancel
        // it must still be ticked.
        ui->CheckBoxMonnaieFem->setChecked(true);
        // The marker shows afterwards that neither way of asking for the reset also copies the
        // words.
        QApplication::clipboard()->setText(QStringLiteral("untouched"));
        // The answer is queued first because the question is asked and answered within the click
        // or the trigger.
        MyDialogBoxSeam::enqueueAnswer(answer);
        if (fromContextMenu) {
            ui->PushButtonPressPapLettr->findChild<QAction*>(QStringLiteral("ActionResetMonnaies"))
                ->trigger();
        } else {
            QTest::mouseClick(ui->PushButtonPressPapLettr, Qt::LeftButton, Qt::AltModifier);
        }
        QCOMPARE(h->fixture->dialogs().size(), 1);
        const ShownDialog& shown = h->fixture->dialogs()[0];
        QCOMPARE(shown.message, QStringLiteral("Remettre les devises par défaut\u00a0?"));
        QCOMPARE(shown.buttons(), QStringList({QStringLiteral("Ok"), QStringLiteral("Annuler")}));
        QCOMPARE(shown.icon, Fncts::IconNote);
        QCOMPARE(h->fixture->beeps(), 1);
        QCOMPARE(ui->EditFieldMonnaie->text(), unitAfter);
        // The default names are masculine: the reset clears the box with them.
        QCOMPARE(ui->CheckBoxMonnaieFem->isChecked(), answer != Fncts::BtnAction);
        // The plural name was never edited, so it reads "euros" whichever answer is given.
        QCOMPARE(ui->EditFieldMonnaies->text(), QStringLiteral("euros"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));
        // The copy's sound must be absent too; the one beep counted above belongs to the question.
        QVERIFY(h->fixture->sounds().isEmpty());
    }

    // Window managers often keep Alt-click for themselves: the tooltip names the other ways, and
    // the Menu key then Return resets the currencies without the mouse.
    void currencyResetFromTheKeyboardAsTheTooltipSays()
    {
        open(French);
        QVERIFY(ui->PushButtonPressPapLettr->toolTip().contains(QStringLiteral("la touche Menu")));
        h->clearField(ui->EditFieldMonnaie);
        h->type(ui->EditFieldMonnaie, QStringLiteral("dollar"));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        ui->PushButtonPressPapLettr->setFocus();
        // The context menu runs its own loop: it is answered from a timer, as a user would.
        bool menuShown = false;
        // The timer is armed before the Menu key is sent, since that call returns only once the
        // menu has closed; the menu's own loop then runs this function.
        QTimer::singleShot(0, this, [&] {
            QMenu* menu = nullptr;
            menuShown = QTest::qWaitFor([&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            });
            if (!menuShown)
                return;
            // Down highlights an entry, and Return triggers it and closes the menu.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(ui->PushButtonPressPapLettr, Qt::Key_Menu);
        QVERIFY(menuShown);
        QTRY_COMPARE(ui->EditFieldMonnaie->text(), QStringLiteral("euro"));
        QCOMPARE(h->fixture->dialogs().size(), 1);
    }

    // The settings file keeps the row text: the older rows keep their places, "be" comes last,
    // and each short code says in its tooltip which usage it is.
    void languageRowsAndTheBelgianEighties()
    {
        open(French);
        QStringList rows;
        for (int i = 0; i < ui->PopupMenuLg->count(); ++i) {
            rows << ui->PopupMenuLg->itemText(i);
            QVERIFY(!ui->PopupMenuLg->itemData(i, Qt::ToolTipRole).toString().isEmpty());
        }
        // The order counts as well as the texts, since the lists are compared item by item.
        QCOMPARE(rows, QStringList({"en", "fr", "ch be", "be"}));
        // 81 and 91 together tell the three usages apart: "fr" uses quatre-vingt for both, "be"
        // changes only 91 to nonante et un, and "ch be" also turns 81 into huitante et un.
        h->type(ui->EditFieldNbre, QStringLiteral("81,91"));
        QTRY_COMPARE(words(), QStringLiteral("quatre-vingt-un euros quatre-vingt-onze centimes"));
        ui->PopupMenuLg->setCurrentIndex(ui->PopupMenuLg->findText(QStringLiteral("be")));
        QCOMPARE(words(), QStringLiteral("quatre-vingt-un euros nonante et un centimes"));
        ui->PopupMenuLg->setCurrentIndex(ui->PopupMenuLg->findText(QStringLiteral("ch be")));
        QCOMPARE(words(), QStringLiteral("huitante et un euros nonante et un centimes"));
        // The closed menu shows only the code: its tooltip names the usage chosen.
        QCOMPARE(ui->PopupMenuLg->toolTip(),
                 QStringLiteral("Français de Suisse et de Belgique\u00a0: septante, huitante, nonante"));
    }

    void languageWithoutSelectionIsAnInternalError()
    {
        open(French);
        h->type(ui->EditFieldNbre, QStringLiteral("12"));
        QTRY_VERIFY(!words().isEmpty());
        const QString part = QStringLiteral("ConvNbreLettresD, PopupMenuLg.SelectedRow = ''");
        // Both expectations are registered before the change, because the errors are raised while
        // it is made, and one change brings two of them.
        h->fixture->expectInternalError(part);
        h->fixture->expectInternalError(part);
        // Index -1 clears the selection, which gives the empty row text quoted in the expected
        // message.
        ui->PopupMenuLg->setCurrentIndex(-1);
        QCOMPARE(h->fixture->internalErrors().size(), 2);
    }
};

// Supplies main() with the application object the widgets need. The .moc include must follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(WordsPanelTest)
#include "WordsPanelTest.moc"
