// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing the user wrote is lost through the primes file, as a user meets it: a text chosen with
// the choose command, the save command over the file that was read (a memory budget smaller than
// the file, a damaged file) as well as the quit's save, and the file messages, which name the
// file, the cause and what was kept.
#include "PrimesFileSamples.h"
#include "WinMainHarness.h"
#include "app/ui/QuitRequests.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/FormatNbre.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/PrimesFileBackgroundCheck.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "primes/ui/WinNbresPremiers.h"
#include "support/gui/FileBytes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include <atomic>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Notes = "Liste de courses\r\nLait\r\nPain\r\n";

QString Grouped(quint64 n)
{
    return FormatNbre(QString::number(n), true, QLocale()).trimmed();
}

} // namespace

class PrimesFileKeptTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;
    QString m_primes;

    QString beside(const QString& mark) const
    {
        return m_fixture->homePath() + QStringLiteral("/premiers (") + mark + QStringLiteral(").txt");
    }

    // A run that leaves `m_primes` remembered in the settings file, as a user's earlier choice.
    void rememberPrimesFile()
    {
        App app;
        OpenAndWait(app);
        app.State().FichNbPrems = m_primes;
        if (QFile::exists(m_primes))
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
        app.CloseWinMain();
        MyDialogBoxSeam::clear();
    }

    // The save command (Ctrl+S) onto `path`, the file dialog having asked whether to replace it.
    // The budget as the user sets it in the settings file.
    void setBudget(int bytes) const
    {
        QByteArray settings = ReadAll(m_fixture->settingsFilePath());
        settings.replace("Budget Memoire Nb1ers :@: 0",
                         "Budget Memoire Nb1ers :@: " + QByteArray::number(bytes));
        WriteAll(m_fixture->settingsFilePath(), settings);
    }
    static void saveCommandOnto(const QString& path)
    {
        FileDialogSeam::enqueuePath(path);
        MenuItem("FichSauvFichNbP")->trigger();
        WaitForFileWork();
    }

  private slots:
    void init()
    {
        m_fixture = std::make_unique<GuiTestFixture>();
        m_primes = m_fixture->homePath() + QStringLiteral("/premiers.txt");
    }
    void cleanup() { m_fixture.reset(); }

    // No primes file before; the choose command picks a notes file. It is told as someone else's
    // file, and once the user agrees to overwrite it, its text is kept beside and the user told
    // where, by the quit's save as by the save command.
    void notesChosenAreKeptBesideWhenOverwritten_data()
    {
        QTest::addColumn<bool>("saveCommand");
        // clang-format off
        QTest::newRow("quit save") << false;
        QTest::newRow("save command") << true;
        // clang-format on
    }
    void notesChosenAreKeptBesideWhenOverwritten()
    {
        QFETCH(bool, saveCommand);
        WriteAll(m_primes, Notes);
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(!app.State().FichNbPrems.has_value());
        FileDialogSeam::enqueuePath(m_primes);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        MenuItem("FichChoixFichNbP")->trigger();
        WaitForFileWork(w);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichierContPasNb1er(), {m_primes}));
        QCOMPARE(m_fixture->dialogs()[0].explanation, Localisation::Txt_ContenuGardeACote());
        QCOMPARE(TableSize(w), quint64{4});
        QCOMPARE(ReadAll(m_primes), Notes);

        if (saveCommand) {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // where the notes were kept
            saveCommandOnto(m_primes);
            QCOMPARE(m_fixture->dialogs().size(), 2);
        } else {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // "Il y a 4 nouveaux…": Enregistrer
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // where the notes were kept
        }
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 3 - int{saveCommand});
        QCOMPARE(ReadAll(m_primes), DefaultFileText);
        const QString kept = beside(AncienMark());
        QCOMPARE(ReadAll(kept), Notes);
        QCOMPARE(m_fixture->dialogs().last().message,
                 Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {kept}));
    }

    // The save command onto the file that was read never makes it shorter unseen: a file the
    // memory budget cut short, or a damaged one whose sound primes after the damage are not in
    // the table, is kept beside first and the user told where.
    void saveCommandKeepsWhatTheTableLacks_data()
    {
        QTest::addColumn<bool>("damaged");
        // clang-format off
        // Line ends of another editor: the file is not recognised as this program's whole file,
        // so the table's prefix is all that is known of it.
        QTest::newRow("memory budget smaller than an edited file") << false;
        QTest::newRow("composite in the middle of the file") << true;
        // clang-format on
    }
    void saveCommandKeepsWhatTheTableLacks()
    {
        QFETCH(bool, damaged);
        QByteArray text = PrimesFileText(100000); // 9 592 primes
        if (damaged)
            text.replace("\t997\t", "\t999\t"); // 167 sound primes before it
        WriteAll(m_primes, text);
        rememberPrimesFile();
        if (!damaged) {
            text.replace("\r\n", "\n");
            setBudget(4096);
        }
        WriteAll(m_primes, text);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        const quint64 held = TableSize(w);
        QVERIFY(held < 9592);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        const QString count = Grouped(held);
        const QString told =
            damaged ? Fncts::FillTemplate(
                          Localisation::Txt_FichNbPremEndommage(),
                          {m_primes, Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {count})})
                    : Fncts::FillTemplate(Localisation::Txt_FichNbPremTropGrand(), {m_primes, count});
        QCOMPARE(m_fixture->dialogs()[0].message, told);

        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(m_primes);
        const QString kept = beside(damaged ? Localisation::Txt_MotEndommage() : AncienMark());
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QCOMPARE(m_fixture->dialogs()[1].message,
                 Fncts::FillTemplate(Localisation::Txt_AncienFichGarde(), {kept}));
        QCOMPARE(ReadAll(kept), text);
        const PrimesFileReadResult now = PrimesFileRead(m_primes);
        QCOMPARE(now.outcome, PrimesFileOutcome::Table);
        QCOMPARE(now.table.size(), held);
        // Nothing new: the quit offers nothing.
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 2);
    }

    // A file this program wrote, larger than the budget: its whole range is known by counting, so
    // the save command rewrites every prime of it (none lost, no copy needed), as the quit does.
    void saveCommandRewritesAWholeFileLargerThanTheBudget()
    {
        WriteAll(m_primes, PrimesFileText(100000)); // 9 592 primes
        rememberPrimesFile();
        setBudget(4096);
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(TableSize(w) < 9592);
        QCOMPARE(m_fixture->dialogs().size(), 0);
        saveCommandOnto(m_primes);
        QCOMPARE(m_fixture->dialogs().size(), 0);
        const PrimesFileReadResult now = PrimesFileRead(m_primes);
        QCOMPARE(now.outcome, PrimesFileOutcome::Table);
        QCOMPARE(now.table.size(), quint64{9592});
        QVERIFY(!QFileInfo::exists(beside(AncienMark())));
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 0);
    }

    // A file of exactly the size this program writes, larger than the budget, damaged beyond what
    // the table holds (what a crash or a disk fault leaves): it starts at once, is read again in
    // the background, and the damage is told as for any damaged file. The range keeps the primes up
    // to the last sound one, none counts as new, the file stays chosen, and the next save keeps
    // the damaged file beside.
    void damageOfAFileTrustedByItsSizeIsFoundInTheBackground_data()
    {
        QTest::addColumn<QByteArray>("damage");
        // clang-format off
        QTest::newRow("one prime changed") << QByteArray("prime");
        QTest::newRow("NUL bytes in the middle") << QByteArray("zeros");
        // clang-format on
    }
    void damageOfAFileTrustedByItsSizeIsFoundInTheBackground()
    {
        QFETCH(QByteArray, damage);
        const QByteArray whole = PrimesFileText(100000); // 9 592 primes
        QByteArray text = whole;
        qsizetype at = 0; // the first wrong byte
        if (damage == "prime") {
            at = text.indexOf("\t50021\t") + 1;
            text[at + 4] = '0'; // 50020
        } else {
            at = text.size() / 2;
            text.replace(at, 1024, QByteArray(1024, '\0'));
        }
        QCOMPARE(text.size(), whole.size());
        // The primes whose text ends before the damage, each with its TAB or line end.
        const qsizetype headerEnd = text.indexOf('\n') + 1;
        const QByteArray before = text.mid(headerEnd, at - headerEnd);
        const auto sound = static_cast<quint64>(before.count('\t') + before.count('\n'));
        WriteAll(m_primes, text);
        rememberPrimesFile();
        setBudget(4096);
        WriteAll(m_primes, text);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(TableSize(w) < 9592);
        const QString told = Fncts::FillTemplate(
            Localisation::Txt_FichNbPremEndommage(),
            {m_primes,
             Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(),
                                 {FormatNbre(QString::number(sound), true, QLocale()).trimmed()})});
        QTRY_COMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message, told);
        QCOMPARE(w.Jobs().Known().count(), sound);
        QCOMPARE(w.Jobs().PrimesFromFile(), sound);
        QCOMPARE(app.State().FichNbPrems, std::optional<QString>(m_primes));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(m_primes);
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QCOMPARE(ReadAll(beside(Localisation::Txt_MotEndommage())), text);
        const PrimesFileReadResult now = PrimesFileRead(m_primes);
        QCOMPARE(now.outcome, PrimesFileOutcome::Table);
        QCOMPARE(now.table.size(), sound);
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
    }

    // Damage found in the background while the list window is open: the window shows the range
    // cut at once, the message says how many of the file's primes are kept (the last sound one's
    // rank), and what the user took the range to beyond the file's sound part counts as new: the
    // quit offers it, and its save keeps the damaged file beside.
    void damageFoundLaterKeepsWhatTheListWindowComputed_data()
    {
        QTest::addColumn<quint64>("limit"); // typed in the list window before the damage shows; 0: none
        // clang-format off
        QTest::newRow("limit beyond the file's end") << quint64{120000};
        QTest::newRow("no limit typed") << quint64{0};
        // clang-format on
    }
    void damageFoundLaterKeepsWhatTheListWindowComputed()
    {
        QFETCH(quint64, limit);
        QByteArray text = PrimesFileText(100000); // 9 592 primes
        const qsizetype at = text.indexOf("\t50021\t") + 1;
        text[at + 4] = '0'; // 50020
        const qsizetype headerEnd = text.indexOf('\n') + 1;
        const QByteArray before = text.mid(headerEnd, at - headerEnd);
        const auto sound = static_cast<quint64>(before.count('\t') + before.count('\n'));
        const quint64 lastSound = before.trimmed().split('\t').last().toULongLong();
        QVERIFY(lastSound > 49000 && lastSound < 50021);
        WriteAll(m_primes, text);
        rememberPrimesFile();
        setBudget(4096);
        WriteAll(m_primes, text);
        // The check waits until the user has used the list window.
        std::atomic<bool> release{false};
        Seams::BeforeBackgroundCheck.Set([&release](const std::atomic<bool>& stop) {
            while (!release && !stop)
                QThread::msleep(1);
        });
        App app;
        WinMain& w = OpenAndWait(app);
        WinNbresPremiers& list = w.ShowListWindow();
        QTRY_VERIFY(list.isVisible());
        auto* count = Child<QLabel>(&list, "StaticTextNbNbre1ers");
        auto* end = Child<QLineEdit>(&list, "EditFieldFin");
        QCOMPARE(count->text(), Grouped(9592) + Localisation::Txt_NombresPremiers());
        const quint64 known = limit == 0 ? sound : quint64{11301}; // pi(120000)
        if (limit != 0) {
            end->setText(QString::number(limit));
            Child<QPushButton>(&list, "PushButtonCalcPrems")->click();
            QCOMPARE(w.Jobs().Known().count(), known);
        }
        const QString shownBefore = count->text();
        bool listShownAtTheMessage = false;
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
            listShownAtTheMessage = count->text() == Grouped(known) + Localisation::Txt_NombresPremiers();
        });
        release = true;
        QTRY_COMPARE(m_fixture->dialogs().size(), 1);
        Seams::BeforeBackgroundCheck.Set({});
        const QString told = Fncts::FillTemplate(
            Localisation::Txt_FichNbPremEndommage(),
            {m_primes, Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {Grouped(sound)})});
        QCOMPARE(m_fixture->dialogs()[0].message, told);
        QCOMPARE(w.Jobs().PrimesFromFile(), sound);
        QCOMPARE(w.Jobs().Known().count(), known);
        QVERIFY(listShownAtTheMessage);
        QCOMPARE(count->text(), Grouped(known) + Localisation::Txt_NombresPremiers());
        if (limit == 0) {
            QVERIFY(count->text() != shownBefore);
            QCOMPARE(end->text().remove(QRegularExpression(QStringLiteral("\\D"))).toULongLong(), lastSound);
        }
        if (limit != 0) {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // "Il y a … nouveaux": Enregistrer
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // where the damaged file was kept
        }
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        if (limit == 0) {
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(ReadAll(m_primes), text);
            return;
        }
        QCOMPARE(m_fixture->dialogs().size(), 3);
        QVERIFY2(
            m_fixture->dialogs()[1].message.startsWith(QStringLiteral("Il y a ") + Grouped(known - sound)),
            qPrintable(m_fixture->dialogs()[1].message));
        QCOMPARE(ReadAll(beside(Localisation::Txt_MotEndommage())), text);
        const PrimesFileReadResult now = PrimesFileRead(m_primes);
        QCOMPARE(now.outcome, PrimesFileOutcome::Table);
        QCOMPARE(now.table.size(), known);
    }

    // A save begun while the file trusted by its size is still being checked in the background
    // (the save command, or the quit's save of what the list window took further): the save checks
    // the file itself before replacing it, so the damage is told with where the damaged file was
    // kept beside, and the file written is whole.
    void saveWhileTheBackgroundCheckRunsTellsTheDamage_data()
    {
        QTest::addColumn<bool>("saveCommand");
        // clang-format off
        QTest::newRow("save command") << true;
        QTest::newRow("quit save") << false;
        // clang-format on
    }
    void saveWhileTheBackgroundCheckRunsTellsTheDamage()
    {
        QFETCH(bool, saveCommand);
        QByteArray text = PrimesFileText(100000); // 9 592 primes
        const qsizetype at = text.indexOf("\t50021\t") + 1;
        text[at + 4] = '0'; // 50020
        const qsizetype headerEnd = text.indexOf('\n') + 1;
        const QByteArray before = text.mid(headerEnd, at - headerEnd);
        const auto sound = static_cast<quint64>(before.count('\t') + before.count('\n'));
        WriteAll(m_primes, text);
        rememberPrimesFile();
        setBudget(4096);
        WriteAll(m_primes, text);
        // The check never ends by itself: only the save's file work stops it.
        Seams::BeforeBackgroundCheck.Set([](const std::atomic<bool>& stop) {
            while (!stop)
                QThread::msleep(1);
        });
        App app;
        WinMain& w = OpenAndWait(app);
        const QString told =
            Fncts::FillTemplate(Localisation::Txt_FichNbPremEndommageGarde(),
                                {m_primes, Grouped(sound), beside(Localisation::Txt_MotEndommage())});
        quint64 written = 9592;
        if (saveCommand) {
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            saveCommandOnto(m_primes);
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(m_fixture->dialogs()[0].message, told);
            w.close();
        } else {
            WinNbresPremiers& list = w.ShowListWindow();
            QTRY_VERIFY(list.isVisible());
            Child<QLineEdit>(&list, "EditFieldFin")->setText(QStringLiteral("120000"));
            Child<QPushButton>(&list, "PushButtonCalcPrems")->click();
            written = 11301;                                  // pi(120000)
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // "Il y a … nouveaux": Enregistrer
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // the damage, and where the file was kept
            w.close();
            QTRY_COMPARE(m_fixture->quits(), 1);
            QCOMPARE(m_fixture->dialogs().size(), 2);
            QCOMPARE(m_fixture->dialogs()[1].message, told);
        }
        QTRY_COMPARE(m_fixture->quits(), 1);
        Seams::BeforeBackgroundCheck.Set({});
        QCOMPARE(ReadAll(beside(Localisation::Txt_MotEndommage())), text);
        const PrimesFileReadResult now = PrimesFileRead(m_primes);
        QCOMPARE(now.outcome, PrimesFileOutcome::Table);
        QCOMPARE(now.table.size(), written);
    }

    // A quit from outside (Ctrl+C, SIGTERM, SIGHUP) while the message of damage found in the
    // background is up: the message closes unanswered and the program ends through its closing,
    // the settings written, the file left as it was.
    void quitWhileTheLateDamageIsTold_data()
    {
        QTest::addColumn<int>("signal");
        // clang-format off
        QTest::newRow("Ctrl+C") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        // clang-format on
    }
    void quitWhileTheLateDamageIsTold()
    {
        QFETCH(int, signal);
        QByteArray text = PrimesFileText(100000);
        const qsizetype at = text.indexOf("\t50021\t") + 1;
        text[at + 4] = '0';
        const qsizetype headerEnd = text.indexOf('\n') + 1;
        const QByteArray before = text.mid(headerEnd, at - headerEnd);
        const auto sound = static_cast<quint64>(before.count('\t') + before.count('\n'));
        WriteAll(m_primes, text);
        rememberPrimesFile();
        setBudget(4096);
        WriteAll(m_primes, text);
        App app;
        new QuitRequests(app);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
            std::raise(signal);
            QTRY_VERIFY(app.QuitWaitsForDamageMessage());
        });
        WinMain& w = OpenAndWait(app);
        QTRY_COMPARE(m_fixture->quits(), 1);
        QVERIFY(!app.QuitWaitsForDamageMessage());
        QVERIFY(!w.isVisible());
        QVERIFY(app.State().DrapOkQuit);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(
            m_fixture->dialogs()[0].message,
            Fncts::FillTemplate(
                Localisation::Txt_FichNbPremEndommage(),
                {m_primes, Fncts::FillTemplate(Localisation::Txt_SeulsNbPremRepris(), {Grouped(sound)})}));
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Date Launch :@: "));
        QCOMPARE(ReadAll(m_primes), text);
    }

    // What cannot be read as a primes file, chosen with the choose command: the message names the
    // file and the cause, nothing waits on a pipe or a device, and the file is left as it was.
    void unreadableFileNamesTheCause_data()
    {
        QTest::addColumn<QString>("kind");
        // clang-format off
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("device without end") << "/dev/zero";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file without any permission") << "mode 000";
        // clang-format on
    }
    void unreadableFileNamesTheCause()
    {
        QFETCH(QString, kind);
        QString path = m_fixture->homePath() + QStringLiteral("/premiers");
        QString cause = Localisation::Txt_CausePasFichier();
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"mode 000") {
            if (::geteuid() == 0)
                QSKIP("root reads a file of mode 000");
            WriteAll(path, PrimesFileText(1000));
            QVERIFY(QFile::setPermissions(path, {}));
            cause = Localisation::Txt_CauseAccesRefuse();
        } else {
            path = kind;
        }
        App app;
        WinMain& w = OpenAndWait(app);
        FileDialogSeam::enqueuePath(path);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        MenuItem("FichChoixFichNbP")->trigger();
        WaitForFileWork(w);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_FichNbPremNonLuCause(), {path, cause}));
        QCOMPARE(m_fixture->dialogs()[0].icon, Fncts::IconCaution);
        QCOMPARE(TableSize(w), quint64{4});
        if (kind == u"fifo") {
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISFIFO(info.st_mode));
        }
        // Nothing new to offer; the file is never replaced unasked.
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        if (kind == u"mode 000") {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(ReadAll(path), PrimesFileText(1000));
        }
    }

    // The quit's save over what is no longer a file (a folder took its place) names the file and
    // the cause; what stands there is left alone and the program stays open.
    void saveOverWhatIsNoLongerAFileSaysWhy()
    {
        WriteAll(m_primes, PrimesFileText(1000));
        rememberPrimesFile();
        App app;
        WinMain& w = OpenAndWait(app);
        ExtendTable(w, 2000);
        QVERIFY(QFile::remove(m_primes));
        QVERIFY(QDir().mkdir(m_primes));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction); // "Il y a 135 nouveaux…": Enregistrer
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        w.close();
        WaitForFileWork(w);
        QCOMPARE(m_fixture->dialogs().size(), 2);
        QCOMPARE(m_fixture->dialogs()[1].message,
                 Fncts::FillTemplate(Localisation::Txt_FichierNonEcrit(),
                                     {m_primes, Localisation::Txt_CausePasFichier()}));
        QVERIFY(QFileInfo(m_primes).isDir());
        QCOMPARE(m_fixture->quits(), 0);
        // Once the folder is gone, nowhere is left to save to: the next close quits.
        QVERIFY(QDir().rmdir(m_primes));
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
        QCOMPARE(m_fixture->dialogs().size(), 2);
    }

    // The save command into a folder that takes no new file says which file, why, and that
    // nothing was changed.
    void saveCommandIntoAReadOnlyFolder()
    {
        if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        const QString folder = m_fixture->homePath() + QStringLiteral("/lecture seule");
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const QString target = folder + QStringLiteral("/premiers.txt");
        App app;
        WinMain& w = OpenAndWait(app);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        saveCommandOnto(target);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_Rempl_Imposs());
        QCOMPARE(m_fixture->dialogs()[0].explanation,
                 Fncts::FillTemplate(Localisation::Txt_RemplImpossCause(),
                                     {target, Localisation::Txt_CauseAccesRefuse()}));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!app.State().FichNbPrems.has_value());
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        w.close();
        QTRY_COMPARE(m_fixture->quits(), 1);
    }
};

QTEST_MAIN(PrimesFileKeptTest)
#include "PrimesFileKeptTest.moc"
