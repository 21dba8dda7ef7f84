// SPDX-License-Identifier: GPL-3.0-or-later
// The number field and the origin-base field driven with real keys and focus moves: where the
// caret lands, what the number field takes and refuses, and when the panels follow.
#include "WinMainHarness.h"

#include "ui_services/ui/Busy.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

namespace {
// The US locale writes a decimal point and groups thousands with a comma, so a typed comma is
// ambiguous there. The rows using it show that the field reads "," as the decimal separator:
// "12,5" becomes "12.5".
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QString ErrNbre = QStringLiteral("#Erreur Nbre !");
const QString TooLarge = QStringLiteral("Plus grand nombre possible = 999 999 999 999");

// Asked afresh at each call, because a key or click may move the focus; null when no widget of the
// application has it.
QWidget* FocusWidget()
{
    return QApplication::focusWidget();
}
} // namespace

// Each test opens the window itself, in the locale it needs, works the fields through QTest events
// and compares the number, words and decomposition fields. The panels are updated after a delay
// and possibly by a background job, so what they show is awaited with the QTRY macros, while the
// text of the field being typed into is usually compared at once. Where a panel could still show
// an old result, idle() is awaited first.
class NumberFieldTest : public WinMainTestCase {
    Q_OBJECT

    template <class T = QWidget> T* named(const char* name) const
    {
        // The search goes through the whole object tree under the main window and matches both
        // object name and type, so a wrong T fails like a wrong name. qFatal ends the test
        // program, which is why callers use the pointer without a null check.
        T* control = w->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control named %s", name);
        return control;
    }
    QLineEdit* number() const { return named<QLineEdit>("EditFieldNbre"); }
    QLineEdit* origin() const { return named<QLineEdit>("EditFieldBaseOrg"); }
    QString wordsShown() const { return named<QPlainTextEdit>("TxtAreaLettres")->toPlainText(); }
    QString factorsShown() const { return named<QPlainTextEdit>("TxtAreaDecomp1er")->toPlainText(); }
    // Idle needs both: TimerTempo stopped and no job running. Right after a key the job may not
    // have started yet, so asking the job owner alone could report idle too early.
    bool idle() const { return !named<QTimer>("TimerTempo")->isActive() && !w->Jobs().CalculEnCours(); }

    // Types into whichever control has the focus, as the keyboard does.
    static void typeHere(const QString& text) { QTest::keyClicks(FocusWidget(), text); }
    static void keyHere(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The focus is looked up per key, so in a sequence such as Backtab, Tab the second key
        // goes to the widget the first one moved to.
        QTest::keyClick(FocusWidget(), key, modifiers);
    }
    // The caret after the last character, nothing selected: the next key adds to the text.
    static void verifyCaretAtEnd(const QLineEdit* field, const QString& text)
    {
        QCOMPARE(FocusWidget(), field);
        QCOMPARE(field->text(), text);
        QCOMPARE(field->cursorPosition(), text.size());
        // A field with its whole text selected can also have its caret at the end, yet the next
        // key would replace the text; hence the separate check.
        QVERIFY(!field->hasSelectedText());
    }

  private slots:
    // Qt Test calls this after each test function and each data row, failed ones included, so the
    // next one opens a fresh window.
    void cleanup() { close(); }

    void focusByKeyboardPutsTheCaretAfterTheLastCharacter_data()
    {
        QTest::addColumn<bool>("startInOrigin");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("endInOrigin");
        QTest::addColumn<QString>("text");
        const QList<int> tab{Qt::Key_Tab};
        const QList<int> backtab{Qt::Key_Backtab};
        // clang-format off
        QTest::newRow("tab-into-number") << false << QList<int>{Qt::Key_Backtab, Qt::Key_Tab} << false
                                         << "1234567";
        QTest::newRow("backtab-into-number") << true << backtab << false << "1234567";
        // 1234567 is 12D687 in base 16. The field shows it in pairs, "12 D6 87", until it gets the
        // focus, and without the spaces while it is edited.
        QTest::newRow("tab-into-origin") << false << tab << true << "12D687";
        QTest::newRow("backtab-into-origin") << true << QList<int>{Qt::Key_Tab, Qt::Key_Backtab} << true
                                             << "12D687";
        // clang-format on
    }
    void focusByKeyboardPutsTheCaretAfterTheLastCharacter()
    {
        open(French);
        QFETCH(bool, startInOrigin);
        QFETCH(QList<int>, keys);
        QFETCH(bool, endInOrigin);
        QFETCH(QString, text);
        h->type(number(), QStringLiteral("1234567"));
        // The origin field is filled from the number after a delay; moving into it before that
        // would check the caret against an empty or old text.
        QTRY_VERIFY(idle() && origin()->text() == QStringLiteral("12 D6 87"));
        if (startInOrigin)
            QTest::keyClick(number(), Qt::Key_Tab);
        QCOMPARE(FocusWidget(), startInOrigin ? origin() : number());
        for (int key : keys)
            keyHere(Qt::Key(key));
        verifyCaretAtEnd(endInOrigin ? origin() : number(), text);
        typeHere(QStringLiteral("1"));
        QCOMPARE((endInOrigin ? origin() : number())->text(), text + u'1');
    }

    // Pressing "Décomposer" disables it under the focus, which moves on to the number field.
    void decomposerLeavesTheCaretAtTheEnd()
    {
        open(French);
        // The harness holds this decomposition of 5 until release is set, so the panel stays at
        // "…" long enough for Escape to stop it.
        h->startHeldDecomposition();
        QTRY_COMPARE(factorsShown(), QStringLiteral("…"));
        QTest::keyClick(number(), Qt::Key_Escape); // stopped: the button is offered
        auto* decomposer = named<QPushButton>("PushButtDecomposer");
        QTRY_VERIFY(decomposer->isEnabled());
        // Set before the click, so that the decomposition it starts can run to its end.
        h->release = true;
        QTest::mouseClick(decomposer, Qt::LeftButton);
        QTRY_COMPARE(factorsShown(), QStringLiteral("5"));
        verifyCaretAtEnd(number(), QStringLiteral("5"));
        typeHere(QStringLiteral("1"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("cinquante et un euros zéro centime"));
    }

    // Format Auto redraws the decomposition at once: no command is held, so the check box keeps
    // the focus it took (nothing greyed under it), and the number field is edited as before.
    void typingAfterFormatAutoReachesThePanels()
    {
        open(French);
        h->type(number(), QStringLiteral("5"));
        QTRY_VERIFY(idle() && factorsShown() == QStringLiteral("5"));
        // Created once the typing has settled, so that it counts just the signals caused by the
        // check box.
        QSignalSpy held(&w->ProgramBusy(), &Busy::CommandsEnabled);
        auto* formatAuto = named<QCheckBox>("CheckBoxFormatAuto");
        QTest::mouseClick(formatAuto, Qt::LeftButton);
        QVERIFY(idle());
        QCOMPARE(held.size(), 0);
        QCOMPARE(FocusWidget(), formatAuto);
        QVERIFY(formatAuto->isEnabled());
        number()->setFocus(Qt::MouseFocusReason);
        verifyCaretAtEnd(number(), QStringLiteral("5"));
        typeHere(QStringLiteral("1"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("cinquante et un euros zéro centime"));
        QTRY_COMPARE(factorsShown(), QStringLiteral("3 x 17"));
    }

    // The "Liste" segment holds the focus when a computation of the list window greys it: the main
    // window, inactive then, hands its focus on to the number field without a word. Back in the
    // main window, the field is edited as after any move of the focus into it.
    void typingAfterAListComputationReachesThePanels()
    {
        open(French);
        h->type(number(), QStringLiteral("5"));
        QTRY_VERIFY(idle() && wordsShown() == QStringLiteral("cinq euros zéro centime"));
        QTest::mouseClick(named<QPushButton>("SegButtListNb1ers"), Qt::LeftButton);
        auto* list = named<QWidget>("WinNbresPremiers");
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list);
        auto* limit = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        limit->setFocus(Qt::MouseFocusReason);
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("1000"));
        QTest::keyClick(limit, Qt::Key_Return);
        QTRY_VERIFY(idle());
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QTest::mouseClick(number(), Qt::LeftButton);
        // The click puts the caret where it lands in the text; End makes sure the 1 comes after
        // the 5, giving 51 and not 15.
        keyHere(Qt::Key_End);
        typeHere(QStringLiteral("1"));
        QCOMPARE(number()->text(), QStringLiteral("51"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("cinquante et un euros zéro centime"));
        QTRY_COMPARE(factorsShown(), QStringLiteral("3 x 17"));
    }

    // Keys repeating faster than the dispatch delay: the first dispatch does not wait for the
    // last key.
    void fastKeysAreDispatchedWhileTheyStillCome()
    {
        open(French);
        const QString typed = QStringLiteral("123456789012");
        QList<qsizetype> lengthsAtDispatch;
        // A change of the words panel stands for a dispatch; the length of the number at that
        // moment tells how many keys had come by then.
        connect(named<QPlainTextEdit>("TxtAreaLettres"), &QPlainTextEdit::textChanged, this, [&] {
            lengthsAtDispatch.append(number()->text().size());
        });
        QTimer keys;
        keys.setTimerType(Qt::PreciseTimer);
        // Twelve keys 5 ms apart take about 60 ms. They come from a timer so that the event loop
        // runs between two keys and the program's own timer can fire.
        keys.setInterval(5);
        qsizetype sent = 0;
        connect(&keys, &QTimer::timeout, this, [&] {
            QTest::keyClick(number(), typed[sent].toLatin1());
            if (++sent == typed.size())
                keys.stop();
        });
        keys.start();
        QTRY_VERIFY(!keys.isActive());
        QTRY_COMPARE(number()->text(), typed);
        // The last length must be 12, so the final number is dispatched too; the first must be
        // smaller, which a longer delay restarted at each key would not give.
        QTRY_VERIFY(idle() && !lengthsAtDispatch.isEmpty() && lengthsAtDispatch.last() == typed.size());
        QVERIFY2(lengthsAtDispatch.first() < typed.size(), "no dispatch before the last key");
    }

    void programTextMayOnlyBeShortened_data()
    {
        QTest::addColumn<QString>("originTyped");
        QTest::addColumn<QString>("written");
        // Each character of refusedKeys must cost one beep, the figures among them too: "abc-12e5"
        // gives eight. G is no digit of base 16, hence the error text in the first row.
        QTest::addColumn<QString>("refusedKeys");
        // clang-format off
        QTest::newRow("error-text") << "G" << ErrNbre << "abc-12e5";
        // Eleven hexadecimal figures: 10000000000 in base 16 is 1 099 511 627 776, above the limit
        // of 999 999 999 999.
        QTest::newRow("too-large") << "10000000000" << TooLarge << "5";
        // clang-format on
    }
    void programTextMayOnlyBeShortened()
    {
        open(French);
        QFETCH(QString, originTyped);
        QFETCH(QString, written);
        QFETCH(QString, refusedKeys);
        h->type(origin(), originTyped);
        QTRY_COMPARE(number()->text(), written);
        QTRY_VERIFY(idle());
        // Taken after the conversion, so that the comparisons below count the refused keys alone.
        const int beepsBefore = h->fixture->beeps();
        QTest::keyClick(origin(), Qt::Key_Backtab);
        verifyCaretAtEnd(number(), written);
        typeHere(refusedKeys);
        QCOMPARE(number()->text(), written);
        QCOMPARE(h->fixture->beeps(), beepsBefore + refusedKeys.size());

        keyHere(Qt::Key_Backspace); // shortening is allowed
        const QString shortened = written.chopped(1);
        QCOMPARE(number()->text(), shortened);
        typeHere(QStringLiteral("5")); // adding to it is not
        QCOMPARE(number()->text(), shortened);
        keyHere(Qt::Key_Home);
        typeHere(QStringLiteral("1"));
        QCOMPARE(number()->text(), shortened);
        // Two more beeps, for the 5 at the end and the 1 at the start; Backspace and Home add
        // none.
        QCOMPARE(h->fixture->beeps(), beepsBefore + refusedKeys.size() + 2);

        keyHere(Qt::Key_A, Qt::ControlModifier); // replacing it by what fits is
        // With the whole text selected, the 1 replaces it in one edit, so the field holds a number
        // again and the 2 can follow.
        typeHere(QStringLiteral("12"));
        QCOMPARE(number()->text(), QStringLiteral("12"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("douze euros zéro centime"));
    }

    void typedKeys_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("point-is-the-french-separator") << French << "12.5" << "12,5" << 0;
        QTest::newRow("french-comma") << French << "12,5" << "12,5" << 0;
        QTest::newRow("c-point") << CLocale << "12.5" << "12.5" << 0;
        QTest::newRow("c-comma-is-the-separator") << CLocale << "1,5" << "1.5" << 0;
        QTest::newRow("english-comma-is-the-separator") << English << "12,5" << "12.5" << 0;
        // Key by key: the comma becomes the point, 2 and 3 fill the two decimals, then 4, the
        // second separator, 5 and 6 are refused, which makes four beeps.
        QTest::newRow("english-third-decimal-after-comma-refused") << English << "1,234.56" << "1.23" << 4;
        QTest::newRow("second-separator-refused") << French << "1.2.3" << "1,23" << 1;
        QTest::newRow("sign-refused") << French << "-5" << "5" << 1;
        QTest::newRow("space-refused") << French << "1 2" << "12" << 1;
        QTest::newRow("letters-refused") << French << "a1b2" << "12" << 2;
        // Twelve figures are the limit, as in 999 999 999 999; the last 3 is dropped and the rest
        // stays.
        QTest::newRow("thirteenth-figure-refused") << French << "1234567890123" << "123456789012" << 1;
        QTest::newRow("third-decimal-refused") << French << "1,234" << "1,23" << 1;
        // clang-format on
    }
    void typedKeys()
    {
        openWithLocaleColumn();
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        typeHere(typed);
        QCOMPARE(number()->text(), kept);
        QCOMPARE(h->fixture->beeps(), beeps);
    }

    void pointTypedInFrenchIsADecimalAmount()
    {
        open(French);
        // The point becomes the French comma, and a single decimal counts as tenths: 12,5 is 12
        // euros 50 centimes.
        typeHere(QStringLiteral("12.5"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("douze euros cinquante centimes"));
    }

    // Where the locale writes ".", a French speaker's comma is the decimal separator: typed or
    // pasted, the amount keeps its size, in the field, the words, the bases and the decomposition.
    void commaInAnEnglishLocaleKeepsTheAmount_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("words");
        // An empty decomposition means that the panel is not compared for that row; the amounts
        // with decimals use it.
        QTest::addColumn<QString>("decomposition");
        // clang-format off
        QTest::newRow("english-12,5") << English << "12,5" << "12.5" << "douze euros cinquante centimes" << "";
        QTest::newRow("c-0,05") << CLocale << "0,05" << "0.05" << "zéro euro cinq centimes" << "";
        QTest::newRow("english-1234,56") << English << "1234,56" << "1234.56"
                                         << "mille deux cent trente-quatre euros cinquante-six centimes" << "";
        // A separator with nothing after it leaves a whole amount, so this row has a
        // decomposition: 1234 = 2 x 617.
        QTest::newRow("english-1234,") << English << "1234," << "1234." << "mille deux cent trente-quatre euros zéro centime"
                                       << "2 x 617";
        // clang-format on
    }
    void commaInAnEnglishLocaleKeepsTheAmount()
    {
        openWithLocaleColumn();
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, words);
        QFETCH(QString, decomposition);
        typeHere(typed);
        QCOMPARE(number()->text(), kept);
        QCOMPARE(h->fixture->beeps(), 0);
        QTRY_COMPARE(wordsShown(), words);
        QTRY_VERIFY(idle());
        if (!decomposition.isEmpty())
            QCOMPARE(factorsShown(), decomposition);
        // Pasted, the same text gives the same amount.
        ui->EditFieldNbre->clear();
        QApplication::clipboard()->setText(typed);
        keyHere(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(number()->text(), kept);
        QTRY_COMPARE(wordsShown(), words);
    }

    void englishGroupedAmountIsRefusedWhole()
    {
        open(English);
        typeHere(QStringLiteral("7"));
        // A paste is judged as a whole: typed key by key this text ends as 1.23 with four beeps,
        // pasted it changes nothing and beeps once.
        QApplication::clipboard()->setText(QStringLiteral("1,234.56"));
        keyHere(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(number()->text(), QStringLiteral("7"));
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        // The expected text includes the 7 typed beforehand: a paste that is taken goes after it,
        // one that is refused leaves it alone.
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("trailing-space") << "123 " << "7123" << 0;
        QTest::newRow("leading-space") << " 123" << "7123" << 0;
        QTest::newRow("line-break") << "123\n" << "7123" << 0;
        QTest::newRow("crlf-and-tab") << "\t123\r\n" << "7123" << 0;
        QTest::newRow("grouped") << "12 345" << "712345" << 0;
        QTest::newRow("grouped-no-break-space") << "12\u00a0345" << "712345" << 0;
        QTest::newRow("grouped-narrow-space") << "1\u202f234,5" << "71234,5" << 0;
        QTest::newRow("point-decimal") << "1.5" << "71,5" << 0;
        // Too long a text is refused entirely, not cut to the figures that would still fit.
        QTest::newRow("too-long") << "12345678901234" << "7" << 1;
        QTest::newRow("text") << "#Erreur Nbre !" << "7" << 1;
        // Line breaks are dropped at the ends of the text but not between figures, where joining
        // 12 and 3 would make another number.
        QTest::newRow("inner-line-break") << "12\n3" << "7" << 1;
        QTest::newRow("only-spaces") << "  " << "7" << 1;
        // clang-format on
    }
    void paste()
    {
        open(French);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        typeHere(QStringLiteral("7"));
        QApplication::clipboard()->setText(clipboard);
        keyHere(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(number()->text(), after);
        QCOMPARE(number()->cursorPosition(), after.size());
        QCOMPARE(h->fixture->beeps(), beeps);
        if (beeps == 0)
            QTRY_VERIFY(idle() && wordsShown().contains(QStringLiteral("euros")));
    }

    // Changing a base or the alphabet while the origin field is the source rewrites the number
    // field; the decomposition and the words follow it.
    void panelsFollowTheNumberRewrittenByABaseChange()
    {
        open(French);
        // Typed in the origin field, which makes it the source: 11 in base 16 is 17.
        h->type(origin(), QStringLiteral("11"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("dix-sept euros zéro centime"));
        QTRY_VERIFY(idle());

        // Letters first, 1 is no digit of base 16; back to digits first, 11 is 17 again.
        QTest::mouseClick(named<QRadioButton>("RadioButton09AZ1"), Qt::LeftButton);
        QTRY_VERIFY(idle());
        QCOMPARE(number()->text(), ErrNbre);
        QCOMPARE(wordsShown(), ErrNbre);
        QCOMPARE(factorsShown(), ErrNbre);
        QTest::mouseClick(named<QRadioButton>("RadioButton09AZ0"), Qt::LeftButton);
        QTRY_VERIFY(idle());
        QCOMPARE(number()->text(), QStringLiteral("17"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("dix-sept euros zéro centime"));
        QTRY_COMPARE(factorsShown(), QStringLiteral("17"));

        auto* originBase = named<QComboBox>("PopupMenuBaseOrg");
        QTest::mouseClick(originBase, Qt::LeftButton);
        QTRY_VERIFY(originBase->view()->isVisible());
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(originBase->view(), Qt::Key_Up); // base 16 to 10
        QTest::keyClick(originBase->view(), Qt::Key_Return);
        QCOMPARE(originBase->currentText(), QStringLiteral("en base 10"));
        // The source text 11 is kept and read in the new base, so the number goes from 17 to 11.
        // It is rewritten at once; the panels follow later and are awaited.
        QCOMPARE(number()->text(), QStringLiteral("11"));
        QTRY_COMPARE(wordsShown(), QStringLiteral("onze euros zéro centime"));
        QTRY_COMPARE(factorsShown(), QStringLiteral("11"));
    }

    // Saves the window with the too-large message in the number field, to look at, when
    // MARVO_SCREENSHOT names the file to write.
    void tooLargeMessageScreenshot()
    {
        const QString path = qEnvironmentVariable("MARVO_SCREENSHOT");
        if (path.isEmpty())
            QSKIP("MARVO_SCREENSHOT not set");
        open(French);
        h->type(origin(), QStringLiteral("10000000000"));
        QTRY_COMPARE(number()->text(), TooLarge);
        QVERIFY(w->grab().save(path));
        QTest::keyClick(origin(), Qt::Key_Backtab); // and while it is being edited
        QCOMPARE(FocusWidget(), number());
        // The second picture gets its own name from the first: a.png gives a-editing.png.
        QVERIFY(
            w->grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-editing.png"))));
    }
};

QTEST_MAIN(NumberFieldTest)
#include "NumberFieldTest.moc"
