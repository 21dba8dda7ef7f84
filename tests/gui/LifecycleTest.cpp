// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start and end around the primes file: the file loaded at the opening through the
// progress window, the closing with its questions, the quit sequence, and saves that must never cost
// the previous file.
#include "PrimesFileSamples.h"
#include "WinMainHarness.h"
#include "app/ui/MenuBar1.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "primes/ui/WinNbresPremiers.h"
#include "support/gui/FileBytes.h"
#include "ui_services/core/AbsPath.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSysInfo>

#include <csignal>

#include <sys/resource.h>

namespace {

// Counts the windows of one name that show, whoever makes them.
struct ShowCounter : QObject {
    explicit ShowCounter(QString watched) : name(std::move(watched)) { qApp->installEventFilter(this); }
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == name)
            ++count;
        return false;
    }
    QString name;
    int count = 0;
};

} // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    QString m_primes;

    // A run that leaves `m_primes` remembered in the settings file, as a user's earlier choice.
    void rememberPrimesFile()
    {
        App app;
        OpenAndWait(app);
        app.State().FichNbPrems = m_primes;
        // The default table is offered for a file set at this late point: not saved.
        if (QFile::exists(m_primes))
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
        app.CloseWinMain();
        MyDialogBoxSeam::clear();
    }

  private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiTestFixture>();
        m_primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
    }
    void cleanup()
    {
        Seams::BeforeFileWork.Set({});
        Seams::BeforeDecompositionJob.Set({});
        m_fixture.reset();
    }

    void newPrimesQuestion_data()
    {
        QTest::addColumn<qint16>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("quits");
        // clang-format off
        QTest::newRow("Enregistrer") << Fncts::BtnAction << true << true;
        QTest::newRow("Ne pas enregistrer") << Fncts::BtnAlternate << false << true;
        QTest::newRow("Ne pas quitter, as Escape") << Fncts::BtnCancel << false << false;
        // clang-format on
    }
    void newPrimesQuestion()
    {
        QFETCH(qint16, answer);
        QFETCH(bool, saved);
        QFETCH(bool, quits);
        const QByteArray& before = DefaultFileText;
        WriteAll(m_primes, before);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        w.findChild<QCheckBox*>(QStringLiteral("CheckBoxFormatAuto"))->click();
        QCOMPARE(TableSize(w), quint64{4});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{4});
        ExtendTable(w, 10000);
        QCOMPARE(TableSize(w), quint64{1229}); // 1 225 new primes
        MyDialogBoxSeam::enqueueAnswer(answer);
        w.close();
        WaitForFileWork(w);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        const ShownDialog asked = m_fixture->dialogs()[0];
        QCOMPARE(
            asked.message,
            QStringLiteral("Il y a 1 225 nouveaux nombres premiers, souhaitez-vous les enregistrer\u00a0?"));
        QCOMPARE(asked.buttons(),
                 (QStringList{QStringLiteral("Enregistrer"),
                              QStringLiteral("Ne pas quitter"),
                              QStringLiteral("Ne pas enregistrer")}));
        // Escape stays: it neither writes nor loses the primes.
        QCOMPARE(asked.cancelCaption, QStringLiteral("Ne pas quitter"));
        QCOMPARE(asked.escapeAnswer, Fncts::BtnCancel);
        QCOMPARE(asked.icon, Fncts::IconNote);
        QCOMPARE(ReadAll(m_primes) == PrimesFileText(10000), saved);
        QCOMPARE(ReadAll(m_primes) == before, !saved);
        if (quits) {
            QTRY_COMPARE(m_fixture->quits(), 1);
            QVERIFY(!w.isVisible());
            QVERIFY(app.State().DrapOkQuit);
            QVERIFY(!GuiTestFixture::busy().HandlersLive());
            QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Format Auto :@: False\r\n"));
            return;
        }
        // No quit is on its way: the quit sequence, which carries every quit, has no move pending.
        QVERIFY(!w.Quit().GoOnPending());
        QCOMPARE(m_fixture->quits(), 0);
        QVERIFY(w.isVisible());
        QVERIFY(GuiTestFixture::busy().HandlersLive());
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        QVERIFY(!app.State().DrapOkQuit);
        // The same question comes again at the next close.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
        w.close();
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QCOMPARE(m_fixture->dialogs()[1].message, asked.message);
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    void closingDuringAComputation_data()
    {
        QTest::addColumn<qint16>("answer");
        // clang-format off
        QTest::newRow("Stopper et quitter") << Fncts::BtnAction;
        QTest::newRow("Ne pas quitter") << Fncts::BtnCancel;
        // clang-format on
    }
    void closingDuringAComputation()
    {
        QFETCH(qint16, answer);
        std::atomic<bool> release{false};
        HoldDecompJobs(release);
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(w.Jobs().StartDecomposition(97, true));
        QVERIFY(w.Jobs().CalculEnCours());
        MyDialogBoxSeam::enqueueAnswer(answer);
        w.close();
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_CalculEnCours());
        QCOMPARE(m_fixture->dialogs()[0].buttons(),
                 (QStringList{QStringLiteral("Stopper et quitter"), QStringLiteral("Ne pas quitter")}));
        if (answer == Fncts::BtnAction) {
            QCOMPARE(m_fixture->sounds().size(), 1);
            QCOMPARE(m_fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
            // The quit waits for the stopped job, then the window closes as usual.
            QTRY_COMPARE(m_fixture->quits(), 1);
            QVERIFY(!w.Jobs().CalculEnCours());
            QVERIFY(!w.isVisible());
            return;
        }
        QVERIFY(!GuiTestFixture::busy().StopRequested());
        QVERIFY(w.Jobs().CalculEnCours());
        QVERIFY(w.isVisible());
        release = true;
        QTRY_VERIFY(!w.Jobs().CalculEnCours());
        QCOMPARE(m_fixture->quits(), 0);
    }

    // A quit asked while the save command writes the file waits for the save's end, told of it,
    // and then closes as usual: the primes just saved are not offered again.
    void quitDuringTheSaveCommandWaitsForItsEnd()
    {
        WriteAll(m_primes, DefaultFileText);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 100);
        std::atomic<bool> release{false};
        Seams::BeforeFileWork.Set([&release] {
            while (!release)
                QThread::msleep(1);
        });
        FileDialogSeam::enqueuePath(m_primes);
        MenuItem("FichSauvFichNbP")->trigger();
        QVERIFY(w.Jobs().CalculEnCours());
        app.RequestQuit();
        QVERIFY(w.Quit().GoOnPending());
        // The quit's move found the save under way and waits to be told of its end.
        QTRY_VERIFY(!w.Quit().GoOnPending());
        QCOMPARE(w.Quit().State(), QuitStep::StoppingJob);
        QVERIFY(w.isVisible());
        QCOMPARE(m_fixture->quits(), 0);
        QVERIFY(m_fixture->dialogs().isEmpty());
        release = true;
        QTRY_COMPARE(m_fixture->quits(), 1);
        Seams::BeforeFileWork.Set({});
        QVERIFY(!w.isVisible());
        QVERIFY(m_fixture->dialogs().isEmpty());
        QCOMPARE(ReadAll(m_primes), PrimesFileText(100));
    }

    void quitMenuItemGoesThroughTheClosing()
    {
        WriteAll(m_primes, DefaultFileText);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 100);
        QAction* quit = w.findChild<QAction*>(QStringLiteral("FichierQuitter"));
        QVERIFY(quit != nullptr);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        quit->trigger();
        // Refused once, then replayed by the quit sequence as a close of the window.
        QVERIFY(w.isVisible());
        QVERIFY(m_fixture->dialogs().isEmpty());
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(ReadAll(m_primes), PrimesFileText(100));
        QVERIFY(!w.isVisible());
    }

    void closeAfterTheQuitSequenceIsAnInternalError()
    {
        App app;
        WinMain& w = OpenAndWait(app);
        w.close();
        QVERIFY(app.State().DrapOkQuit);
        QVERIFY(w.isVisible());
        // The program closing the window itself before the quit sequence moves on.
        m_fixture->expectInternalError(QStringLiteral("The application should be quitting!"));
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(m_fixture->internalErrors(),
                 QStringList{QStringLiteral(
                     "Error ! Please contact the authors.\nThe application should be quitting!")});
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    void savedPrimesAreLoadedAtTheNextStart()
    {
        {
            App app;
            WinMain& w = OpenAndWait(app);
            ExtendTable(w, 100000);
            app.State().FichNbPrems = m_primes;
            QVERIFY(SaveAndWait(w));
            QCOMPARE(w.Jobs().PrimesFromFile(), quint64{9592});
            QVERIFY(ReadAll(m_primes).startsWith("Nombre de Nombres Premiers : 9592\r\n2\t3\t5\t7\t11\t13"));
            app.CloseWinMain();
            // Nothing new: nothing asked.
            QVERIFY(m_fixture->dialogs().isEmpty());
        }
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(m_fixture->dialogs().isEmpty());
        QCOMPARE(TableSize(w), quint64{9592});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{9592});
        QCOMPARE(w.Jobs().Table()->last(), quint64{99991});
    }

    void progressWindowWhileLoading()
    {
        WriteAll(m_primes, PrimesFileText(1000));
        rememberPrimesFile();
        std::atomic<bool> release{false};
        Seams::BeforeFileWork.Set([&release] {
            while (!release)
                QThread::msleep(1);
        });
        QString title;
        QSize size;
        int titleWidth = 0;
        bool commandsFree = true;
        bool refusedClose = false;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, this, [&] {
            auto* window = qobject_cast<WinChargSauvNb1ers*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible())
                return;
            look.stop();
            title = window->windowTitle();
            size = window->size();
            // As the window manager shows it: the program's name after it, in a bold face.
            QFont bold = window->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title + QStringLiteral(" — ") +
                                                              QGuiApplication::applicationDisplayName());
            commandsFree = GuiTestFixture::busy().CommandsFree();
            // A close request is Escape's: the reading stops, the window staying until it has.
            window->close();
            refusedClose = window->isVisible();
            release = true;
        });
        look.start();
        const int beepsBefore = m_fixture->beeps();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(title, QStringLiteral("Chargement des Nombres Premiers"));
        // 400 × 72, widened so that the window manager shows the whole title beside the title
        // bar's icon and three buttons.
        QCOMPARE(size.height(), 72);
        QVERIFY(size.width() >= 400);
        QVERIFY2(size.width() - titleWidth >= 120, qPrintable(QString::number(size.width())));
        QVERIFY(!commandsFree);
        QVERIFY(refusedClose);
        // The close itself does not beep; the message of the stopped reading does.
        QCOMPARE(m_fixture->beeps() - beepsBefore, 1);
        QCOMPARE(m_fixture->sounds().size(), 1);
        QCOMPARE(m_fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        // The table keeps what was read before the stop (the first line), as after Escape.
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremLectureArretee(), {m_primes, "4"}));
        QCOMPARE(TableSize(w), quint64{4});
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Nothing to read, nothing to show: the progress window would only hold the start-up for its
    // minimum time on screen. A file that is there is read under it.
    void progressWindowOnlyForAFileToRead_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("no primes file") << false;
        QTest::newRow("a primes file") << true;
    }
    void progressWindowOnlyForAFileToRead()
    {
        QFETCH(bool, fileThere);
        if (fileThere) {
            WriteAll(m_primes, PrimesFileText(1000));
            rememberPrimesFile();
        }
        ShowCounter shown(QStringLiteral("WinChargSauvNb1ers"));
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(shown.count, fileThere ? 1 : 0);
        QCOMPARE(TableSize(w), fileThere ? quint64{168} : quint64{4});
        QVERIFY(m_fixture->dialogs().isEmpty());
    }

    void notAPrimesFile_data()
    {
        QTest::addColumn<qint16>("answer");
        QTest::addColumn<bool>("kept");
        // clang-format off
        QTest::newRow("Enregistrer keeps the file") << Fncts::BtnAction << true;
        QTest::newRow("Ne pas enregistrer forgets it") << Fncts::BtnCancel << false;
        // clang-format on
    }
    void notAPrimesFile()
    {
        QFETCH(qint16, answer);
        QFETCH(bool, kept);
        const QByteArray foreign = "2\t3\t4\r\n";
        WriteAll(m_primes, foreign);
        rememberPrimesFile();
        MyDialogBoxSeam::enqueueAnswer(answer);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        const ShownDialog asked = m_fixture->dialogs()[0];
        QCOMPARE(asked.message, Fncts::FillTemplate(Localisation::Txt_FichierContPasNb1er(), {m_primes}));
        QCOMPARE(asked.explanation, Localisation::Txt_ContenuGardeACote());
        QCOMPARE(asked.buttons(),
                 (QStringList{QStringLiteral("Enregistrer"), QStringLiteral("Ne pas enregistrer")}));
        QCOMPARE(TableSize(w), quint64{4});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{0});
        QCOMPARE(app.State().FichNbPrems.has_value(), kept);
        QCOMPARE(ReadAll(m_primes), foreign);
        // A kept file is offered the table at the quit, which then replaces it, the original
        // being kept beside first; the user is told where.
        if (kept) {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        }
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(ReadAll(m_primes), kept ? DefaultFileText : foreign);
        const QString original =
            m_fixture->homePath() + QStringLiteral("/premiers (") + AncienMark() + QStringLiteral(").txt");
        QCOMPARE(ReadAll(original), kept ? foreign : QByteArray());
        if (kept)
            QCOMPARE(m_fixture->dialogs().last().message,
                     Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {original}));
    }

    void readErrorKeepsTheSoundBeginning()
    {
        // 997 is followed by 999 instead of 1009: the 168 primes before it are kept.
        QByteArray damaged = PrimesFileText(1000);
        damaged.replace("997\r\n", "997\t999\r\n");
        WriteAll(m_primes, damaged);
        rememberPrimesFile();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        // The file, the cause, and what was taken from it.
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(
                     Localisation::Txt_FichNbPremEndommage(),
                     {m_primes,
                      Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {QStringLiteral("168")})}));
        QCOMPARE(m_fixture->dialogs()[0].icon, Fncts::IconCaution);
        QCOMPARE(TableSize(w), quint64{168});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{168});
        QVERIFY(app.State().FichNbPrems.has_value());
        QCOMPARE(ReadAll(m_primes), damaged);
        // New primes saved at the quit replace the file, which is kept beside first.
        ExtendTable(w, 2000);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QVERIFY(m_fixture->dialogs()[1].message.startsWith(QStringLiteral("Il y a 135 nouveaux")));
        QCOMPARE(ReadAll(m_primes), PrimesFileText(2000));
        const QString keptPath = m_fixture->homePath() + QStringLiteral("/premiers (endommagé).txt");
        QCOMPARE(ReadAll(keptPath), damaged);
        QCOMPARE(m_fixture->dialogs()[2].message,
                 Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {keptPath}));
    }

    // The program's own header over wrong first values is damage, not someone else's file: the
    // file is told as damaged, never offered for replacement at the quit, and left byte for byte.
    void damagedBeginningIsNotAForeignFile_data()
    {
        QTest::addColumn<QString>("damage");
        // clang-format off
        QTest::newRow("first value changed") << "first value";
        QTest::newRow("first 4 KiB zeroed") << "zeros";
        // clang-format on
    }
    void damagedBeginningIsNotAForeignFile()
    {
        QFETCH(QString, damage);
        QByteArray damaged = PrimesFileText(200000); // 17 984 primes
        if (damage == QLatin1String("zeros"))
            damaged.replace(0, 4096, QByteArray(4096, '\0'));
        else
            damaged.replace("\r\n2\t3\t5", "\r\n8\t3\t5");
        WriteAll(m_primes, damaged);
        rememberPrimesFile();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremEndommage(),
                                     {m_primes, Localisation::Txt_AucunNbPremRepris()}));
        QCOMPARE(TableSize(w), quint64{4});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{4});
        QVERIFY(app.State().FichNbPrems.has_value());
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(ReadAll(m_primes), damaged);
    }

    // A primes file that is gone at the start (an unplugged volume) is asked about: waiting for
    // it (the default) keeps it chosen, and once it is back the next start reads it again;
    // forgetting it ends the question at later starts.
    void missingFileIsWaitedForOrForgotten_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("stillChosen");
        QTest::newRow("wait-for-it") << int(Fncts::BtnAction) << true;
        QTest::newRow("closed-unanswered") << int(Fncts::BtnNone) << true;
        QTest::newRow("forget-it") << int(Fncts::BtnCancel) << false;
    }
    void missingFileIsWaitedForOrForgotten()
    {
        QFETCH(int, answer);
        QFETCH(bool, stillChosen);
        const QByteArray text = PrimesFileText(1000);
        WriteAll(m_primes, text);
        rememberPrimesFile();
        QVERIFY(QFile::remove(m_primes));
        {
            MyDialogBoxSeam::enqueueAnswer(static_cast<qint16>(answer));
            App app;
            WinMain& w = OpenAndWait(app);
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(m_fixture->dialogs()[0].message,
                     Fncts::FillTemplate(Localisation::Txt_FichNbPremIntrouvable(), {m_primes}));
            QCOMPARE(m_fixture->dialogs()[0].buttons(),
                     QStringList({"Attendre son retour", "Ne plus utiliser"}));
            // Escape waits for it, as the close box does: forgetting it is a choice.
            QCOMPARE(m_fixture->dialogs()[0].escapeAnswer, Fncts::BtnAction);
            QCOMPARE(app.State().FichNbPrems.has_value(), stillChosen);
            QCOMPARE(TableSize(w), quint64{4});
            ExtendTable(w, 1000);
            // Nowhere to save: the new primes are not offered, and nothing is created there.
            w.close();
            QTRY_COMPARE(m_fixture->quits(), 1);
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QVERIFY(!QFile::exists(m_primes));
        }
        QCOMPARE(ReadAll(m_fixture->settingsFilePath()).contains(AbsPath_f(m_primes, true).toUtf8()),
                 stillChosen);
        WriteAll(m_primes, text);
        App later;
        WinMain& w = OpenAndWait(later);
        QCOMPARE(TableSize(w), stillChosen ? quint64{168} : quint64{4});
        QCOMPARE(m_fixture->dialogs().size(), 1);
    }

    // A primes file that could not be read at the start (busy, locked from another machine) is
    // told as it is, and none of the default table is offered for saving over it.
    void fileNotReadIsNeverOfferedForSaving_data()
    {
        QTest::addColumn<QString>("host");
        // The machine id the lock names: none, or another machine's.
        QTest::addColumn<QByteArray>("machineId");
        const QByteArray ours = QSysInfo::machineUniqueId();
        const QByteArray another(ours.size(), ours.startsWith('0') ? '1' : '0');
        // clang-format off
        QTest::newRow("busy on this machine") << QSysInfo::machineHostName() << QByteArray();
        QTest::newRow("locked from another machine") << QStringLiteral("une-autre-machine.example") << QByteArray();
        if (!ours.isEmpty())
            QTest::newRow("locked from another machine of this one's name")
                << QSysInfo::machineHostName() << another;
        // clang-format on
    }
    void fileNotReadIsNeverOfferedForSaving()
    {
        QFETCH(QString, host);
        QFETCH(QByteArray, machineId);
        const QByteArray text = PrimesFileText(1000);
        WriteAll(m_primes, text);
        rememberPrimesFile();
        const QString lock = m_primes + QStringLiteral(".lock");
        WriteAll(lock,
                 QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                     QCoreApplication::applicationName().toUtf8() + '\n' + host.toUtf8() + '\n' +
                     (machineId.isEmpty() ? QByteArray() : machineId + '\n'));
        {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            App first;
            WinMain& w = OpenAndWait(first);
            QCOMPARE(TableSize(w), quint64{4});
            w.close();
            QTRY_COMPARE(m_fixture->quits(), 1);
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(ReadAll(m_primes), text);
            QVERIFY(QFile::exists(lock));
            MyDialogBoxSeam::clear();
        }
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        const QString message = m_fixture->dialogs()[0].message;
        if (!machineId.isEmpty())
            QCOMPARE(
                message,
                Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouHomonyme(), {m_primes, host, lock}));
        else if (host == QSysInfo::machineHostName())
            QCOMPARE(message, Fncts::FillTemplate(Localisation::Txt_FichNbPremOccupe(), {m_primes, lock}));
        else
            QCOMPARE(
                message,
                Fncts::FillTemplate(Localisation::Txt_FichNbPremVerrouAutreHote(), {m_primes, host, lock}));
        QCOMPARE(TableSize(w), quint64{4});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{4});
        // Saving over it later is the user's choice, asked as it is; what it held is kept beside.
        QVERIFY(QFile::remove(lock));
        ExtendTable(w, 100);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
        QVERIFY(!SaveAndWait(w));
        QCOMPARE(m_fixture->dialogs().last().message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLu(), {m_primes}));
        QCOMPARE(m_fixture->dialogs().last().buttons(),
                 (QStringList{Localisation::Btn_Remplacer(), Localisation::Btn_Annuler()}));
        QCOMPARE(ReadAll(m_primes), text);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        QVERIFY(SaveAndWait(w));
        QCOMPARE(ReadAll(m_primes), PrimesFileText(100));
        QCOMPARE(ReadAll(m_fixture->homePath() + QStringLiteral("/premiers (") +
                         AncienMark(QStringLiteral("168")) + QStringLiteral(").txt")),
                 text);
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 2);
    }

    // The lock of a crash (empty, long unchanged) is taken over: the file reads as usual.
    void staleEmptyLockIsTakenOver()
    {
        WriteAll(m_primes, PrimesFileText(1000));
        rememberPrimesFile();
        const QString lock = m_primes + QStringLiteral(".lock");
        WriteAll(lock, {});
        QFile old(lock);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(
            old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        old.close();
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(m_fixture->dialogs().isEmpty());
        QCOMPARE(TableSize(w), quint64{168});
    }

    // A memory budget too small for a whole primes file: the table keeps what fits, the list
    // still answers the file's whole range by counting, nothing is said, and the quit leaves the
    // file as it was (never shorter). The budget the user set is written back, and the machine's
    // default is never written as a number.
    void budgetTooSmallForTheFile()
    {
        const QByteArray file = PrimesFileText(1'000'000);
        WriteAll(m_primes, file);
        rememberPrimesFile();
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Budget Memoire Nb1ers :@: 0\r\n"));
        QByteArray settings = ReadAll(m_fixture->settingsFilePath());
        settings.replace("Budget Memoire Nb1ers :@: 0", "Budget Memoire Nb1ers :@: 4096");
        WriteAll(m_fixture->settingsFilePath(), settings);
        App app;
        WinMain& w = OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 0);
        QVERIFY(TableSize(w) < 78'498);
        QCOMPARE(w.Jobs().Known().count(), quint64{78'498});
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{78'498});
        WinNbresPremiers& list = w.ShowListWindow();
        QCOMPARE(list.findChild<QLabel*>(QStringLiteral("StaticTextNbNbre1ers"))->text(),
                 QStringLiteral("78 498") + Localisation::Txt_NombresPremiers());
        // The last primes of the file, past what the table holds.
        list.findChild<QLineEdit*>(QStringLiteral("EditFieldAffAu"))->setText(QStringLiteral("0"));
        list.FaireListe(WinNbresPremiers::Rebuild::Always, WinNbresPremiers::Keep::End);
        QVERIFY(list.findChild<QPlainTextEdit*>(QStringLiteral("TxtAreaListeNbres1ers"))
                    ->toPlainText()
                    .endsWith(QStringLiteral("\t999979\t999983")));
        app.CloseWinMain();
        QCOMPARE(m_fixture->dialogs().size(), 0);
        QCOMPARE(ReadAll(m_primes), file);
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Budget Memoire Nb1ers :@: 4096\r\n"));
    }

    // The per-line count typed in the list window just before the quit is the one the quit's
    // save uses.
    void perLineTypedBeforeTheQuitIsSaved()
    {
        WriteAll(m_primes, DefaultFileText);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        WinNbresPremiers& list = w.ShowListWindow();
        auto* perLine = list.findChild<QLineEdit*>(QStringLiteral("EditFieldNbNbresLigne"));
        QVERIFY(perLine != nullptr);
        perLine->selectAll();
        QTest::keyClicks(perLine, QStringLiteral("5"));
        ExtendTable(w, 100);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QVERIFY(ReadAll(m_primes).startsWith("Nombre de Nombres Premiers : 26\r\n2\t3\t5\t7\t11\r\n13\t"));
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Nbre Nb Prem par Lignes :@: 5\r\n"));
    }

    void saveThatCannotCompleteLeavesTheOldFile()
    {
        const QByteArray before = PrimesFileText(1000);
        WriteAll(m_primes, before);
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 1000000);
        // The file system refuses the new file past 64 KiB (root is refused too), as a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        const bool written = SaveAndWait(w);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!written);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichierNonEcrit(),
                                     {m_primes, Localisation::Txt_CauseTropGrand()}));
        QCOMPARE(ReadAll(m_primes), before);
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{168});
        // Nothing but the primes file in its folder: no leftover of the failed write.
        const QStringList left =
            QDir(m_fixture->homePath()).entryList({QStringLiteral("premiers*")}, QDir::Files);
        QCOMPARE(left, QStringList{QStringLiteral("premiers.txt")});
        // The save failed, so the quit offers the primes again.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
        w.close();
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QVERIFY(m_fixture->dialogs()[1].message.startsWith(QStringLiteral("Il y a 78 330 nouveaux")));
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    // A save that another program keeps from happening says which: the file is being written by
    // another run (its lock held), or it changed on disk since it was read. The file is left as
    // the other program made it, and the new primes stay offered.
    void saveKeptFromHappeningSaysWhy_data()
    {
        QTest::addColumn<bool>("locked");
        // clang-format off
        QTest::newRow("busy: locked by another run") << true;
        QTest::newRow("changed on disk since it was read") << false;
        // clang-format on
    }
    void saveKeptFromHappeningSaysWhy()
    {
        QFETCH(bool, locked);
        WriteAll(m_primes, PrimesFileText(1000));
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 5000);
        PrimesFileLock other(m_primes);
        if (locked)
            QCOMPARE(other.Lock(std::chrono::milliseconds(0)), PrimesFileLock::Result::Locked);
        else
            WriteAll(m_primes, PrimesFileText(2000));
        const QByteArray theirs = ReadAll(m_primes);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        QVERIFY(!SaveAndWait(w));
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 locked
                     ? Fncts::FillTemplate(Localisation::Txt_FichNbPremOccupe(), {m_primes, other.LockPath()})
                     : Fncts::FillTemplate(Localisation::Txt_FichNbPremModifie(), {m_primes}));
        QCOMPARE(ReadAll(m_primes), theirs);
        QCOMPARE(w.Jobs().PrimesFromFile(), quint64{168});
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
        w.close();
        QVERIFY(m_fixture->dialogs()[1].message.startsWith(QStringLiteral("Il y a 501 nouveaux")));
    }
};

QTEST_MAIN(LifecycleTest)
#include "LifecycleTest.moc"
