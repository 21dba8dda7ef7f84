// SPDX-License-Identifier: GPL-3.0-or-later
// The decomposition panel and its background jobs, driven through the real main window.
#include "WinMainHarness.h"

#include "messages/core/Localisation.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/MyDialogBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

namespace {
// The program's text for a decomposition left unfinished. Any carriage return in it becomes a line
// feed, so that it can be compared directly with what decomposition() returns.
QString ForBigNumbers()
{
    return Localisation::Txt_PourLesGdsNbres().replace(u'\r', u'\n');
}
} // namespace

// Each test opens the main window, types a number or starts a job held back by h->release, then
// lets the event loop run until the decomposition text settles. Setting h->release lets the held
// work finish, while Escape or closing the window ends it through the stop request. Results, holds
// and timers all reach the window through the event loop, so a test waits with the QTRY macros
// before reading state that a job changes.
class DecompPanelTest : public WinMainTestCase {
    Q_OBJECT

    // Every control that EnableMenuBoutons holds, and the three it leaves alone.
    void verifyCommandsHeld(bool held)
    {
        // The same list serves both directions: with held true each control must be disabled, with
        // held false each must be enabled again, so one call after a job proves that nothing
        // stayed greyed.
        const QWidget* listed[] = {ui->EditFieldBaseDest,
                                   ui->CheckBoxFormatAuto,
                                   ui->PopupMenuBaseOrg,
                                   ui->PopupMenuBaseDest,
                                   ui->RadioButton09AZ[0],
                                   ui->RadioButton09AZ[1],
                                   ui->TxtAreaDecomp1er,
                                   ui->SegButtListNb1ers,
                                   ui->TxtAreaLettres,
                                   ui->EditFieldMonnaies,
                                   ui->EditFieldMonnaie,
                                   ui->EditFieldCentimes,
                                   ui->EditFieldCentime,
                                   ui->CheckBoxMajusc,
                                   ui->CheckBoxTrUnion,
                                   ui->CheckBoxOrtho1990,
                                   ui->PopupMenuLg,
                                   ui->PushButtonPressPapBOrg,
                                   ui->PushButtonPressPapBDest,
                                   ui->PushButtonPressPapPrem,
                                   ui->PushButtonPressPapLettr};
        for (const QWidget* control : listed)
            QCOMPARE(control->isEnabled(), !held);
        // The number and its base stay open to typing while a job runs;
        // typingDuringAJobDispatchesOnceAtItsEnd depends on it.
        QVERIFY(ui->EditFieldNbre->isEnabled());
        QVERIFY(ui->EditFieldBaseOrg->isEnabled());
        QCOMPARE(GuiTestFixture::busy().CommandsFree(), !held);
        QCOMPARE(ui->ProgressWheel1->isVisible(), held);
        const QCursor* cursor = QApplication::overrideCursor();
        // overrideCursor() is null when no override is set, hence the test before shape(). An
        // arrow shown over the window also counts as not busy, so held false does not prove that
        // no override is left.
        QCOMPARE(cursor != nullptr && cursor->shape() == Qt::BusyCursor, held);
    }

  private slots:
    // Qt Test calls this after each test and each data row, also when a check has failed. It also
    // runs after closingDuringAJobStopsIt, which has already emptied h.
    void cleanup() { close(); }

    void factorsOfTypedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("factors");
        // clang-format off
        QTest::newRow("zero") << "0" << true << "#Erreur Nbre !";
        // A number with a real fractional part gets the same error text as zero, while the next
        // row shows that decimals which are all zero are accepted: 12,00 is decomposed as 12.
        QTest::newRow("fraction") << "12,5" << true << "#Erreur Nbre !";
        QTest::newRow("whole-with-decimals") << "12,00" << true << "2 x 2 x 3";
        QTest::newRow("one") << "1" << true << "1";
        QTest::newRow("two") << "2" << true << "2";
        QTest::newRow("prime-in-table") << "7" << true << "7";
        QTest::newRow("prime") << "97" << true << "97";
        QTest::newRow("360") << "360" << true << "2 x 2 x 2 x 3 x 3 x 5";
        QTest::newRow("million") << "1000000" << true
                                 << "2 x 2 x 2 x 2 x 2 x 2 x 5 x 5 x 5 x 5 x 5 x 5";
        // Twelve nines give 27 x 7 x 11 x 13 x 37 x 101 x 9901. Only the last factor reaches four
        // digits, so it alone differs between this row and the plain one: 9 901 against 9901.
        QTest::newRow("largest-grouped") << "999999999999" << true
                                         << "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9 901";
        QTest::newRow("largest-plain") << "999999999999" << false
                                       << "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9901";
        // clang-format on
    }
    void factorsOfTypedNumbers()
    {
        open();
        QFETCH(QString, typed);
        QFETCH(bool, grouped);
        QFETCH(QString, factors);
        // Set before typing, so that the factors are drawn in the row's format from the start.
        ui->CheckBoxFormatAuto->setChecked(grouped);
        h->type(ui->EditFieldNbre, typed);
        QTRY_COMPARE(decomposition(), factors);
        QVERIFY(!w->Jobs().CalculEnCours());
        // A finished decomposition leaves nothing for the button to do, and the error rows expect
        // it disabled as well.
        QVERIFY(!ui->PushButtDecomposer->isEnabled());
    }

    // Factors whose product differs from the number (forced: one factor more) are still shown,
    // with "Décomposer" enabled, and warned about unless it is the last discrepancy reported;
    // both numbers of the message are grouped whatever Format Auto says. Typed numbers are
    // decomposed at once, "Décomposer" then on the worker thread: both report the same way.
    void recompositionDiscrepancyWarnsOncePerDiscrepancy_data()
    {
        QTest::addColumn<QString>("typed");
        // Qt Test requires the type of the row's value to match its column exactly, which is why
        // the rows write quint64{5} and not a plain 5.
        QTest::addColumn<quint64>("extraFactor");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("timed") << "12" << quint64{5} << "2 x 2 x 3 x 5"
                               << "Il y a une erreur de décomposition\u00a0!\rNombre Décomposé = 12 "
                                  "\rNombre Recomposé = 60 ";
        // Shows the two formats side by side: the factor is drawn as 1000 because Format Auto is
        // unticked, while the message groups 1234 x 1000 as 1 234 000.
        QTest::newRow("grouped-message") << "1234" << quint64{1000} << "2 x 617 x 1000"
                                         << "Il y a une erreur de décomposition\u00a0!\rNombre Décomposé = "
                                            "1 234 \rNombre Recomposé = 1 234 000 ";
        // The added factor goes to the end of the list and is not sorted, hence 5 x 2; the product
        // is 10.
        QTest::newRow("within-the-table") << "5" << quint64{2} << "5 x 2"
                                       << "Il y a une erreur de décomposition\u00a0!\rNombre Décomposé = 5 "
                                          "\rNombre Recomposé = 10 ";
        // clang-format on
    }
    void recompositionDiscrepancyWarnsOncePerDiscrepancy()
    {
        open();
        QFETCH(QString, typed);
        QFETCH(quint64, extraFactor);
        QFETCH(QString, plain);
        QFETCH(QString, message);
        h->type(ui->EditFieldNbre, typed);
        // The typed number must be fully decomposed before the factors are altered below.
        // Otherwise the typing itself could raise the warning, and the text kept in factors would
        // already contain the extra one.
        QTRY_VERIFY(!ui->TimerTempo->isActive() && !w->Jobs().CalculEnCours() && !decomposition().isEmpty());
        const QString factors = decomposition();
        Seams::AlterDecompFactors.Set(
            [extraFactor](quint64, std::vector<quint64>& found) { found.push_back(extraFactor); });

        // Queued before the click because the dialog opens during the redraw that the click
        // causes. The check inside it shows that the calculation still counts as under way while
        // the warning is up.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [this] { QVERIFY(w->Jobs().CalculEnCours()); });
        ui->CheckBoxFormatAuto->click(); // unticked: the decomposition is drawn again
        QTRY_COMPARE(decomposition(), plain);
        QVERIFY(!w->Jobs().CalculEnCours());
        QVERIFY(ui->PushButtDecomposer->isEnabled());
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        // Checked before the first dialog is read: a failed QCOMPARE leaves the test, so index 0
        // is never used on an empty list.
        QCOMPARE(h->fixture->dialogs().size(), 1);
        const ShownDialog& shown = h->fixture->dialogs()[0];
        QCOMPARE(shown.message, message);
        QCOMPARE(shown.explanation, QStringLiteral("Merci de contacter l'auteur du logiciel"));
        QCOMPARE(shown.buttons(), QStringList{QStringLiteral("Ok")});
        QCOMPARE(shown.icon, Fncts::IconCaution);
        QVERIFY(!shown.hadParent);
        QCOMPARE(h->fixture->beeps(), 1);

        // The same discrepancy again, on the worker thread: shown, not reported.
        QTest::mouseClick(ui->PushButtDecomposer, Qt::LeftButton);
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
        QCOMPARE(decomposition(), plain);
        QVERIFY(ui->PushButtDecomposer->isEnabled());
        // No second answer was queued; the count staying at one, with a single beep, shows that
        // the repeated discrepancy was not reported.
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->beeps(), 1);

        // With the alteration removed, the next click ticks Format Auto again and redraws, so the
        // text must return to the one saved in factors and the button must be disabled.
        Seams::AlterDecompFactors.Set({});
        ui->CheckBoxFormatAuto->click();
        QTRY_COMPARE(decomposition(), factors);
        QVERIFY(!ui->PushButtDecomposer->isEnabled());
    }

    // Typing decomposes at once, within the table's primes and beyond them: no job starts, so no
    // command is greyed, no "…" and no busy cursor come between two keystrokes.
    void typedNumbersNeverHoldTheCommands()
    {
        open();
        QSignalSpy jobs(&w->Jobs(), &PrimeJobs::JobStarted);
        QSignalSpy held(&w->ProgramBusy(), &Busy::CommandsEnabled);
        QStringList seen;
        // Every intermediate text is recorded, since waiting for the final one would miss a "…"
        // shown only briefly. A QCOMPARE failing in here leaves just the lambda, but still marks
        // the test as failed.
        connect(ui->TxtAreaDecomp1er, &QPlainTextEdit::textChanged, this, [&] {
            seen.append(decomposition());
            QCOMPARE(QApplication::overrideCursor(), nullptr);
        });
        h->type(ui->EditFieldNbre, QStringLiteral("5"));
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        h->clearField(ui->EditFieldNbre);
        // The largest prime below 10^12, so its only factor is itself and no small divisor
        // shortens the search.
        h->type(ui->EditFieldNbre, QStringLiteral("999999999989"));
        QTRY_COMPARE(decomposition(), QStringLiteral("999 999 999 989"));
        QVERIFY(!seen.contains(QStringLiteral("…")));
        QCOMPARE(jobs.size(), 0);
        QCOMPARE(held.size(), 0);
        // Needed besides the count of announcements, because dialog and window holds take the
        // commands without emitting CommandsEnabled.
        QVERIFY(GuiTestFixture::busy().CommandsFree());
    }

    void primeBeyondTheSeedTable()
    {
        open();
        h->type(ui->EditFieldNbre, QStringLiteral("1000003"));
        // Any text ends the wait, either the factors or the text for an unfinished decomposition;
        // the branch below tells them apart.
        QTRY_VERIFY(!w->Jobs().CalculEnCours() && !decomposition().isEmpty());
        if (decomposition() == ForBigNumbers()) {
            // Timed out on a slow machine: the button finishes on the background thread.
            QVERIFY(ui->PushButtDecomposer->isEnabled());
            QTest::mouseClick(ui->PushButtDecomposer, Qt::LeftButton);
        }
        QTRY_COMPARE(decomposition(), QStringLiteral("1 000 003"));
        // 1000003 was found to be prime without the table growing to reach it: its square root is
        // just above 1000, so trying the primes up to 997 is enough.
        QVERIFY(w->Jobs().Table()->last() < 1'000'003);
    }

    void backgroundJobHoldsCommandsUntilItEnds()
    {
        open();
        h->startHeldDecomposition();
        verifyCommandsHeld(true);
        h->release = true;
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        // Not retried: once the factors are visible, the controls, the progress wheel and the
        // pointer must already be back.
        verifyCommandsHeld(false);
        QVERIFY(!w->Jobs().CalculEnCours());
        QVERIFY(w->ProgramBusy().CommandsFree());
    }

    void escapeStopsABackgroundJob()
    {
        open();
        h->startHeldDecomposition();
        QTest::keyClick(ui->EditFieldNbre, Qt::Key_Escape);
        // h->release is still false here, so only the stop request can have ended the work.
        QTRY_COMPARE(decomposition(), ForBigNumbers());
        QVERIFY(ui->PushButtDecomposer->isEnabled());
        verifyCommandsHeld(false);
        QCOMPARE(h->fixture->sounds().size(), 1);
        QCOMPARE(h->fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        QVERIFY(h->fixture->sounds()[0].wait);

        // Set only after the stop has been checked. The job started by the next click then finds
        // the way open and runs to its end, giving 5.
        h->release = true;
        QTest::mouseClick(ui->PushButtDecomposer, Qt::LeftButton);
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        QVERIFY(!ui->PushButtDecomposer->isEnabled());
    }

    void secondEscapeDuringAStopPlaysNothing()
    {
        open();
        h->startHeldDecomposition();
        QTest::keyClick(w, Qt::Key_Escape);
        // Sent before the test waits for the stopped job's text, so that it falls within the stop
        // begun by the first key.
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(decomposition(), ForBigNumbers());
        QCOMPARE(h->fixture->sounds().size(), 1);
    }

    void jobEndingUnderADialogWaitsForIt()
    {
        open();
        h->startHeldDecomposition();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [this] {
            h->release = true;
            QTRY_VERIFY(ui->JobThread->isFinished());
            // The thread's end has come back to the UI thread, and the result still waits.
            QTRY_VERIFY(!w->ProgramBusy().WorkRunning());
            // Delivers whatever is already queued. Without this, the "…" checked next could merely
            // mean that the result had not had its turn yet.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(decomposition(), QStringLiteral("…"));
            QVERIFY(w->Jobs().CalculEnCours());
            QVERIFY(!ui->CheckBoxFormatAuto->isEnabled());
            QVERIFY(ui->ProgressWheel1->isVisible());
        });
        Fncts::MyDialogBox(
            Localisation::Txt_ResetMonnaiDef(), {}, Localisation::Btn_Ok(), {}, {}, Fncts::IconNote);
        // The result is expected only now that the dialog has closed and the event loop runs
        // again.
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        QVERIFY(!w->Jobs().CalculEnCours());
        verifyCommandsHeld(false);
    }

    void typingDuringAJobDispatchesOnceAtItsEnd()
    {
        open();
        h->startHeldDecomposition();
        QCOMPARE(words(), QStringLiteral("cinq euros zéro centime"));
        // Created once the words for 5 are in place, so it counts only the changes caused by
        // typing during the job.
        QSignalSpy wordsChanged(ui->TxtAreaLettres, &QPlainTextEdit::textChanged);
        // The digits are added after the 5 already in the field, giving 573, which is 3 x 191.
        QTest::keyClicks(ui->EditFieldNbre, QStringLiteral("73"));
        QCOMPARE(ui->EditFieldNbre->text(), QStringLiteral("573"));
        QTRY_VERIFY(ui->TimerTempo->isActive());
        // The timer is running but the words stay those of 5 as long as the job is held.
        QCOMPARE(wordsChanged.count(), 0);
        h->release = true;
        QTRY_COMPARE(words(), QStringLiteral("cinq cent soixante-treize euros zéro centime"));
        QTRY_COMPARE(decomposition(), QStringLiteral("3 x 191"));
        QVERIFY(!ui->TimerTempo->isActive());
        // Two keystrokes lead to a single update: the words go straight from 5 to 573, without
        // passing through 57.
        QCOMPARE(wordsChanged.count(), 1);
    }

    void closingDuringAJobStopsIt()
    {
        open();
        h->startHeldDecomposition();
        // The close asks first; "Stopper et quitter" stops the job and the window closes once it
        // has ended.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        // close() returns false because the window refuses to close while the job still runs; the
        // actual closing follows from the event loop.
        QVERIFY(!w->close());
        QVERIFY(GuiTestFixture::busy().StopRequested());
        // h->release is never set in this test, so the thread ends because of the stop request
        // alone.
        QTRY_VERIFY(ui->JobThread->isFinished());
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(h->fixture->quits(), 1);
        // The harness is destroyed here and not in cleanup(), so that the next check can see that
        // no override pointer outlives it.
        h.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void listSegmentDuringAJobIsHeld()
    {
        open();
        h->startHeldDecomposition();
        QVERIFY(!ui->SegButtListNb1ers->isEnabled());
        QVERIFY(!ui->CheckBoxFormatAuto->isEnabled());
        // Lets the held work finish, so that no job is still running when cleanup() closes the
        // window.
        h->release = true;
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
    }
};

// Supplies main() with the application object and runs the private slots as tests, once per row
// where a _data function exists. The moc output is included after it because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(DecompPanelTest)
#include "DecompPanelTest.moc"
