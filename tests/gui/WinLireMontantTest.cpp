// SPDX-License-Identifier: GPL-3.0-or-later
// "Lire un montant en lettres…": opened from the Édition menu of the real main window, words typed
// and pasted, the figures and the rules shown, the button filling the number field.
#include "WinMainHarness.h"
#include "support/gui/ShownText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Qt Test uses one object for all the test functions, so these pointers keep the values of the
// previous test until openReader() fills them again. A test calls open(), then openReader(),
// before it touches them.
class WinLireMontantTest : public WinMainTestCase {
    Q_OBJECT

    QWidget* window = nullptr;
    QLineEdit* field = nullptr;
    QLabel* figures = nullptr;
    QLabel* usages = nullptr;
    QLabel* usage = nullptr;
    QPlainTextEdit* rules = nullptr;
    QPushButton* button = nullptr;

    // Opens the window with its shortcut, as a user would, and finds its controls.
    void openReader()
    {
        QTest::keySequence(w, QKeySequence(QStringLiteral("Ctrl+L")));
        // The reader is a window of its own, so it is searched for among the top-level widgets by
        // object name.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("WinLireMontant"))
                window = top;
        QVERIFY(window != nullptr);
        QTRY_VERIFY(window->isVisible());
        field = Child<QLineEdit>(window, "EditFieldMontantLettres");
        figures = Child<QLabel>(window, "LabelMontantChiffres");
        usages = Child<QLabel>(window, "LabelUsagesCorrects");
        usage = Child<QLabel>(window, "LabelUsageChoisi");
        rules = Child<QPlainTextEdit>(window, "TxtAreaRegles");
        button = Child<QPushButton>(window, "PushButtonVersNombre");
        // The keyboard focus arrives with the event loop; waiting for it also checks that the user
        // can type at once.
        QTRY_VERIFY(field->hasFocus());
    }

  private slots:
    // There is no init() here: each test opens the main window itself, in French.
    void cleanup() { close(); }

    void theMenuItemOpensTheWindow()
    {
        open(French);
        MenuItem("EditLireMontant")->trigger();
        bool shown = false;
        // Other top-level widgets exist, the main window among them, so the result is gathered
        // over the whole list instead of taken from the last one.
        for (QWidget* top : QApplication::topLevelWidgets())
            shown = shown || (top->objectName() == QStringLiteral("WinLireMontant") && top->isVisible());
        QVERIFY(shown);
    }

    void typedWordsShowTheFiguresAndTheRules()
    {
        open(French);
        openReader();
        QVERIFY(!button->isEnabled());
        // Misspelt on purpose: the amount is still read as 80, while the labels and the rules
        // report the missing "s".
        QTest::keyClicks(field, QStringLiteral("quatre-vingt euros"));
        QCOMPARE(figures->text(), QStringLiteral("80"));
        QCOMPARE(usages->text(), QStringLiteral("Bien écrit dans aucun usage."));
        QCOMPARE(usage->text(),
                 QStringLiteral("Usage du panneau des lettres (France), ce que le programme écrit\u00a0:"));
        QCOMPARE(ShownText(rules),
                 QStringLiteral("«\u00a0quatre-vingt\u00a0» → «\u00a0quatre-vingts\u00a0»\u00a0: vingt prend "
                                "un s quand il termine le nombre [vingt_pluriel]"));
        QTest::keyClick(field, Qt::Key_End);
        // Six backspaces take away " euros", the space and five letters, and leave "quatre-vingt"
        // ready for its "s". The correction is typed like a user's, so the labels must follow the
        // edits.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("s euros"));
        QCOMPARE(field->text(), QStringLiteral("quatre-vingts euros"));
        QCOMPARE(usages->text(),
                 QStringLiteral("Bien écrit en\u00a0: France, France (1990), Belgique, Belgique (1990)."));
        QCOMPARE(usage->text(),
                 QStringLiteral("Usage du panneau des lettres (France)\u00a0: aucune différence."));
        // With no difference left to explain, the rules are emptied rather than kept from the
        // previous reading.
        QCOMPARE(rules->toPlainText(), QString());
    }

    // The rules follow the usage chosen in the words panel, at once.
    void theRulesFollowTheWordsPanel()
    {
        open(French);
        openReader();
        // A spelling of 1990 read while the traditional one is chosen, so there is a difference to
        // report.
        QTest::keyClicks(field, QStringLiteral("vingt-et-un euros"));
        QVERIFY(ShownText(rules).contains(
            QStringLiteral("orthographe de 1990, en orthographe traditionnelle «\u00a0vingt et un\u00a0»")));
        // The typed words are not touched from here on: changing the box or the list must be
        // enough to judge them again.
        ui->CheckBoxOrtho1990->click();
        QCOMPARE(usage->text(),
                 QStringLiteral("Usage du panneau des lettres (France (1990))\u00a0: aucune différence."));
        // The box stays ticked, which is why the usage shown still ends with (1990).
        ui->PopupMenuLg->setCurrentIndex(ui->PopupMenuLg->findText(QStringLiteral("ch be")));
        QCOMPARE(usage->text(),
                 QStringLiteral(
                     "Usage du panneau des lettres (Belgique et Suisse (1990))\u00a0: aucune différence."));
    }

    void pastedWordsAreReadWithTheCents()
    {
        open(French);
        openReader();
        // The capital letter must not prevent the reading, and the fifty cents become two decimals
        // after the comma.
        QApplication::clipboard()->setText(
            QStringLiteral("Deux cent quatre-vingt mille euros et cinquante centimes"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(figures->text(), QStringLiteral("280 000,50"));
        QVERIFY(button->isEnabled());
    }

    // Past what a double holds exactly, the figures shown are those read, to the last one.
    void largeAmountsAreShownExactly_data()
    {
        // The words use the long scale: a billiard is 10^15, a trillion 10^18, a décilliard 10^63.
        // Above 2^53, about 9 x 10^15, doubles are at least 2 apart, so 10^16 + 1 would lose its
        // last figure. Near 2 x 10^18 they are 256 apart, and the 300 could not be kept either.
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("shown");
        QTest::newRow("17 figures") << "dix billiards un euros"
                                    << "10 000 000 000 000 001";
        QTest::newRow("19 figures and a cent") << "un trillion d'euros et un centime"
                                               << "1 000 000 000 000 000 000,01";
        QTest::newRow("hundreds after a trillion") << "deux trillions trois cents euros"
                                                   << "2 000 000 000 000 000 300";
        // 10^63 is a 1 followed by 21 groups of three zeros: 1 + 63 = 64 figures.
        QTest::newRow("64 figures") << "un décilliard d'euros"
                                    << "1" + QString(" 000").repeated(21);
    }
    void largeAmountsAreShownExactly()
    {
        QFETCH(QString, words);
        QFETCH(QString, shown);
        open(French);
        openReader();
        QApplication::clipboard()->setText(words);
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(figures->text(), shown);
    }

    void aWordThatIsNoNumberIsNamed()
    {
        open(French);
        openReader();
        // "vingt" alone would be a number, but one unknown word spoils the whole: the figures give
        // way to a message naming it, and the button stays disabled.
        QTest::keyClicks(field, QStringLiteral("vingt pommes"));
        QCOMPARE(figures->text(),
                 QStringLiteral("«\u00a0pommes\u00a0» n'est pas un nombre écrit en lettres."));
        QVERIFY(!button->isEnabled());
        QCOMPARE(rules->toPlainText(), QString());
    }

    // The button hands the figures to the number field: every panel shows the amount.
    void theButtonFillsTheNumberField()
    {
        open(French);
        openReader();
        QTest::keyClicks(field, QStringLiteral("mille neuf cent quatre-vingt-quatre euros douze centimes"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The main window's panels update after the click, so they are waited for. The amount
        // comes back in words exactly as it was typed.
        QTRY_COMPARE(words(), QStringLiteral("mille neuf cent quatre-vingt-quatre euros douze centimes"));
        // The spaces that group the figures are removed, so that the value alone is compared.
        QCOMPARE(ui->EditFieldNbre->text().remove(u' '), QStringLiteral("1984,12"));
        // A whole amount: the decomposition follows too.
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        // Selecting everything makes the typing replace the first amount instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Mille neuf cent quatre-vingt-quatre"));
        QCOMPARE(figures->text(), QStringLiteral("1 984"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The words panel writes the cents even when there are none, although the typed words
        // named neither euros nor cents.
        QTRY_COMPARE(words(), QStringLiteral("mille neuf cent quatre-vingt-quatre euros zéro centime"));
        // Six factors of 2 make 64, and 64 x 31 = 1984.
        QTRY_COMPARE(decomposition(), QStringLiteral("2 x 2 x 2 x 2 x 2 x 2 x 31"));
    }
};

QTEST_MAIN(WinLireMontantTest)
#include "WinLireMontantTest.moc"
