// SPDX-License-Identifier: GPL-3.0-or-later
// The list window's file button and the two File menu commands: which dialog each click opens,
// what a chosen file becomes, and the file state the button and the count label show.
#include "ModalDriver.h"
#include "PrimesFileSamples.h"
#include "WinMainHarness.h"
#include "support/gui/FileBytes.h"

#include "messages/core/Localisation.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/WinChargSauvNb1ers.h"
#include "primes/ui/WinNbresPremiers.h"
#include "ui_services/core/AbsPath.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <sys/statvfs.h>

// Drives the list window's file button, its context menu and the File menu through the real
// widgets, with answers to file dialogs and message boxes queued beforehand and the fixture
// recording what was shown. init opens the main window and the list, and openList looks up the
// widgets that the tests share. A test sets or clears FichNbPrems in the application state, acts,
// and compares the recorded dialogs, the files on disk and the state with what it expects. Answers
// must be queued before the action that opens the dialog, and tests that start file work wait for
// it before reading results. cleanup clears the remembered file so that nothing carries over to
// the next test.
class FileButtonTest : public WinMainTestCase {
    Q_OBJECT

    WinNbresPremiers* list = nullptr;
    // Borrowed from the list window, which owns them as children; openList looks them up again for
    // each test.
    QPushButton* button = nullptr;
    QLabel* countLabel = nullptr;

    QString folder() const { return h->fixture->homePath(); }
    QString primesPath() const { return folder() + QStringLiteral("/premiers.txt"); }

    void openList()
    {
        // The list is found by object name after the click that opens it. A failed check here
        // returns from this helper only, but Qt Test then skips the test function because init has
        // failed.
        ui->SegButtListNb1ers->click();
        list = w->findChild<WinNbresPremiers*>(QStringLiteral("WinNbresPremiers"));
        QVERIFY(list != nullptr);
        QTRY_VERIFY(list->isVisible());
        button = list->findChild<QPushButton*>(QStringLiteral("PushButtonFichier"));
        countLabel = list->findChild<QLabel*>(QStringLiteral("StaticTextNbNbre1ers"));
        QVERIFY(button != nullptr && countLabel != nullptr);
    }
    // Compares only what the widgets show, not the stored path. A remembered path whose file is
    // gone therefore counts as not usable, as keepOrStopAfterACancel relies on.
    void verifyFileState(bool usable)
    {
        QCOMPARE(button->text(), usable ? Localisation::Btn_ChangFich() : Localisation::Btn_SauvFich());
        // The catalogue's two lines are two lines of the tooltip.
        QString tip = usable ? Localisation::Btn_ChangFich_HT() : Localisation::Btn_SauvFich_HT();
        QCOMPARE(button->toolTip(), tip.replace(u'\r', u'\n'));
        // If the catalogue lost its separator, both sides of the comparison above would lack it
        // and still agree; counting the line breaks catches that.
        QCOMPARE(button->toolTip().count(u'\n'), 1);
        QCOMPARE(countLabel->toolTip(),
                 usable ? AbsPath_f(primesPath(), true) : Localisation::Txt_PasDeFichNbPremSelect());
    }

  private slots:
    void init()
    {
        open();
        openList();
    }
    void cleanup()
    {
        list = nullptr;
        // Whatever a test computed is not offered at the close.
        h->app->State().FichNbPrems.reset();
        h->app->State().UnsavedTo.reset();
        close();
    }

    // A save dialog is expected exactly when fileSet and shift are equal: Shift swaps the two
    // commands, and so does having a usable file. With no file and Shift held, false and true
    // differ, so the dialog chooses an existing file.
    void branches_data()
    {
        QTest::addColumn<bool>("fileSet");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("saveDialog");
        // clang-format off
        QTest::newRow("no file: save") << false << false << true;
        QTest::newRow("no file, Shift: choose an existing file") << false << true << false;
        QTest::newRow("usable file: choose another") << true << false << false;
        QTest::newRow("usable file, Shift: save under a new name") << true << true << true;
        // clang-format on
    }
    // Each branch's dialog, cancelled: the keep-or-stop question only when a file was set.
    void branches()
    {
        QFETCH(bool, fileSet);
        QFETCH(bool, shift);
        QFETCH(bool, saveDialog);
        if (fileSet) {
            // Opening for writing creates the file at once, so it exists when ShowFileState looks
            // for it. Its text may stay in QFile's buffer until the object is destroyed at the end
            // of this block.
            QFile file(primesPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(DefaultFileText);
            h->app->State().FichNbPrems = primesPath();
            list->ShowFileState();
        }
        verifyFileState(fileSet);
        FileDialogSeam::enqueueCancel();
        // The question comes after the cancelled file dialog, and only if a file was set, so an
        // answer is queued for that case alone. BtnAction is the answer that keeps the file.
        if (fileSet)
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        // The modifier is passed to FileButtonCommand directly instead of being sent with a click,
        // so the choice of command and the dialog it leads to are checked together.
        list->Btn_Fich(
            WinNbresPremiers::FileButtonCommand(fileSet, shift ? Qt::ShiftModifier : Qt::NoModifier));
        // The size is checked first because a failed comparison leaves the test, which keeps the
        // index on the next line in range.
        QCOMPARE(h->fixture->fileDialogs().size(), 1);
        const ShownFileDialog& shown = h->fixture->fileDialogs()[0];
        QCOMPARE(shown.save, saveDialog);
        QCOMPARE(shown.title,
                 saveDialog ? Localisation::Txt_SelectDossSauv() : Localisation::Txt_SelectFichierNbPrem());
        QCOMPARE(shown.suggestedName,
                 saveDialog ? QStringLiteral("Liste des Nombres Premiers.txt") : QString());
        // Canonical paths are compared so that a symbolic link on the way to the test folder does
        // not make two names of the same folder differ.
        if (fileSet)
            QCOMPARE(QDir(shown.startFolder).canonicalPath(), QDir(folder()).canonicalPath());
        QCOMPARE(h->fixture->dialogs().size(), fileSet ? 1 : 0);
        if (fileSet)
            QCOMPARE(h->fixture->dialogs()[0].message, Localisation::Txt_VoulVsConservFich());
        // Cancelling and then keeping must leave the button and the label exactly as they were
        // before.
        verifyFileState(fileSet);
    }

    void altClickOpensTheFile_data()
    {
        QTest::addColumn<bool>("usable");
        // clang-format off
        QTest::newRow("usable file: opened by the system") << true;
        QTest::newRow("no file: a beep") << false;
        // clang-format on
    }
    void altClickOpensTheFile()
    {
        QFETCH(bool, usable);
        if (usable) {
            QFile file(primesPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // ShowFileState is not called here, so the command has to work from the stored path
            // and not from what the button displays. An empty file is enough for it to be opened.
            h->app->State().FichNbPrems = primesPath();
        }
        // Beeps are counted as a difference, so one made while the windows were opening does not
        // count.
        const int beeps = h->fixture->beeps();
        list->Btn_Fich(WinNbresPremiers::FileCommand::EditFile);
        QVERIFY(h->fixture->fileDialogs().isEmpty());
        QVERIFY(h->fixture->dialogs().isEmpty());
        QCOMPARE(h->fixture->openedUrls(),
                 usable ? QList<QUrl>{QUrl::fromLocalFile(primesPath())} : QList<QUrl>{});
        QCOMPARE(h->fixture->beeps() - beeps, usable ? 0 : 1);
    }

    // Window managers that keep Alt-click for themselves never let it through: the button's
    // context menu opens the file too, with the mouse or the keyboard.
    void contextMenuOpensTheFileInTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // clang-format off
        QTest::newRow("menu-key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift-f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        // clang-format on
    }
    void contextMenuOpensTheFileInTheEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto* edit = button->findChild<QAction*>(QStringLiteral("ActionEditerFichier"));
        QVERIFY(edit != nullptr);
        // With this policy Qt builds the menu from the widget's own actions, so finding the action
        // as a child is not enough: it must also be in the button's action list.
        QCOMPARE(button->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(button->actions().contains(edit));
        QCOMPARE(edit->text(), QStringLiteral("Ouvrir le fichier dans l'éditeur de texte"));
        // Without a usable file there is nothing to open.
        QVERIFY(!edit->isEnabled());
        QFile file(primesPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(DefaultFileText);
        // Closed before ShowFileState runs, so the text is on disk by the time the file state is
        // worked out.
        file.close();
        h->app->State().FichNbPrems = primesPath();
        list->ShowFileState();
        QVERIFY(edit->isEnabled());

        // The menu keys act on the focused widget, and focus may arrive only after some events
        // have run, hence the retry below.
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        // Set up before the key press because the menu has to be answered while it is open. Down
        // highlights the first entry and Return triggers it.
        WhenMenuShows([](QMenu* menu) {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(h->fixture->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(primesPath())});
        // Saves a picture of the window only when the variable names a folder; no check depends on
        // it.
        if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
            list->grab().save(shots + QStringLiteral("/WinNbresPremiers.png"));
        QVERIFY(h->fixture->fileDialogs().isEmpty());
        QVERIFY(h->fixture->dialogs().isEmpty());
    }

    void saveBranchWritesTheTableAndRemembersTheFile()
    {
        FileDialogSeam::enqueuePath(primesPath());
        button->click();
        // The written file, the stored path and the count are read only once the file work has
        // ended.
        WaitForFileWork(*w);
        QCOMPARE(ReadAll(primesPath()), DefaultFileText);
        QCOMPARE(h->app->State().FichNbPrems, std::optional<QString>(primesPath()));
        // The starting table holds 2, 3, 5 and 7, so after the save all four count as coming from
        // the file.
        QCOMPARE(w->Jobs().PrimesFromFile(), quint64{4});
        verifyFileState(true);
        QVERIFY(h->fixture->dialogs().isEmpty());
    }

    void chooseBranchLoadsTheChosenFile()
    {
        PrimeTable table;
        // Never set to true, so the calculation runs to its limit.
        std::atomic<bool> stop{false};
        // There are 1229 primes up to 10000 and the largest is 9973, which gives the figures
        // expected below for the table, the last rank and the end of the list.
        NbresPremCalc(table, 10000, CalcStop{stop});
        QVERIFY(PrimesFileWrite(primesPath(), table, 7));
        FileDialogSeam::enqueuePath(primesPath());
        list->Btn_Fich(WinNbresPremiers::FileCommand::ChooseFile);
        WaitForFileWork(*w);
        QCOMPARE(w->Jobs().Table()->size(), quint64{1229});
        QCOMPARE(w->Jobs().PrimesFromFile(), quint64{1229});
        QString lastRank = list->findChild<QLineEdit*>(QStringLiteral("EditFieldAffAu"))->text();
        // The field may group its figures, so everything but digits is removed: "1 229" becomes
        // "1229".
        lastRank.removeIf([](QChar c) { return !c.isDigit(); });
        QCOMPARE(lastRank, QStringLiteral("1229"));
        QVERIFY(list->findChild<QPlainTextEdit*>(QStringLiteral("TxtAreaListeNbres1ers"))
                    ->toPlainText()
                    .endsWith(QStringLiteral("9973")));
        verifyFileState(true);
    }

    void keepOrStopAfterACancel_data()
    {
        QTest::addColumn<qint16>("answer");
        QTest::addColumn<bool>("kept");
        // clang-format off
        QTest::newRow("Garder") << Fncts::BtnAction << true;
        QTest::newRow("Ne plus utiliser") << Fncts::BtnCancel << false;
        // clang-format on
    }
    // A remembered file deleted meanwhile: the button offers to save, and a cancel asks.
    void keepOrStopAfterACancel()
    {
        QFETCH(qint16, answer);
        QFETCH(bool, kept);
        // The path is remembered but the file is never created, which stands for one deleted
        // since. The state holds a value while the display must say that no file is usable.
        h->app->State().FichNbPrems = primesPath();
        list->ShowFileState();
        verifyFileState(false);
        FileDialogSeam::enqueueCancel();
        MyDialogBoxSeam::enqueueAnswer(answer);
        button->click();
        QCOMPARE(h->fixture->fileDialogs().size(), 1);
        QVERIFY(h->fixture->fileDialogs()[0].save);
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->dialogs()[0].buttons(),
                 (QStringList{QStringLiteral("Garder"), QStringLiteral("Ne plus utiliser")}));
        // The display is the same for both answers, since the file is missing either way; only the
        // stored path tells keeping from dropping.
        QCOMPARE(h->app->State().FichNbPrems.has_value(), kept);
        verifyFileState(false);
    }

    // The file holds every prime up to the list's limit, sieved again as it is written: the
    // table itself holds only 2, 3, 5, 7. The text is the one the table's writer gives.
    void saveWritesEveryPrimeTheListKnows()
    {
        auto* limit = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        limit->setFocus(Qt::MouseFocusReason);
        // Selecting after the focus has moved makes the typed figures replace the old limit
        // instead of being added to it.
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("1000000"));
        QTest::keyClick(limit, Qt::Key_Return);
        // Raising the limit does not fill the table, so a save that copied the table would write
        // four primes and fail the comparison with the reference.
        QCOMPARE(w->Jobs().Table()->size(), quint64{4});
        FileDialogSeam::enqueuePath(primesPath());
        button->click();
        WaitForFileWork(*w);
        PrimeTable table;
        std::atomic<bool> stop{false};
        NbresPremCalc(table, 1000000, CalcStop{stop});
        const QString reference = folder() + QStringLiteral("/reference.txt");
        QVERIFY(PrimesFileWrite(reference, table, 10));
        QCOMPARE(ReadAll(primesPath()), ReadAll(reference));
        // 78,498 is the number of primes up to 1,000,000, so the count follows the file written
        // and not the four primes in the table.
        QCOMPARE(w->Jobs().PrimesFromFile(), quint64{78'498});
        QVERIFY(h->fixture->dialogs().isEmpty());
    }

    // A file that its disk cannot hold is refused with both figures before anything is written.
    void saveThatCannotFitIsRefusedWithBothFigures()
    {
        struct statvfs space {};
        QVERIFY(::statvfs(QFile::encodeName(folder()).constData(), &space) == 0);
        // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are
        // widened before multiplying so that a large disk cannot overflow a narrower type.
        const quint64 free = quint64(space.f_bavail) * quint64(space.f_frsize);
        // 999,999,999,989 is the largest prime below 10^12 and 37,607,912,018 is how many primes
        // there are up to that limit.
        const quint64 needed = PrimesFileBytes(999'999'999'989, 37'607'912'018, 10);
        // The refusal can be seen only on a disk that is too small, so the test is skipped on a
        // larger one instead of writing the whole file.
        if (free >= needed)
            QSKIP("the test folder's disk could hold the primes up to 10^12");
        auto* limit = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        limit->setFocus(Qt::MouseFocusReason);
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("999999999999"));
        QTest::keyClick(limit, Qt::Key_Return);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        FileDialogSeam::enqueuePath(primesPath());
        button->click();
        WaitForFileWork(*w);
        QCOMPARE(h->fixture->dialogs().size(), 1);
        const QString message = h->fixture->dialogs()[0].message;
        // The size is rounded up to whole units of 10^9 bytes: 1,000,000,001 bytes give 2, while
        // exactly 1,000,000,000 give 1.
        QVERIFY2(message.contains(QStringLiteral("il faudrait ") +
                                  QString::number((needed + 999'999'999) / 1'000'000'000) +
                                  QStringLiteral("\u00a0Go\u00a0; le disque n'en a que ")),
                 qPrintable(message));
        QVERIFY(message.contains(primesPath()));
        QVERIFY(!QFile::exists(primesPath()));
        // The wildcard and the hidden flag also catch a temporary file named after the target.
        QVERIFY(QDir(folder())
                    .entryList({QStringLiteral("premiers.txt*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // Escape during a save stops it: the old file stays byte for byte, the user is told.
    void escapeStopsASaveAndKeepsTheOldFile()
    {
        WriteAll(primesPath(), DefaultFileText);
        auto* limit = list->findChild<QLineEdit*>(QStringLiteral("EditFieldFin"));
        limit->setFocus(Qt::MouseFocusReason);
        limit->selectAll();
        QTest::keyClicks(limit, QStringLiteral("10000000"));
        QTest::keyClick(limit, Qt::Key_Return);
        std::atomic<bool> escaped{false};
        // Holds the file work until Escape has been sent; otherwise a fast save could end before
        // its window was seen. The flag is atomic because it may be read and written on different
        // threads.
        Seams::BeforeFileWork.Set([&escaped] {
            while (!escaped)
                QThread::msleep(1);
        });
        QTimer look;
        look.setInterval(5);
        // Runs whenever the event loop turns during the save. The cast gives null when there is no
        // modal window or when it is of another type, and the timer then simply tries again.
        connect(&look, &QTimer::timeout, this, [&] {
            auto* window = qobject_cast<WinChargSauvNb1ers*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible())
                return;
            // Stopped before the key is sent so that a later tick cannot send Escape a second
            // time.
            look.stop();
            QTest::keyClick(window, Qt::Key_Escape);
            // Set only after Escape has been delivered, so the stop is already requested when the
            // held work goes on.
            escaped = true;
        });
        look.start();
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        FileDialogSeam::enqueuePath(primesPath());
        button->click();
        WaitForFileWork(*w);
        // The hook refers to a local variable, so it is removed before any check below can leave
        // the function.
        Seams::BeforeFileWork.Set({});
        QVERIFY(escaped);
        QCOMPARE(ReadAll(primesPath()), DefaultFileText);
        QVERIFY(!h->fixture->dialogs().isEmpty());
        QVERIFY2(h->fixture->dialogs().back().message.contains(Localisation::Txt_CauseEnregInterrompu()),
                 qPrintable(h->fixture->dialogs().back().message));
        QCOMPARE(h->fixture->sounds().size(), 1);
        QCOMPARE(h->fixture->sounds()[0].name, QStringLiteral("Zoum.wav"));
        // The dot before the wildcard leaves out premiers.txt itself, which must still exist here,
        // and matches only leftovers such as a temporary file beside it.
        QVERIFY(QDir(folder())
                    .entryList({QStringLiteral("premiers.txt.*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // A place that cannot take the file is refused before anything is touched.
    void saveOverAFolderIsImpossible()
    {
        const QString target = folder() + QStringLiteral("/dossier.txt");
        QVERIFY(QDir().mkdir(target));
        FileDialogSeam::enqueuePath(target);
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        button->click();
        // There is no wait for file work: the refusal has to come within the click itself.
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->dialogs()[0].message, Localisation::Txt_Rempl_Imposs());
        QCOMPARE(h->fixture->dialogs()[0].buttons(), QStringList{QStringLiteral("Annuler")});
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(!h->app->State().FichNbPrems.has_value());
        verifyFileState(false);
    }

    // Each item is the object name of a menu action, which the test uses to find it in the main
    // window.
    void menuCommandsOpenTheListWindowFirst_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("saveDialog");
        // clang-format off
        QTest::newRow("choose") << "FichChoixFichNbP" << false;
        QTest::newRow("save") << "FichSauvFichNbP" << true;
        // clang-format on
    }
    void menuCommandsOpenTheListWindowFirst()
    {
        QFETCH(QString, item);
        QFETCH(bool, saveDialog);
        // Closing hides the list without destroying it, so the same pointer is used below to see
        // that the command has shown it again.
        list->close();
        QTRY_VERIFY(!list->isVisible());
        FileDialogSeam::enqueueCancel();
        auto* action = w->findChild<QAction*>(item);
        QVERIFY(action != nullptr);
        action->trigger();
        QVERIFY(list->isVisible());
        QVERIFY(h->fixture->fileDialogs()[0].hadWindow);
        QCOMPARE(h->fixture->fileDialogs().size(), 1);
        QCOMPARE(h->fixture->fileDialogs()[0].save, saveDialog);
    }
};

// Supplies main with a QApplication. The moc file is included because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(FileButtonTest)
#include "FileButtonTest.moc"
