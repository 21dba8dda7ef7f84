// SPDX-License-Identifier: GPL-3.0-or-later
// The prime list window, driven through the real main window that shows it.
#include "WinMainHarness.h"
#include "ui_services/ui/WindowPlacement.h"

#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/PrimeTableWriter.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QFile>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// The list window's controls, found by their names.
struct ListControls {
    explicit ListControls(const QWidget* win)
    {
        const auto find = [win](auto*& control, const char* name) {
            control = win->findChild<std::remove_reference_t<decltype(*control)>*>(QString::fromLatin1(name));
            if (control == nullptr)
                GuiTestFixture::fail(QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
        };
        find(PushButtonCalcPrems, "PushButtonCalcPrems");
        find(EditFieldFin, "EditFieldFin");
        find(StaticTextAffDu, "StaticTextAffDu");
        find(EditFieldAffDu, "EditFieldAffDu");
        find(StaticTextAffAu, "StaticTextAffAu");
        find(EditFieldAffAu, "EditFieldAffAu");
        find(StaticTextEme, "StaticTextEme");
        find(TxtAreaListeNbres1ers, "TxtAreaListeNbres1ers");
        find(StaticTextNbNbre1ers, "StaticTextNbNbre1ers");
        find(EditFieldNbNbresLigne, "EditFieldNbNbresLigne");
        find(PushButtonFichier, "PushButtonFichier");
        find(ProgressWheel2, "ProgressWheel2");
    }
    QList<QWidget*> all() const
    {
        return {PushButtonCalcPrems,
                EditFieldFin,
                StaticTextAffDu,
                EditFieldAffDu,
                StaticTextAffAu,
                EditFieldAffAu,
                StaticTextEme,
                TxtAreaListeNbres1ers,
                StaticTextNbNbre1ers,
                EditFieldNbNbresLigne,
                PushButtonFichier,
                ProgressWheel2};
    }
    // The controls that EnableMenuBoutons holds during a computation.
    QList<QWidget*> commands() const
    {
        return {PushButtonCalcPrems,
                EditFieldFin,
                EditFieldAffDu,
                EditFieldAffAu,
                TxtAreaListeNbres1ers,
                EditFieldNbNbresLigne,
                PushButtonFichier};
    }

    QPushButton* PushButtonCalcPrems = nullptr;
    QLineEdit* EditFieldFin = nullptr;
    QLabel* StaticTextAffDu = nullptr;
    QLineEdit* EditFieldAffDu = nullptr;
    QLabel* StaticTextAffAu = nullptr;
    QLineEdit* EditFieldAffAu = nullptr;
    QLabel* StaticTextEme = nullptr;
    QPlainTextEdit* TxtAreaListeNbres1ers = nullptr;
    QLabel* StaticTextNbNbre1ers = nullptr;
    QLineEdit* EditFieldNbNbresLigne = nullptr;
    QPushButton* PushButtonFichier = nullptr;
    QWidget* ProgressWheel2 = nullptr;
};

QString Plain(const QLineEdit* field)
{
    return QString(field->text()).remove(u' ');
}

QString Count(const char* grouped)
{
    return QString::fromUtf8(grouped) + Localisation::Txt_NombresPremiers();
}

} // namespace

class ListWindowTest : public WinMainTestCase {
    Q_OBJECT

    WinNbresPremiers* list = nullptr;
    std::unique_ptr<ListControls> lc;

    // Opens the list window with the "Liste" segment, as the user does.
    void openList()
    {
        ui->SegButtListNb1ers->click();
        list = w->findChild<WinNbresPremiers*>(QStringLiteral("WinNbresPremiers"));
        QVERIFY(list != nullptr);
        QTRY_VERIFY(list->isVisible());
        lc = std::make_unique<ListControls>(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
    }
    // Types a limit and presses Return in the limit field.
    void compute(const QString& limit)
    {
        lc->EditFieldFin->setFocus(Qt::MouseFocusReason);
        lc->EditFieldFin->selectAll();
        QTest::keyClicks(lc->EditFieldFin, limit);
        QTest::keyClick(lc->EditFieldFin, Qt::Key_Return);
    }
    // The test display moves the activation to the main window now and then: the field being
    // edited shows plain figures only in the active window.
    void activateList()
    {
        list->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), list);
    }
    void verifyCommandsHeld(bool held)
    {
        for (const QWidget* control : lc->commands())
            QCOMPARE(control->isEnabled(), !held);
        QCOMPARE(GuiTestFixture::busy().CommandsFree(), !held);
    }

  private slots:
    void cleanup()
    {
        lc.reset();
        list = nullptr;
        close();
    }

    void firstOpeningShowsTheFourPrimes()
    {
        open();
        openList();
        QVERIFY(ui->SegButtListNb1ers->isChecked());
        QCOMPARE(list->windowTitle(), Localisation::WinNbresTitre());
        QCOMPARE(list->width(), WinNbresPremiers::WindowWidth);
        QCOMPARE(list->minimumWidth(), list->maximumWidth());
        QCOMPARE(list->minimumHeight(), WinNbresPremiers::MinHeight);
        QCOMPARE(lc->EditFieldAffDu->text(), QStringLiteral("1"));
        QCOMPARE(lc->EditFieldAffAu->text(), QStringLiteral("4"));
        QCOMPARE(lc->TxtAreaListeNbres1ers->toPlainText(), QStringLiteral("\t2\t3\t5\t7"));
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("4"));
        QCOMPARE(lc->EditFieldFin->text(), QStringLiteral("7"));
        QCOMPARE(list->focusWidget(), lc->EditFieldFin);
        QCOMPARE(lc->EditFieldFin->selectedText(), QStringLiteral("7"));
        QCOMPARE(lc->EditFieldNbNbresLigne->text(), QStringLiteral("10"));
        QCOMPARE(lc->PushButtonFichier->text(), Localisation::Btn_SauvFich());
        QVERIFY(!lc->ProgressWheel2->isVisible());
        for (const QWidget* control : lc->all())
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }

    void storedBoundsOffTheScreenAreReplaced()
    {
        open();
        h->app->State().WinNBP = {100, 20, 520, 585};
        openList();
        const QSize screen = Fncts::MainScreenSize();
        QCOMPARE(list->geometry(), QRect(screen.width() - 520 - 10, 60, 520, 400));
        QCOMPARE(h->app->State().WinNBP, (QList<qint16>{qint16(screen.width() - 530), 60, 520, 400}));
        // Closed by the segment: the window records where it is.
        list->setGeometry(40, 70, 520, 450);
        ui->SegButtListNb1ers->click();
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(h->app->State().WinNBP, (QList<qint16>{40, 70, 520, 450}));
        openList();
        QCOMPARE(list->geometry(), QRect(40, 70, 520, 450));
    }

    // Ranks typed in the two rank fields with a table of exactly 10 000 primes (up to 104 729).
    void rankRulesOnReturn_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("returnInFirst");
        QTest::addColumn<QString>("shownFirst");
        QTest::addColumn<QString>("shownLast");
        QTest::addColumn<QString>("firstLine");
        // clang-format off
        QTest::newRow("zeros keep the end") << "0" << "0" << false << "8001" << "10000"
                                            << "\t81817\t81839\t81847\t81853\t81869\t81883";
        QTest::newRow("reversed, Return in the first") << "500" << "100" << true << "500" << "2499"
                                                       << "\t3571\t3581\t3583\t3593\t3607\t3613";
        QTest::newRow("reversed, Return in the last") << "500" << "100" << false << "1" << "100"
                                                      << "\t2\t3\t5\t7\t11\t13";
        QTest::newRow("beyond the table") << "20000" << "30000" << true << "8001" << "10000"
                                          << "\t81817\t81839\t81847\t81853\t81869\t81883";
        // clang-format on
    }
    void rankRulesOnReturn()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, returnInFirst);
        QFETCH(QString, shownFirst);
        QFETCH(QString, shownLast);
        QFETCH(QString, firstLine);
        open();
        openList();
        compute(QStringLiteral("104729"));
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("10 000"));
        QVERIFY(lc->EditFieldAffDu->isEnabled());
        activateList();
        h->clearField(lc->EditFieldAffDu);
        QTest::keyClicks(lc->EditFieldAffDu, first);
        h->clearField(lc->EditFieldAffAu);
        QTest::keyClicks(lc->EditFieldAffAu, last);
        QLineEdit* field = returnInFirst ? lc->EditFieldAffDu : lc->EditFieldAffAu;
        activateList();
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(Plain(lc->EditFieldAffDu), shownFirst);
        QCOMPARE(Plain(lc->EditFieldAffAu), shownLast);
        const QString text = lc->TxtAreaListeNbres1ers->toPlainText();
        QCOMPARE(text.section(u'\n', 0, 0), firstLine);
        QCOMPARE(text.count(u'\t'), shownLast.toInt() - shownFirst.toInt() + 1);
        // The field being edited shows plain figures, the other one is grouped (Format Auto).
        QLineEdit* other = returnInFirst ? lc->EditFieldAffAu : lc->EditFieldAffDu;
        QCOMPARE(field->text(), Plain(field));
        QCOMPARE(other->text().contains(u' '), Plain(other).size() > 3);
    }

    void computationToTenMillionShowsTheLastPrimes()
    {
        open();
        openList();
        // Answered at once by counting and sieving the last stretch: no job, the table as it was.
        compute(QStringLiteral("10000000"));
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("664 579"));
        QVERIFY(!w->Jobs().CalculEnCours());
        verifyCommandsHeld(false);
        QCOMPARE(w->Jobs().Table()->size(), quint64{4});
        QCOMPARE(w->Jobs().Known().count(), quint64{664'579});
        QCOMPARE(Plain(lc->EditFieldFin), QStringLiteral("9999991"));
        QCOMPARE(Plain(lc->EditFieldAffDu), QStringLiteral("662580"));
        QCOMPARE(Plain(lc->EditFieldAffAu), QStringLiteral("664579"));
        const QString text = lc->TxtAreaListeNbres1ers->toPlainText();
        QCOMPARE(text.count(u'\t'), 2000);
        QVERIFY(text.endsWith(QStringLiteral("\n\t9999973\t9999991")));
        // Format Auto off: the count and the fields that are not being edited are plain.
        ui->CheckBoxFormatAuto->click();
        QCOMPARE(lc->EditFieldAffDu->text(), QStringLiteral("662580"));
        QCOMPARE(lc->EditFieldAffAu->text(), QStringLiteral("664579"));
    }

    // Twelve-figure primes still go six to a line with every column in sight: the list's font is
    // made smaller rather than the last column hidden behind a sideways scroll.
    void largestPrimesFitSixToALine()
    {
        open();
        openList();
        compute(QStringLiteral("999999999999"));
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("37 607 912 018"));
        const QString text = lc->TxtAreaListeNbres1ers->toPlainText();
        QVERIFY(text.contains(QStringLiteral("\t999999999899")));
        QCOMPARE(lc->TxtAreaListeNbres1ers->horizontalScrollBar()->maximum(), 0);
        QVERIFY(lc->TxtAreaListeNbres1ers->font().pointSizeF() < list->font().pointSizeF());
    }

    // The largest limit with a small memory budget: the count, the last 2000 primes and any stretch
    // by rank come from counting and sieving, at once; the table stays within its budget.
    void anyLimitAndAnyRankWhateverTheBudget()
    {
        open();
        w->Jobs().SetMemoryBudget(quint64{64} << 20);
        openList();
        compute(QStringLiteral("999999999999"));
        QVERIFY(!w->Jobs().CalculEnCours());
        QCOMPARE(h->fixture->dialogs().size(), 0);
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("37 607 912 018"));
        QCOMPARE(Plain(lc->EditFieldFin), QStringLiteral("999999999989"));
        QCOMPARE(Plain(lc->EditFieldAffDu), QStringLiteral("37607910019"));
        QCOMPARE(Plain(lc->EditFieldAffAu), QStringLiteral("37607912018"));
        QString text = lc->TxtAreaListeNbres1ers->toPlainText();
        QCOMPARE(text.count(u'\t'), 2000);
        QVERIFY(text.endsWith(QStringLiteral("\t999999999959\n\t999999999961\t999999999989")));
        QVERIFY(w->Jobs().Table()->bytesReserved() <= quint64{64} << 20);

        // Eleven figures in the rank fields: the stretch from rank 30 000 000 000.
        activateList();
        h->clearField(lc->EditFieldAffDu);
        QTest::keyClicks(lc->EditFieldAffDu, QStringLiteral("30000000000"));
        QCOMPARE(Plain(lc->EditFieldAffDu), QStringLiteral("30000000000"));
        h->clearField(lc->EditFieldAffAu);
        QTest::keyClicks(lc->EditFieldAffAu, QStringLiteral("30000000011"));
        activateList();
        lc->EditFieldAffDu->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(lc->EditFieldAffDu, Qt::Key_Return);
        QCOMPARE(Plain(lc->EditFieldAffAu), QStringLiteral("30000000011"));
        text = lc->TxtAreaListeNbres1ers->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("\t790645490053\t790645490059\t790645490111")));
        QCOMPARE(text.count(u'\t'), 12);
        // A twelfth figure is not taken.
        activateList();
        lc->EditFieldAffDu->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(lc->EditFieldAffDu, Qt::Key_End);
        QTest::keyClicks(lc->EditFieldAffDu, QStringLiteral("7"));
        QCOMPARE(Plain(lc->EditFieldAffDu), QStringLiteral("30000000000"));

        // Ranks near the end, typed into the last rank field.
        activateList();
        h->clearField(lc->EditFieldAffAu);
        QTest::keyClicks(lc->EditFieldAffAu, QStringLiteral("37607912016"));
        QTest::keyClick(lc->EditFieldAffAu, Qt::Key_Return);
        QCOMPARE(Plain(lc->EditFieldAffDu), QStringLiteral("37607910017"));
        text = lc->TxtAreaListeNbres1ers->toPlainText();
        QCOMPARE(text.count(u'\t'), 2000);
        QVERIFY(text.endsWith(QStringLiteral("\t999999999959")));
    }

    // Escape reaches a job that runs (the program's job protocol), and plays nothing when nothing
    // runs: the list's own answers take no job.
    void escapeStopsARunningJob()
    {
        open();
        openList();
        compute(QStringLiteral("1000000000"));
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(h->fixture->sounds().size(), 0);
        h->startHeldDecomposition();
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(GuiTestFixture::busy().StopRequested());
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
        QCOMPARE(h->fixture->sounds().size(), 1);
        QCOMPARE(h->fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        // What the list answers is unchanged: the table holds a prefix of its range.
        QCOMPARE(lc->StaticTextNbNbre1ers->text(), Count("50 847 534"));
        verifyCommandsHeld(false);
    }

    void limitAboveTheLargestIsRefused()
    {
        open();
        openList();
        lc->EditFieldFin->setText(QStringLiteral("1000000000000"));
        lc->PushButtonCalcPrems->click();
        QVERIFY(!w->Jobs().CalculEnCours());
        QCOMPARE(h->fixture->beeps(), 1);
        QCOMPARE(lc->EditFieldFin->text(), QStringLiteral("Nb Max = 999 999 999 999"));
    }

    void closingDuringAComputationAsksToStopAndQuit()
    {
        open();
        openList();
        QSignalSpy quitAsked(ui->Quit, &QuitSequence::GoOn);
        // The list's own answers take no job: a decomposition held running is the long one here.
        h->startHeldDecomposition();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
        QVERIFY(!list->close());
        QCOMPARE(h->fixture->dialogs().size(), 1);
        const ShownDialog& asked = h->fixture->dialogs()[0];
        QCOMPARE(asked.message, Localisation::Txt_CalculEnCours());
        QCOMPARE(asked.buttons(),
                 (QStringList{Localisation::Btn_StopEtQuit(), Localisation::Btn_NePasQuit()}));
        QCOMPARE(asked.icon, Fncts::IconCaution);
        QCOMPARE(h->fixture->beeps(), 1);
        // "Ne pas quitter": the computation goes on, the window stays.
        QVERIFY(list->isVisible());
        QVERIFY(w->Jobs().CalculEnCours());
        QVERIFY(!GuiTestFixture::busy().StopRequested());
        QVERIFY(!ui->Quit->GoOnPending());

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        QVERIFY(!list->close());
        QVERIFY(GuiTestFixture::busy().StopRequested());
        QCOMPARE(h->fixture->sounds().size(), 1);
        QCOMPARE(h->fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        QVERIFY(h->fixture->sounds()[0].wait);
        QVERIFY(ui->Quit->GoOnPending() || quitAsked.count() > 0);
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
        QVERIFY(quitAsked.count() >= 1);
        // Once the job has ended, the quit sequence closes the program, the list window with it.
        QTRY_COMPARE(h->fixture->quits(), 1);
        QVERIFY(!list->isVisible());
    }

    void closingFollowsTheCommandsAndTheQuit()
    {
        open();
        openList();
        // An operation holds the commands: the user's close is refused with a beep.
        std::optional<Busy::Hold> held;
        held.emplace(w->ProgramBusy().HoldCommands(Busy::HoldKind::Window));
        QVERIFY(!list->close());
        QCOMPARE(h->fixture->beeps(), 1);
        QVERIFY(ui->SegButtListNb1ers->isChecked());
        // The application quitting before its quit sequence: the sequence goes on with it.
        held.reset();
        QVERIFY(!w->CloseListWindow());
        QVERIFY(ui->Quit->GoOnPending());
        QVERIFY(list->isVisible());
        // Once the quit sequence has begun, any close of the window belongs to it.
        held.emplace(w->ProgramBusy().HoldCommands(Busy::HoldKind::Window));
        h->app->State().DrapOkQuit = true;
        QVERIFY(list->close());
        QVERIFY(!ui->SegButtListNb1ers->isChecked());
        QCOMPARE(h->fixture->beeps(), 1);
    }

    void closedWithAnEmptyPerLineCountPutsTen()
    {
        open();
        openList();
        h->clearField(lc->EditFieldNbNbresLigne);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        ui->SegButtListNb1ers->click();
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->dialogs()[0].message, Localisation::Txt_VsPouvPasMettre0());
        QCOMPARE(lc->EditFieldNbNbresLigne->text(), QStringLiteral("10"));
        QCOMPARE(h->app->State().NbreNbPparLigne, qint16{10});
        QVERIFY(!ui->SegButtListNb1ers->isChecked());
    }

    void startsWithTheListWindowOpen()
    {
        h = std::make_unique<WinMainHarness>(French, [](GuiTestFixture& fixture) {
            QFile settings(fixture.settingsFilePath());
            QVERIFY(settings.open(QIODevice::Append));
            settings.write("Liste Nb1ers Visible :@: True\r\nNbre Nb Prem par Lignes :@: 12\r\n");
        });
        w = h->win;
        ui = &h->ui;
        list = w->findChild<WinNbresPremiers*>(QStringLiteral("WinNbresPremiers"));
        QVERIFY(list != nullptr);
        QTRY_VERIFY(list->isVisible());
        lc = std::make_unique<ListControls>(list);
        QVERIFY(ui->SegButtListNb1ers->isChecked());
        QVERIFY(!ui->EditFieldNbre->hasFocus());
        QCOMPARE(lc->TxtAreaListeNbres1ers->toPlainText(), QStringLiteral("\t2\t3\t5\t7"));
        QCOMPARE(lc->EditFieldNbNbresLigne->text(), QStringLiteral("12"));
        // The list window's limit field is the one that takes the keys in that window.
        QCOMPARE(list->focusWidget(), lc->EditFieldFin);
    }
};

QTEST_MAIN(ListWindowTest)
#include "ListWindowTest.moc"
