// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file in the program: read at the opening, written at the close, and the opening's
// checks and greeting around it.
#include "ModalDriver.h"
#include "WinMainHarness.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WinInfos.h"
#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "support/FileSizeLimit.h"
#include "support/KilledWriter.h"
#include "support/gui/FileBytes.h"
#include "ui_services/ui/WindowPlacement.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTextBrowser>

#include <csignal>

namespace {

// The About window that a greeting opens: whether it is the donation reminder, then closed.
void ExpectAbout(bool* reminder)
{
    // Must be called before the opening that shows the window. The callback writes through the
    // pointer later, so the caller's bool has to outlive that opening. BevButtDejDon is visible
    // only in the reminder, which is how the two modes are told apart.
    WhenModalShows<WinInfos>([reminder](WinInfos* about) {
        *reminder = Child<QPushButton>(about, "BevButtDejDon")->isVisible();
        Child<QPushButton>(about, "BoutonOk")->click();
    });
}

} // namespace

class AppPrefsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;

  private slots:
    void init()
    {
        // Created before any App, since the opening reads the settings file whose path the fixture
        // gives.
        m_fixture = std::make_unique<GuiTestFixture>();
        m_fixture->allowDialogClass("WinInfos");
    }
    void cleanup()
    {
        // Reset here and not in the test that sets it, so that it happens even when a check fails
        // or the test returns early.
        Seams::MainScreenSize.Set({});
        m_fixture.reset();
    }

    void everySettingSurvivesARestart()
    {
        {
            App app;
            WinMain& w = OpenAndWait(app);
            const WinMainControls ui(&w);
            ui.PopupMenuBaseOrg->setCurrentIndex(8);
            ui.PopupMenuBaseDest->setCurrentIndex(20);
            ui.RadioButton09AZ[1]->click();
            ui.CheckBoxFormatAuto->click();
            ui.PopupMenuLg->setCurrentIndex(ui.PopupMenuLg->findText(QStringLiteral("en")));
            ui.EditFieldMonnaie->setText(QStringLiteral("écu :@: d'or"));
            ui.EditFieldMonnaies->setText(QStringLiteral("écus"));
            ui.EditFieldCentime->setText(QStringLiteral("denier"));
            ui.EditFieldCentimes->setText(QStringLiteral("deniers"));
            app.State().NbreNbPparLigne = 17;
            w.move(123, 145);
            QTRY_COMPARE(w.pos(), QPoint(123, 145));
            app.State().DejaDonne = true;
            app.State().AutoCheckUpdt = true;
            app.CloseWinMain();
        }
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Base Org :@: 8\r\n"));

        App app;
        WinMain& w = OpenAndWait(app);
        const WinMainControls ui(&w);
        QVERIFY(m_fixture->dialogs().isEmpty());
        QCOMPARE(ui.PopupMenuBaseOrg->currentText(), QStringLiteral("en base 10"));
        QCOMPARE(ui.PopupMenuBaseDest->currentIndex(), 20);
        QVERIFY(ui.RadioButton09AZ[1]->isChecked());
        QVERIFY(!ui.CheckBoxFormatAuto->isChecked());
        QCOMPARE(ui.PopupMenuLg->currentText(), QStringLiteral("en"));
        QCOMPARE(ui.EditFieldMonnaie->text(), QStringLiteral("écu :@: d'or"));
        QCOMPARE(ui.EditFieldMonnaies->text(), QStringLiteral("écus"));
        QCOMPARE(ui.EditFieldCentime->text(), QStringLiteral("denier"));
        QCOMPARE(ui.EditFieldCentimes->text(), QStringLiteral("deniers"));
        QCOMPARE(app.State().NbreNbPparLigne, qint16{17});
        QTRY_COMPARE(w.pos(), QPoint(123, 145));
        QVERIFY(app.State().DejaDonne);
        QVERIFY(app.State().AutoCheckUpdt);
        QVERIFY(GuiTestFixture::busy().HandlersLive());
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        // The words follow the restored language once the handlers are live.
        QTest::keyClicks(ui.EditFieldNbre, QStringLiteral("2"));
        QTRY_VERIFY(ui.TxtAreaLettres->toPlainText().contains(QStringLiteral("two")));
    }

    void checkBoxesSurviveARestart_data()
    {
        QTest::addColumn<bool>("checked");
        // clang-format off
        QTest::newRow("ticked") << true;
        QTest::newRow("cleared") << false;
        // clang-format on
    }
    void checkBoxesSurviveARestart()
    {
        QFETCH(bool, checked);
        {
            App app;
            const WinMainControls ui(&OpenAndWait(app));
            ui.CheckBoxTrUnion->setChecked(checked);
            ui.CheckBoxMajusc->setChecked(checked);
            ui.CheckBoxMonnaieFem->setChecked(checked);
            ui.CheckBoxCentimeFem->setChecked(!checked);
            ui.CheckBoxOrtho1990->setChecked(checked);
            app.CloseWinMain();
        }
        App app;
        const WinMainControls ui(&OpenAndWait(app));
        QCOMPARE(ui.CheckBoxTrUnion->isChecked(), checked);
        QCOMPARE(ui.CheckBoxMajusc->isChecked(), checked);
        QCOMPARE(ui.CheckBoxMonnaieFem->isChecked(), checked);
        QCOMPARE(ui.CheckBoxCentimeFem->isChecked(), !checked);
        QCOMPARE(ui.CheckBoxOrtho1990->isChecked(), checked);
        // The restored boxes write the words once the handlers are live.
        QTest::keyClicks(ui.EditFieldNbre, QStringLiteral("1,01"));
        QTRY_COMPARE(ui.TxtAreaLettres->toPlainText(),
                     checked ? QStringLiteral("Une euro un centime") : QStringLiteral("un euro une centime"));
    }

    // One bad value costs only its own setting: it is told once, every other line is applied,
    // and the quit writes every setting back (the bad one with its default).
    void badValueIsPassedOverAndToldOnce()
    {
        // The bad value is in the fourth of eight lines, so lines on both sides of it show that
        // reading goes on. The first line marks the user as having donated, which keeps the
        // greeting away.
        WriteAll(m_fixture->settingsFilePath(),
                 "Deja Envoye Don 03 :@: True\r\n"
                 "Base Dest :@: 5\r\n"
                 "Monnaie :@: ecu\r\n"
                 "Base Org :@: 99\r\n"
                 "Centime :@: liard\r\n"
                 "Format Auto :@: False\r\n"
                 "Fenetre WinMain :@: 300,300,550,594\r\n"
                 "Nbre Base 09AZ :@: 7\r\n");
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        const WinMainControls ui(&w);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        // The message names the file, the line number counted from 1 and the line as it was
        // written.
        QCOMPARE(
            m_fixture->dialogs()[0].message,
            Fncts::FillTemplate(
                Localisation::Txt_ReglagesLigneInvalide(),
                {m_fixture->settingsFilePath(), QStringLiteral("4"), QStringLiteral("Base Org :@: 99")}));
        QCOMPARE(m_fixture->dialogs()[0].icon, Fncts::IconCaution);
        QVERIFY(m_fixture->internalErrors().isEmpty());
        QVERIFY2(app.State().DejaDonne, "not a first run: no greeting");
        QCOMPARE(ui.PopupMenuBaseDest->currentIndex(), 5);
        QCOMPARE(ui.EditFieldMonnaie->text(), QStringLiteral("ecu"));
        // 99 is no row of the menu, so the default stays: row 14, base 16.
        QCOMPARE(ui.PopupMenuBaseOrg->currentIndex(), 14);
        QCOMPARE(ui.EditFieldCentime->text(), QStringLiteral("liard"));
        QVERIFY(!ui.CheckBoxFormatAuto->isChecked());
        // The first two of the four numbers of the window line are its position.
        QCOMPARE(w.pos(), QPoint(300, 300));
        app.CloseWinMain();
        const QByteArray saved = ReadAll(m_fixture->settingsFilePath());
        // Each line is looked for on its own, because the quit may write them in another order
        // than the file had. "Base Org" must now hold 14 in place of 99.
        for (const char* line : {"Base Dest :@: 5\r\n",
                                 "Centime :@: liard\r\n",
                                 "Format Auto :@: False\r\n",
                                 "Base Org :@: 14\r\n",
                                 "Deja Envoye Don 03 :@: True\r\n"})
            QVERIFY2(saved.contains(line), line);
    }

    // A settings file that cannot be read is told once and left exactly as it is; the program
    // runs with the defaults, and it is not a first run.
    void unreadableSettingsFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        // clang-format off
        QTest::newRow("too-large") << "too-large" << Localisation::Txt_CauseTropGrandLecture();
        // This row and the next two share one cause: whatever stands at the path, it is not a
        // regular file.
        QTest::newRow("folder") << "folder" << Localisation::Txt_CausePasFichier();
        // /dev/zero never ends, so a program that simply read to the end would hang here.
        QTest::newRow("link-to-dev-zero") << "dev-zero" << Localisation::Txt_CausePasFichier();
        QTest::newRow("broken-link") << "broken-link" << Localisation::Txt_CausePasFichier();
        // clang-format on
    }
    void unreadableSettingsFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        const QString path = m_fixture->settingsFilePath();
        // The fixture's own file is removed first, because mkdir and link both need a free name.
        QVERIFY(QFile::remove(path));
        QByteArray before;
        if (kind == QLatin1String("too-large")) {
            // The lines are well formed and the filler is 2 << 20, or 2,097,152 characters, so the
            // size alone makes the file unusable.
            before = "Deja Envoye Don 03 :@: True\r\nMonnaie :@: " + QByteArray(2 << 20, 'x') + "\r\n";
            WriteAll(path, before);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("dev-zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            // The link exists but its target does not. It must not pass for a missing file, which
            // would mean a first run.
            QVERIFY(QFile::link(path + QStringLiteral(".absent"), path));
        }
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        OpenAndWait(app);
        // Exactly one: the warning appears, and no first-run message or greeting comes with it.
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_ReglagesInutilisables(), {path, cause}));
        QVERIFY(m_fixture->internalErrors().isEmpty());
        app.CloseWinMain();
        // Still one after the close: the program does not try to save and then complain a second
        // time.
        QCOMPARE(m_fixture->dialogs().size(), 1);
        // Each kind is checked for what a write would destroy: the content of the large file, the
        // folder, or the link itself, which a replacing write would turn into a plain file.
        if (kind == QLatin1String("too-large"))
            QCOMPARE(ReadAll(path), before);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QFileInfo(path).isDir());
        else
            QVERIFY(QFileInfo(path).isSymLink());
    }

    // A settings file that is a link: to the settings kept in a folder of dotfiles, it is read
    // and written as the file itself and stays a link; to another of the user's files (notes),
    // that file is left alone, the settings are not written, and the start says so once.
    void settingsLinkWritesOnlyASettingsFile_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<bool>("ours");
        QTest::newRow("dotfiles") << QByteArray("Deja Envoye Don 03 :@: True\r\nMonnaie :@: ecu\r\n") << true;
        QTest::newRow("empty-file") << QByteArray() << true;
        QTest::newRow("notes") << QByteArray("Mes notes importantes\n") << false;
    }
    void settingsLinkWritesOnlyASettingsFile()
    {
        QFETCH(QByteArray, target);
        QFETCH(bool, ours);
        const QString path = m_fixture->settingsFilePath();
        const QString file = m_fixture->homePath() + QStringLiteral("/dotfiles/notes.txt");
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        WriteAll(file, target);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(file, path));
        if (!ours)
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        bool reminder = false;
        if (target.isEmpty())
            ExpectAbout(&reminder); // no "Deja Envoye Don 03" line: the donation reminder
        App app;
        const WinMainControls ui(&OpenAndWait(app));
        if (ours && !target.isEmpty())
            QCOMPARE(ui.EditFieldMonnaie->text(), QStringLiteral("ecu"));
        if (!ours) {
            QCOMPARE(m_fixture->dialogs().size(), 1);
            QCOMPARE(m_fixture->dialogs()[0].message,
                     Fncts::FillTemplate(Localisation::Txt_ReglagesLienEtranger(), {path, file}));
        }
        ui.EditFieldMonnaie->setText(QStringLiteral("liard"));
        const qsizetype shown = m_fixture->dialogs().size();
        app.CloseWinMain();
        QCOMPARE(m_fixture->dialogs().size(), shown);
        QVERIFY(m_fixture->internalErrors().isEmpty());
        QVERIFY(QFileInfo(path).isSymLink());
        if (ours)
            QVERIFY(ReadAll(file).contains("Monnaie :@: liard\r\n"));
        else
            QCOMPARE(ReadAll(file), target);
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A link put in place of the settings file while the program runs (another program, a sync
    // tool): the close does not write through it, and says so once.
    void settingsLinkPutInPlaceDuringTheRunIsToldAtTheClose()
    {
        const QString path = m_fixture->settingsFilePath();
        const QString notes = m_fixture->homePath() + QStringLiteral("/notes.txt");
        WriteAll(notes, "Mes notes importantes\n");
        App app;
        OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 0);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(notes, path));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        app.CloseWinMain();
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_ReglagesLienEtranger(), {path, notes}));
        QCOMPARE(ReadAll(notes), QByteArray("Mes notes importantes\n"));
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // A settings write ended by a real kill -9 leaves its temporary; the next start removes it.
    void deadSettingsTemporaryGoesAtTheNextStart()
    {
        const QString path = m_fixture->settingsFilePath();
        const QByteArray before = ReadAll(path);
        const QString dead = KillWriterMidway(path, before.left(40));
        QVERIFY(!dead.isEmpty());
        QVERIFY(QFileInfo::exists(dead));
        App app;
        OpenAndWait(app);
        QVERIFY(!QFileInfo::exists(dead));
        QCOMPARE(ReadAll(path), before);
        app.CloseWinMain();
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(path).fileName()});
    }

    // Without a usable data folder the program starts and works; only its settings are not kept.
    void unusableDataFolderStartsWithoutSettings()
    {
        const QString dataFolder = m_fixture->homePath() + QStringLiteral("/data");
        QVERIFY(QDir(dataFolder).removeRecursively());
        WriteAll(dataFolder, "not a folder");
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QVERIFY(w.isVisible());
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_DossierReglagesInutilisable(),
                                     {dataFolder + QStringLiteral("/fr.Pelisk.Marvolentix Datas"),
                                      Localisation::Txt_CauseDossierOccupe()}));
        QVERIFY(m_fixture->internalErrors().isEmpty());
        const WinMainControls ui(&w);
        QTest::keyClicks(ui.EditFieldNbre, QStringLiteral("21"));
        QTRY_VERIFY(ui.TxtAreaLettres->toPlainText().startsWith(QStringLiteral("vingt et un")));
        app.CloseWinMain();
        QCOMPARE(ReadAll(dataFolder), QByteArray("not a folder"));
    }

    // A settings write that fails halfway (a full disk: here a file size limit) leaves the old
    // file byte for byte and tells the user which file and why.
    void failedSettingsWriteKeepsTheOldFile()
    {
        const QString path = m_fixture->settingsFilePath();
        QByteArray before = ReadAll(path);
        // An empty file would make the later comparison prove little.
        QVERIFY(!before.isEmpty());
        App app;
        const WinMainControls ui(&OpenAndWait(app));
        // The edit makes the new content differ from the old file, so an unchanged file afterwards
        // can only mean that the write did not take effect.
        ui.EditFieldMonnaie->setText(QStringLiteral("une monnaie au nom assez long pour changer la taille"));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        {
            // The limit lasts to the closing brace, so it covers the save and nothing else in the
            // test.
            const FileSizeLimit limit(64);
            app.CloseWinMain();
        }
        QCOMPARE(ReadAll(path), before);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_ReglagesNonEcrits(),
                                     {path, Localisation::Txt_CauseTropGrand()}));
        QVERIFY(m_fixture->internalErrors().isEmpty());
        // The folder must hold the settings file alone: a partly written file left beside it would
        // be counted here.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    // The same with SIGXFSZ at its usual action, as a user's shell leaves it under ulimit -f: the
    // program keeps the signal from ending it, and the write fails as on a full disk.
    void settingsWriteBeyondTheSizeLimitIsToldNotFatal()
    {
        const QString path = m_fixture->settingsFilePath();
        const QByteArray before = ReadAll(path);
        QVERIFY(!before.isEmpty());
        // Set before the App is made, so that the program meets the default action, which ends the
        // process, and has to change it itself. The previous handling is kept to be put back.
        const auto inherited = std::signal(SIGXFSZ, SIG_DFL);
        App app;
        const WinMainControls ui(&OpenAndWait(app));
        ui.EditFieldMonnaie->setText(QStringLiteral("une monnaie au nom assez long pour changer la taille"));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        {
            const FileSizeLimit limit(64, FileSizeLimit::Signal::AsTheProgramSetIt);
            app.CloseWinMain();
        }
        // Put back before the checks, since a failing check leaves the function at once and later
        // tests would inherit the change.
        std::signal(SIGXFSZ, inherited);
        QCOMPARE(ReadAll(path), before);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message,
                 Fncts::FillTemplate(Localisation::Txt_ReglagesNonEcrits(),
                                     {path, Localisation::Txt_CauseTropGrand()}));
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 1);
    }

    void firstRunShowsTheMessageThenAbout()
    {
        // A missing file, and not an unreadable one, is what makes a first run.
        QVERIFY(QFile::remove(m_fixture->settingsFilePath()));
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        // Starts as true so that the false expected below can only come from the callback, which
        // also proves that the window opened.
        bool reminder = true;
        ExpectAbout(&reminder);
        App app;
        WinMain& w = OpenAndWait(app);
        // The list counts message boxes; the About window is seen only through the callback.
        QCOMPARE(m_fixture->dialogs().size(), 1);
        QCOMPARE(m_fixture->dialogs()[0].message, Localisation::Txt_SiVsVoulezConservNbPrem());
        QVERIFY(!reminder);
        QVERIFY(!app.State().DejaDonne);
        // Without a saved position the window goes to its default place.
        QCOMPARE(w.pos(), QPoint(20, 60));
        QVERIFY(GuiTestFixture::busy().HandlersLive());
        app.CloseWinMain();
        // The next run, not having donated, gets the reminder.
        QVERIFY(ReadAll(m_fixture->settingsFilePath()).contains("Deja Envoye Don 03 :@: False\r\n"));
        App later;
        // The flag is false by now, so finding it true afterwards shows that this second window
        // opened as the reminder.
        ExpectAbout(&reminder);
        OpenAndWait(later);
        QVERIFY(reminder);
        // The count has not moved: the first-run message does not come back.
        QCOMPARE(m_fixture->dialogs().size(), 1);
    }

    // Behind the first-run message and the donation reminder, the main window shows its controls
    // as they will be once the greeting closes, not greyed as if broken; the commands stay held.
    void windowBehindTheGreetingLooksReady()
    {
        QVERIFY(QFile::remove(m_fixture->settingsFilePath()));
        App app;
        // Used for both greetings, with the App passed in because each opening has its own. The
        // main window is asked of the App since OpenAndWait has not returned yet.
        const auto looksReady = [](const App& opening, const QString& shot) {
            QWidget* window = opening.MainWindow();
            QVERIFY(window != nullptr && window->isVisible());
            for (const char* name : {"CheckBoxFormatAuto",
                                     "PopupMenuBaseOrg",
                                     "EditFieldBaseDest",
                                     "TxtAreaLettres",
                                     "EditFieldMonnaie",
                                     "SegButtListNb1ers",
                                     "PushButtonPressPapLettr"}) {
                const auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
                QVERIFY2(control != nullptr && control->isEnabled(), name);
            }
            // Enabled controls are not enough: commands must still be held, and a menu command
            // must be greyed, until the greeting closes.
            QVERIFY(!GuiTestFixture::busy().CommandsFree());
            QVERIFY(!MenuItem("AppleAPropos")->isEnabled());
            // Pictures are saved only when the variable names a folder; otherwise the test writes
            // none.
            if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
                window->grab().save(shots + u'/' + shot);
        };
        // The second argument runs while the message is up, the one moment when the window behind
        // it can be examined.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction,
                                       [&] { looksReady(app, QStringLiteral("WinMainBehindFirstRun.png")); });
        bool reminder = true;
        ExpectAbout(&reminder);
        OpenAndWait(app);
        QCOMPARE(m_fixture->dialogs().size(), 1);
        app.CloseWinMain();

        App later;
        // ExpectAbout would close the window at once; here the main window has to be examined
        // first, and the click comes last because it ends the greeting.
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            reminder = Child<QPushButton>(about, "BevButtDejDon")->isVisible();
            looksReady(later, QStringLiteral("WinMainBehindReminder.png"));
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        OpenAndWait(later);
        QVERIFY(reminder);
    }

    // The program starts on any screen: the window fits it, its controls scrolling in a smaller
    // window on a small screen, Tab bringing each into sight; below 800 x 600 the user is told.
    void startsOnEveryScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<bool>("told");
        // clang-format off
        QTest::newRow("large-screen") << QSize(1366, 768) << false << false;
        QTest::newRow("netbook-1024x600") << QSize(1024, 600) << true << false;
        QTest::newRow("console-800x600") << QSize(800, 600) << true << false;
        QTest::newRow("tiny-640x480") << QSize(640, 480) << true << true;
        QTest::newRow("narrow-500x900") << QSize(500, 900) << true << true;
        // clang-format on
    }
    void startsOnEveryScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, scrolls);
        QFETCH(bool, told);
        Seams::MainScreenSize.Set([screen] { return screen; });
        if (told)
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        App app;
        WinMain& w = OpenAndWait(app);
        QTRY_VERIFY(w.isVisible());
        QCOMPARE(m_fixture->dialogs().size(), told ? 1 : 0);
        if (told)
            QVERIFY(m_fixture->dialogs()[0].message.startsWith(
                QStringLiteral("L'écran de %1\u00a0×\u00a0%2").arg(screen.width()).arg(screen.height())));
        QVERIFY(w.width() <= screen.width() - 60 || !scrolls);
        QVERIFY(w.height() <= screen.height() - 60 || !scrolls);
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("ScrollAreaWinMain"));
        QCOMPARE(scroll != nullptr, scrolls);
        if (scroll == nullptr)
            return;
        // Every control Tab reaches comes into the scrolled view when it takes the focus.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first != nullptr);
        QWidget* current = first;
        int steps = 0;
        do {
            QTest::keyClick(current, Qt::Key_Tab);
            current = QApplication::focusWidget();
            QVERIFY(current != nullptr);
            if (scroll->widget()->isAncestorOf(current)) {
                const QRect inView(current->mapTo(scroll->viewport(), QPoint(0, 0)), current->size());
                QVERIFY2(scroll->viewport()->rect().intersects(inView), qPrintable(current->objectName()));
            }
        } while (current != first && ++steps < 60);
        QVERIFY(steps > 5);
    }
};

QTEST_MAIN(AppPrefsTest)
#include "AppPrefsTest.moc"
