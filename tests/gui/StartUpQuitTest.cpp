// SPDX-License-Identifier: GPL-3.0-or-later
// A quit asked from outside (SIGTERM, SIGHUP, Ctrl+C, the desktop session) at any moment, the
// start-up dialogs included: the program always ends through its closing, settings written.
#include "ModalDriver.h"
#include "PrimesFileSamples.h"
#include "WinMainHarness.h"
#include "app/ui/QuitRequests.h"
#include "app/ui/WinInfos.h"
#include "app/ui/WinPrefs.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "support/gui/FileBytes.h"
#include "ui_services/core/AbsPath.h"
#include "ui_services/ui/FileDialogs.h"

#include <QFile>
#include <QKeySequence>
#include <QTest>

#include <atomic>
#include <thread>

#include <csignal>

namespace {

} // namespace

class StartUpQuitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;

  private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiTestFixture>();
        m_fixture->allowDialogClass("WinInfos");
        m_fixture->allowDialogClass("WinPrefs");
    }
    void cleanup()
    {
        Seams::BeforeFileWork.Set({});
        Seams::MovableModalOpened.Set({});
        FileDialogSeam::setChooser({});
        m_fixture.reset();
    }

    void quitDuringTheStartUp_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<int>("signal");
        // clang-format off
        QTest::newRow("first-run message, SIGTERM") << "first-run message" << SIGTERM;
        QTest::newRow("first-run About window, SIGTERM") << "first-run About" << SIGTERM;
        QTest::newRow("donation reminder, SIGHUP") << "reminder" << SIGHUP;
        QTest::newRow("donation reminder, Ctrl+C") << "reminder" << SIGINT;
        QTest::newRow("primes file load, then the reminder, SIGTERM") << "load" << SIGTERM;
        QTest::newRow("primes file not found, SIGTERM") << "not found" << SIGTERM;
        QTest::newRow("question about a file holding no primes, SIGTERM") << "no primes" << SIGTERM;
        // clang-format on
    }
    void quitDuringTheStartUp()
    {
        QFETCH(QString, moment);
        QFETCH(int, signal);
        const QString settings = m_fixture->settingsFilePath();
        const QString primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
        if (moment.startsWith(QLatin1String("first-run"))) {
            QVERIFY(QFile::remove(settings));
        } else {
            QByteArray text = "Deja Envoye Don 03 :@: False\r\nMonnaie :@: écu\r\n";
            if (moment == QLatin1String("load")) {
                PrimeTable table;
                QVERIFY(PrimesFileWrite(primes, table, 10));
            } else if (moment == QLatin1String("no primes")) {
                WriteAll(primes, "Mes notes importantes\r\n");
            }
            if (moment != QLatin1String("reminder"))
                text += "Fichier Nbres 1ers :@: " + AbsPath_f(primes, true).toUtf8() + "\r\n";
            WriteAll(settings, text);
        }
        App app;
        new QuitRequests(app);
        bool aboutShown = false;
        const QByteArray primesBefore = ReadAll(primes);
        if (moment == QLatin1String("first-run message") || moment == QLatin1String("not found") ||
            moment == QLatin1String("no primes")) {
            // The quit closes the message or question unanswered; nothing else is asked.
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
                std::raise(signal);
                QTRY_VERIFY(app.QuitAskedDuringOpening());
            });
        } else if (moment == QLatin1String("load")) {
            // The signal comes while the file is read on its thread; the reminder is not shown.
            Seams::BeforeFileWork.Set([signal] { std::raise(signal); });
        } else {
            if (moment == QLatin1String("first-run About"))
                MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            WhenModalShows<WinInfos>([&](WinInfos* window) {
                aboutShown = true;
                std::raise(signal);
                // The quit ends the greeting: the window closes by itself.
                QTRY_VERIFY(!window->isVisible());
            });
        }
        WinMain& w = OpenAndWait(app);
        QTRY_COMPARE(m_fixture->quits(), 1);
        QVERIFY(!w.isVisible());
        QVERIFY(app.State().DrapOkQuit);
        QCOMPARE(aboutShown,
                 moment == QLatin1String("first-run About") || moment == QLatin1String("reminder"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // The closing wrote the settings as at any quit.
        const QByteArray saved = ReadAll(settings);
        QVERIFY(saved.contains("Date Launch :@: "));
        if (!moment.startsWith(QLatin1String("first-run")))
            QVERIFY(saved.contains("Monnaie :@: écu\r\n"));
        if (moment == QLatin1String("load") || moment == QLatin1String("not found") ||
            moment == QLatin1String("no primes"))
            QVERIFY(saved.contains("Fichier Nbres 1ers :@: " + AbsPath_f(primes, true).toUtf8()));
        QCOMPARE(ReadAll(primes), primesBefore);
    }

    // A load stops on Escape and on the close box, told, and on Ctrl+Q, the quit going on untold: the table
    // keeps what was read (here nothing beyond 2, 3, 5, 7), none of it new, and the file stays chosen and
    // untouched.
    void loadStopsOnEscapeAndOnTheQuitKey_data()
    {
        QTest::addColumn<QKeySequence>("key");
        // clang-format off
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+Q") << QKeySequence(QKeySequence::Quit);
        // The window system's close box (an empty key): as Escape.
        QTest::newRow("close box") << QKeySequence();
        // clang-format on
    }
    void loadStopsOnEscapeAndOnTheQuitKey()
    {
        QFETCH(QKeySequence, key);
        const bool quit = key == QKeySequence(QKeySequence::Quit);
        const QString primes = primesFileWithSettings();
        const QByteArray before = ReadAll(primes);
        // The file thread waits for the key, so that the load is under way when it comes.
        std::atomic<bool> pressed{false};
        Seams::BeforeFileWork.Set([&pressed] {
            while (!pressed.load())
                std::this_thread::yield();
        });
        // The window goes once the load has ended: it is only pressed here.
        Seams::MovableModalOpened.Set([&pressed, key](MovableModal& window) {
            if (qobject_cast<WinChargSauvNb1ers*>(&window) == nullptr)
                return;
            Seams::MovableModalOpened.Set({});
            window.activateWindow();
            if (key.isEmpty())
                window.close();
            else
                QTest::keySequence(&window, key);
            pressed.store(true);
        });
        if (!quit)
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        new QuitRequests(app);
        WinMain& w = OpenAndWait(app);
        if (quit) {
            QTRY_COMPARE(m_fixture->quits(), 1);
            QVERIFY(m_fixture->dialogs().isEmpty());
        } else {
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(m_fixture->dialogs()[0].message,
                     Fncts::FillTemplate(Localisation::Txt_FichNbPremLectureArretee(), {primes, "4"}));
            QCOMPARE(w.Jobs().PrimesFromFile(), quint64{4});
            w.close();
            QTRY_COMPARE(m_fixture->quits(), 1);
            QCOMPARE(m_fixture->dialogs().size(), 1);
        }
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains(AbsPath_f(primes, true).toUtf8()));
        QCOMPARE(ReadAll(primes), before);
    }

    // A quit from outside after the start-up (Ctrl+C in the terminal, SIGTERM from the session or
    // `kill`, SIGHUP when the terminal goes): the same closing as any other quit, but the system
    // waits for no answer: the new primes are written to the primes file without a question.
    void signalAfterTheStartUpKeepsTheNewPrimes_data()
    {
        QTest::addColumn<int>("signal");
        // clang-format off
        QTest::newRow("Ctrl+C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        // clang-format on
    }
    void signalAfterTheStartUpKeepsTheNewPrimes()
    {
        QFETCH(int, signal);
        const QString primes = primesFileWithSettings();
        App app;
        new QuitRequests(app);
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 1000);
        std::raise(signal);
        QTRY_COMPARE(m_fixture->quits(), 1);
        QVERIFY(m_fixture->dialogs().isEmpty());
        QVERIFY(ReadAll(primes).startsWith("Nombre de Nombres Premiers : 168\r\n"));
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Date Launch :@: "));
    }

    // The user's quit asks about the new primes, with what saving them would take.
    void userQuitAsksAboutNewPrimesWithTheFileSize()
    {
        const QString primes = primesFileWithSettings();
        App app;
        new QuitRequests(app);
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 1000);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        app.RequestQuit();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QVERIFY(m_fixture->dialogs()[0].message.startsWith(QStringLiteral("Il y a 164 nouveaux")));
        // What saving would take: the 168 primes' file, 694 bytes, and the disk's free space.
        QVERIFY2(m_fixture->dialogs()[0].explanation.startsWith(
                     QStringLiteral("Le fichier ferait 694\u00a0octets\u00a0; le disque en a ")),
                 qPrintable(m_fixture->dialogs()[0].explanation));
        QVERIFY(ReadAll(primes).startsWith("Nombre de Nombres Premiers : 168\r\n"));
    }

    // A quit asked while the running program shows a dialog or a modal window: it closes as its
    // cancel answer (nothing chosen, nothing changed), and the quit goes on as at any other
    // moment, its question about new primes included. A question of the quit itself is asked again.
    void quitInAModalStateOfTheRunningProgram_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("request"); // a signal, or 0 for Ctrl+Q
        // clang-format off
        QTest::newRow("Préférences, SIGTERM") << "prefs" << SIGTERM;
        QTest::newRow("Préférences, SIGHUP") << "prefs" << SIGHUP;
        QTest::newRow("Préférences, Ctrl+C") << "prefs" << SIGINT;
        QTest::newRow("Préférences, Ctrl+Q") << "prefs" << 0;
        QTest::newRow("About window, SIGTERM") << "about" << SIGTERM;
        QTest::newRow("About window, Ctrl+Q") << "about" << 0;
        QTest::newRow("open dialog of the primes file, SIGTERM") << "open" << SIGTERM;
        QTest::newRow("save dialog of the primes file, SIGHUP") << "save" << SIGHUP;
        QTest::newRow("quit's question about new primes, SIGTERM") << "quit question" << SIGTERM;
        QTest::newRow("quit's question about new primes, Ctrl+C") << "quit question" << SIGINT;
        QTest::newRow("question of a close during a computation, SIGTERM") << "computing" << SIGTERM;
        // clang-format on
    }
    void quitInAModalStateOfTheRunningProgram()
    {
        QFETCH(QString, state);
        QFETCH(int, request);
        const QString primes = primesFileWithSettings();
        const QByteArray before = ReadAll(primes);
        App app;
        new QuitRequests(app);
        WinMain& w = OpenAndWait(app);
        const bool autoCheck = app.State().AutoCheckUpdt;
        // The request comes while the modal state is up; it is closed once the request is heard.
        auto ask = [&](QWidget* modal) {
            if (request == 0)
                QTest::keySequence(modal, QKeySequence::Quit);
            else
                std::raise(request);
        };
        auto askAndWait = [&] {
            ask(nullptr);
            QTRY_VERIFY(app.QuitWaitsForModals());
        };
        std::atomic<bool> release{false};
        if (state == QLatin1String("prefs") || state == QLatin1String("about")) {
            auto closes = [&](MovableModal* window) {
                // A change the cancel answer leaves out.
                if (auto* box = window->findChild<QCheckBox*>(QStringLiteral("CheckBoxAutoUpdt")))
                    box->setChecked(!box->isChecked());
                window->activateWindow();
                ask(window);
                QTRY_VERIFY(!window->isVisible());
            };
            if (state == QLatin1String("prefs")) {
                WhenModalShows<WinPrefs>([&](WinPrefs* window) { closes(window); });
                app.ApplePrefs_Action();
            } else {
                WhenModalShows<WinInfos>([&](WinInfos* window) { closes(window); });
                app.AppleAPropos_Action();
            }
        } else if (state == QLatin1String("open") || state == QLatin1String("save")) {
            FileDialogSeam::setChooser([&](const ShownFileDialog&) -> std::optional<QString> {
                askAndWait();
                return m_fixture->homePath() + QStringLiteral("/autre.txt");
            });
            if (state == QLatin1String("open"))
                app.FichChoixFichNbP_Action();
            else
                app.FichSauvFichNbP_Action();
            QCOMPARE(FileDialogSeam::recordedDialogs().size(), 1);
        } else if (state == QLatin1String("quit question")) {
            ExtendTable(w, 1000);
            // A request of the system is not asked again: the new primes are written, as an
            // answer "Enregistrer" would; Ctrl+Q is the user's, who is asked again.
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, askAndWait);
            if (request == 0)
                MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            w.close();
        } else {
            HoldDecompJobs(release);
            QVERIFY(w.Jobs().StartDecomposition(999'999'999'989, true));
            QVERIFY(w.Jobs().CalculEnCours());
            // The system's request stops the computation, as "Stopper et quitter" would, and asks
            // nothing more: what it found would be written.
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, askAndWait);
            w.close();
            QTRY_VERIFY(!app.QuitWaitsForModals());
            QCOMPARE(m_fixture->quits(), 0);
            release = true;
        }
        QTRY_COMPARE(m_fixture->quits(), 1);
        Seams::BeforeDecompositionJob.Set({});
        QVERIFY(!app.QuitWaitsForModals());
        QVERIFY(app.State().DrapOkQuit);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(app.State().AutoCheckUpdt, autoCheck);
        QVERIFY(!QFile::exists(m_fixture->homePath() + QStringLiteral("/autre.txt")));
        const QByteArray saved = ReadAll(m_fixture->settingsFilePath());
        QVERIFY(saved.contains("Date Launch :@: "));
        QVERIFY(saved.contains("Fichier Nbres 1ers :@: " + AbsPath_f(primes, true).toUtf8()));
        const QList<ShownDialog>& dialogs = m_fixture->dialogs();
        if (state == QLatin1String("quit question")) {
            // Asked once for the system, twice for the user; the file then written with the new
            // primes.
            QCOMPARE(dialogs.size(), request == 0 ? 2 : 1);
            QCOMPARE(dialogs.back().message, dialogs.front().message);
            QVERIFY(ReadAll(primes).startsWith("Nombre de Nombres Premiers : 168\r\n"));
            return;
        }
        if (state == QLatin1String("computing")) {
            // Stopped before it found a prime: nothing to keep, nothing asked.
            QCOMPARE(dialogs.size(), 1);
            QCOMPARE(dialogs[0].message, Localisation::Txt_CalculEnCours());
        } else {
            QVERIFY(dialogs.isEmpty());
        }
        QCOMPARE(ReadAll(primes), before);
    }

    // The event loop ends while a computation runs (the application quits without its closing):
    // the computation is stopped, what it found is offered like any new primes, and the file
    // written is whole.
    void endOfTheEventLoopDuringAComputation()
    {
        const QString primes = primesFileWithSettings();
        App app;
        new QuitRequests(app);
        WinMain& w = OpenAndWait(app);
        // New primes found, then a long decomposition held running.
        ExtendTable(w, 20000);
        std::atomic<bool> release{false};
        HoldDecompJobs(release);
        QVERIFY(w.Jobs().StartDecomposition(999'999'999'989, true));
        QVERIFY(w.Jobs().CalculEnCours());
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        Seams::BeforeDecompositionJob.Set({});
        QVERIFY(app.MainWindow() == nullptr);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QVERIFY(m_fixture->dialogs()[0].message.startsWith(QStringLiteral("Il y a ")));
        const PrimesFileReadResult read = PrimesFileRead(primes, PrimeTable::DefaultMemoryBudget());
        QCOMPARE(read.outcome, PrimesFileOutcome::Table);
        QVERIFY(read.table.size() > 1000);
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Date Launch :@: "));
    }

  private:
    // A primes file of 2, 3, 5, 7 named by the settings, which also say the donation is done (no
    // greeting).
    QString primesFileWithSettings()
    {
        const QString primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
        PrimeTable table;
        if (!PrimesFileWrite(primes, table, 10))
            GuiTestFixture::fail(QStringLiteral("the primes file was not written"));
        WriteAll(m_fixture->settingsFilePath(),
                 "Deja Envoye Don 03 :@: True\r\nFichier Nbres 1ers :@: " + AbsPath_f(primes, true).toUtf8() +
                     "\r\n");
        return primes;
    }
};

QTEST_MAIN(StartUpQuitTest)
#include "StartUpQuitTest.moc"
