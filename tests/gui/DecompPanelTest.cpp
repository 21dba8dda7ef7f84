// SPDX-License-Identifier: GPL-3.0-or-later
// The decomposition panel and its background jobs, driven through the real main window.
#include "WinMainHarness.h"

#include "main_window/ui/CopyButton.h"
#include "main_window/ui/ProgressWheel.h"
#include "messages/core/Localisation.h"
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
QString ForBigNumbers() { return Localisation::Txt_PourLesGdsNbres().replace(u'\r', u'\n'); }
} // namespace

class DecompPanelTest : public WinMainTestCase {
    Q_OBJECT

    // Every control that EnableMenuBoutons holds, and the three it leaves alone.
    void verifyCommandsHeld(bool held)
    {
        const QWidget* listed[] = {
            w->EditFieldBaseDest,      w->CheckBoxFormatAuto,     w->PopupMenuBaseOrg,
            w->PopupMenuBaseDest,      w->RadioButton09AZ[0],     w->RadioButton09AZ[1],
            w->TxtAreaDecomp1er,       w->SegButtListNb1ers,      w->TxtAreaLettres,
            w->EditFieldMonnaies,      w->EditFieldMonnaie,       w->EditFieldCentimes,
            w->EditFieldCentime,       w->CheckBoxMajusc,         w->CheckBoxTrUnion,
            w->PopupMenuLg,            w->PushButtonPressPapBOrg, w->PushButtonPressPapBDest,
            w->PushButtonPressPapPrem, w->PushButtonPressPapLettr};
        for (const QWidget* control : listed) QCOMPARE(control->isEnabled(), !held);
        QVERIFY(w->EditFieldNbre->isEnabled());
        QVERIFY(w->EditFieldBaseOrg->isEnabled());
        QCOMPARE(Flags::DrapMenu, !held);
        QCOMPARE(w->ProgressWheel1->isVisible(), held);
        const QCursor* cursor = QApplication::overrideCursor();
        QCOMPARE(cursor != nullptr && cursor->shape() == Qt::BusyCursor, held);
    }

    // Starts a background job that stays running: with 2, 3, 5, 7 known, 5 lies below the
    // largest known prime.
    void startHeldJob()
    {
        h->holdJobs();
        h->type(w->EditFieldNbre, QStringLiteral("5"));
        QTRY_COMPARE(decomposition(), QStringLiteral("…"));
        QVERIFY(w->CalculEnCours);
    }

  private slots:
    void cleanup() { close(); }

    void factorsOfTypedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("factors");
        QTest::newRow("zero") << "0" << true << "#Erreur Nbre !";
        QTest::newRow("fraction") << "12,5" << true << "#Erreur Nbre !";
        QTest::newRow("whole-with-decimals") << "12,00" << true << "2 x 2 x 3";
        QTest::newRow("one") << "1" << true << "1";
        QTest::newRow("two") << "2" << true << "2";
        QTest::newRow("prime-in-table") << "7" << true << "7";
        QTest::newRow("prime") << "97" << true << "97";
        QTest::newRow("360") << "360" << true << "2 x 2 x 2 x 3 x 3 x 5";
        QTest::newRow("million") << "1000000" << true
                                 << "2 x 2 x 2 x 2 x 2 x 2 x 5 x 5 x 5 x 5 x 5 x 5";
        QTest::newRow("largest-grouped") << "999999999999" << true
                                         << "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9 901";
        QTest::newRow("largest-plain") << "999999999999" << false
                                       << "3 x 3 x 3 x 7 x 11 x 13 x 37 x 101 x 9901";
    }
    void factorsOfTypedNumbers()
    {
        open();
        QFETCH(QString, typed);
        QFETCH(bool, grouped);
        QFETCH(QString, factors);
        w->CheckBoxFormatAuto->setChecked(grouped);
        h->type(w->EditFieldNbre, typed);
        QTRY_COMPARE(decomposition(), factors);
        QVERIFY(!w->CalculEnCours);
        QVERIFY(!w->PushButtDecomposer->isEnabled());
    }

    void primeBeyondTheSeedTable()
    {
        open();
        h->type(w->EditFieldNbre, QStringLiteral("1000003"));
        QTRY_VERIFY(!w->CalculEnCours && !decomposition().isEmpty());
        if (decomposition() == ForBigNumbers()) {
            // Timed out on a slow machine: the button finishes on the background thread.
            QVERIFY(w->PushButtDecomposer->isEnabled());
            QTest::mouseClick(w->PushButtDecomposer, Qt::LeftButton);
        }
        QTRY_COMPARE(decomposition(), QStringLiteral("1 000 003"));
        QVERIFY(w->Nbres_Premiers.last() < 1'000'003);
    }

    void backgroundJobHoldsCommandsUntilItEnds()
    {
        open();
        startHeldJob();
        verifyCommandsHeld(true);
        h->release = true;
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        verifyCommandsHeld(false);
        QVERIFY(!w->CalculEnCours);
        QCOMPARE(w->TimerThr->interval(), 1);
    }

    void escapeStopsABackgroundJob()
    {
        open();
        startHeldJob();
        QTest::keyClick(w->EditFieldNbre, Qt::Key_Escape);
        QTRY_COMPARE(decomposition(), ForBigNumbers());
        QVERIFY(w->PushButtDecomposer->isEnabled());
        verifyCommandsHeld(false);
        QCOMPARE(h->fixture->sounds().size(), 1);
        QCOMPARE(h->fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        QVERIFY(h->fixture->sounds()[0].wait);

        h->release = true;
        QTest::mouseClick(w->PushButtDecomposer, Qt::LeftButton);
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        QVERIFY(!w->PushButtDecomposer->isEnabled());
    }

    void secondEscapeDuringAStopPlaysNothing()
    {
        open();
        startHeldJob();
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_COMPARE(decomposition(), ForBigNumbers());
        QCOMPARE(h->fixture->sounds().size(), 1);
    }

    void jobEndingUnderADialogWaitsForIt()
    {
        open();
        startHeldJob();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [this] {
            h->release = true;
            QTRY_VERIFY(w->ThreadDecPrems->isFinished());
            // The end-of-job timer has fired and gone back to polling every 50 ms.
            QTRY_COMPARE(w->TimerThr->interval(), 50);
            QCOMPARE(decomposition(), QStringLiteral("…"));
            QVERIFY(w->CalculEnCours);
        });
        Fncts::MyDialogBox(Localisation::Txt_ResetMonnaiDef(), {}, Localisation::Btn_Ok(), {}, {},
                           Fncts::IconNote);
        QTRY_COMPARE(decomposition(), QStringLiteral("5"));
        QVERIFY(!w->CalculEnCours);
        QCOMPARE(w->TimerThr->interval(), 1);
    }

    void typingDuringAJobDispatchesOnceAtItsEnd()
    {
        open();
        startHeldJob();
        QCOMPARE(words(), QStringLiteral("cinq euros zéro centime"));
        QSignalSpy wordsChanged(w->TxtAreaLettres, &QPlainTextEdit::textChanged);
        QTest::keyClicks(w->EditFieldNbre, QStringLiteral("73"));
        QCOMPARE(w->EditFieldNbre->text(), QStringLiteral("573"));
        QTRY_VERIFY(w->TimerTempo->isActive());
        QCOMPARE(wordsChanged.count(), 0);
        h->release = true;
        QTRY_COMPARE(words(), QStringLiteral("cinq cent soixante-treize euros zéro centime"));
        QTRY_COMPARE(decomposition(), QStringLiteral("3 x 191"));
        QVERIFY(!w->TimerTempo->isActive());
        QCOMPARE(wordsChanged.count(), 1);
    }

    void closingDuringAJobStopsIt()
    {
        open();
        startHeldJob();
        QVERIFY(w->close());
        QVERIFY(w->ThreadDecPrems->isFinished());
        QVERIFY(Flags::ArretUrg);
        h.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void listSegmentDuringAJobIsHeld()
    {
        open();
        startHeldJob();
        QVERIFY(!w->SegButtListNb1ers->isEnabled());
        QVERIFY(!w->CheckBoxFormatAuto->isEnabled());
        h->release = true;
        QTRY_VERIFY(!w->CalculEnCours);
    }
};

QTEST_MAIN(DecompPanelTest)
#include "DecompPanelTest.moc"
