// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar: its items, and the commands held while DrapMenu is false.
#include "ModalDriver.h"
#include "WinMainHarness.h"

#include "app/ui/MenuBar1.h"
#include "app/ui/WinAide.h"
#include "app/ui/WinPrefs.h"
#include "messages/core/Localisation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSet>

namespace {
// Object names of the items the tests expect disabled while the commands are held and enabled
// again once they are free. EditLireMontant is in neither list, so the two helpers below don't
// look at it.
const char* const ProgramItems[] = {
    "FichChoixFichNbP", "FichSauvFichNbP", "ApplePrefs", "AideAide", "AppleAPropos", "AppleDon", "AppleVMaJ"};
// Items that stay enabled while a decomposition runs: quitting and editing a field remain possible
// during a computation.
const char* const FrameworkItems[] = {
    "FichierQuitter", "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"};
} // namespace

// Drives the menu bar of a real main window in three ways: by triggering an action, by sending its
// shortcut, or by emitting a menu's aboutToShow. That signal refreshes the enabled states just as
// opening the menu would, without a popup to close afterwards. Holding the commands and refreshing
// the items are separate steps, and several tests depend on the gap between them.
class MenuBarTest : public WinMainTestCase {
    Q_OBJECT

    MenuBar1* bar() const { return qobject_cast<MenuBar1*>(w->menuBar()); }
    // Searches again at each call, because the guide may not exist until the help is first asked
    // for; no guide counts as not shown.
    bool guideShown() const
    {
        const auto* guide = w->findChild<WinAide*>(QStringLiteral("WinAide"));
        return guide != nullptr && guide->isVisible();
    }
    // Searches the menus below the bar too and gives null for an unknown name. Names are unique
    // only within a menu: UntitledSeparator0 is in both the file and the edit menu, so don't look
    // up a separator this way.
    QAction* item(const char* name) const { return bar()->findChild<QAction*>(QString::fromLatin1(name)); }

    // A failed QVERIFY2 leaves only this helper: the test is marked as failed, but its caller runs
    // on. The null check comes first so that a renamed item is reported by name instead of
    // crashing the next line.
    void verifyProgramItems(bool enabled)
    {
        for (const char* name : ProgramItems) {
            QVERIFY2(item(name) != nullptr, name);
            QVERIFY2(item(name)->isEnabled() == enabled, name);
        }
    }
    void verifyFrameworkItemsUntouched()
    {
        for (const char* name : FrameworkItems) {
            QVERIFY2(item(name) != nullptr, name);
            QVERIFY2(item(name)->isEnabled(), name);
        }
    }

  private slots:
    // Qt Test runs init and cleanup around each data row as well, so the twenty rows of
    // menusAndItems open twenty windows, and a test may quit its window without harming the next
    // one.
    void init() { open(); }
    void cleanup() { close(); }

    // One row per entry, separators included, since they take up a position: "quit" is at 3
    // because the separator is at 2. An empty caption marks a separator and an empty shortcut
    // means that the item has none.
    void menusAndItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        const QString fich = QStringLiteral("&Fichier");
        const QString edit = QStringLiteral("É&dition");
        const QString aide = QStringLiteral("&Aide");
        // clang-format off
        QTest::newRow("choose-primes-file") << "FichMenu" << fich << 0 << "FichChoixFichNbP" << "&Choisir Fichier des Nombres Premiers…" << "Ctrl+O";
        QTest::newRow("save-primes-file") << "FichMenu" << fich << 1 << "FichSauvFichNbP" << "&Enregistrer Nombres Premiers sous…" << "Ctrl+S";
        QTest::newRow("file-separator") << "FichMenu" << fich << 2 << "UntitledSeparator0" << "" << "";
        QTest::newRow("quit") << "FichMenu" << fich << 3 << "FichierQuitter" << "&Quitter" << "Ctrl+Q";
        QTest::newRow("undo") << "EditMenu" << edit << 0 << "EditUndo" << "&Annuler" << "Ctrl+Z";
        QTest::newRow("undo-separator") << "EditMenu" << edit << 1 << "UntitledSeparator" << "" << "";
        QTest::newRow("cut") << "EditMenu" << edit << 2 << "EditCut" << "Co&uper" << "Ctrl+X";
        QTest::newRow("copy") << "EditMenu" << edit << 3 << "EditCopy" << "&Copier" << "Ctrl+C";
        QTest::newRow("paste") << "EditMenu" << edit << 4 << "EditPaste" << "C&oller" << "Ctrl+V";
        QTest::newRow("clear") << "EditMenu" << edit << 5 << "EditClear" << "&Effacer" << "";
        QTest::newRow("select-all") << "EditMenu" << edit << 6 << "EditSelectAll" << "Tout &sélectionner" << "Ctrl+A";
        QTest::newRow("prefs-separator") << "EditMenu" << edit << 7 << "UntitledSeparator0" << "" << "";
        QTest::newRow("read-amount") << "EditMenu" << edit << 8 << "EditLireMontant" << "&Lire un montant en lettres…" << "Ctrl+L";
        QTest::newRow("preferences") << "EditMenu" << edit << 9 << "ApplePrefs" << "&Préférences…" << "Ctrl+,";
        QTest::newRow("help") << "AideMenu" << aide << 0 << "AideAide" << "&Aide Marvolentix" << "Ctrl+?";
        QTest::newRow("help-separator") << "AideMenu" << aide << 1 << "UntitledSeparator2" << "" << "";
        QTest::newRow("about") << "AideMenu" << aide << 2 << "AppleAPropos" << "À &propos de Marvolentix" << "";
        QTest::newRow("donate") << "AideMenu" << aide << 3 << "AppleDon" << "Faire un &don…" << "";
        QTest::newRow("update-separator") << "AideMenu" << aide << 4 << "UntitledSeparator1" << "" << "";
        QTest::newRow("update-check") << "AideMenu" << aide << 5 << "AppleVMaJ" << "&Vérifier les mises à jour…" << "";
        // clang-format on
    }
    void menusAndItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, menuCaption);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        const QMenu* found = bar()->findChild<QMenu*>(menu);
        QVERIFY(found != nullptr);
        QCOMPARE(found->title(), menuCaption);
        // Finding the menu by name proves only that it exists below the bar; this proves that the
        // bar offers it.
        QVERIFY(bar()->actions().contains(found->menuAction()));
        const QList<QAction*> items = found->actions();
        // Leaves the test when the menu is too short, so the index below stays in range.
        QVERIFY(position < items.size());
        const QAction* action = items[position];
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->isSeparator(), caption.isEmpty());
        if (!caption.isEmpty())
            QCOMPARE(action->text(), caption);
        // An empty string gives an empty key sequence, equal to that of an action without a
        // shortcut, so separators pass here too.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        // This is the action's own flag, true for an item that isn't hidden even while its menu is
        // closed.
        QVERIFY(action->isVisible());
    }

    // Every menu and item has its access key, and no two share one in the same menu: Alt and the
    // letter reach each of them, as in every Linux desktop program.
    void everyMenuAndItemHasItsOwnAccessKey()
    {
        // The access key is the letter after the ampersand: "Co&uper" gives u. A caption with no
        // ampersand, or with one at its very end, gives a null character, which the checks below
        // refuse. Lower case makes &A and &a count as the same key.
        const auto keyOf = [](const QString& caption) {
            const qsizetype at = caption.indexOf(u'&');
            return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
        };
        QSet<QChar> menuKeys;
        for (const QAction* menuAction : bar()->actions()) {
            const QChar key = keyOf(menuAction->text());
            QVERIFY2(!key.isNull() && !menuKeys.contains(key), qPrintable(menuAction->text()));
            menuKeys.insert(key);
            // Starts empty for each menu, since only the open menu takes the letter: &Enregistrer
            // and &Effacer may both use e, being in different menus.
            QSet<QChar> itemKeys;
            for (const QAction* item : menuAction->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const QChar itemKey = keyOf(item->text());
                QVERIFY2(!itemKey.isNull() && !itemKeys.contains(itemKey), qPrintable(item->text()));
                itemKeys.insert(itemKey);
            }
        }
    }

    void altAndTheLetterOpensTheMenu()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        const QMenu* fich = bar()->findChild<QMenu*>(QStringLiteral("FichMenu"));
        QTRY_VERIFY(fich->isVisible());
        // An open menu takes the keyboard, so Escape goes to the popup and not to the main window.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!fich->isVisible());
    }

    void menusHoldNothingOnceOpened()
    {
        QCOMPARE(bar()->actions().size(), 3);
        verifyProgramItems(true);
        // No menu has been opened yet, so the edit items are still enabled whatever the focused
        // field allows; editItemsFollowTheFocusedField covers how they are narrowed.
        verifyFrameworkItemsUntouched();
        // MARVO_SCREENSHOTS=<folder> keeps a picture of the window for a look.
        if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
            w->grab().save(shots + QStringLiteral("/WinMain.png"));
    }

    void commandsAndShortcutsHeldDuringADecomposition()
    {
        // The job keeps running until h->release is set, so the checks below can't be overtaken by
        // its end.
        h->startHeldDecomposition();
        verifyProgramItems(false);
        verifyFrameworkItemsUntouched();
        // Neither the help shortcut nor the preferences shortcut does anything meanwhile.
        QTest::keyClick(w, Qt::Key_Question, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(m_fixture().dialogs().size(), 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // Lets the job finish. It ends in its own time, hence the wait before the items are
        // checked.
        h->release = true;
        QTRY_VERIFY(!w->Jobs().CalculEnCours());
        verifyProgramItems(true);
        // The same key now opens the guide, which shows that the hold was what silenced it above.
        QTest::keyClick(w, Qt::Key_Question, Qt::ControlModifier);
        QTRY_VERIFY(guideShown());
    }

    // A modal state that holds the commands without refreshing the menus still holds them.
    void commandsHeldBeforeAnyRefresh()
    {
        // An optional, so that the hold can be dropped in the middle of the test by reset().
        std::optional<Busy::Hold> held;
        held.emplace(w->ProgramBusy().HoldCommands(Busy::HoldKind::Window));
        // Still enabled, as nothing has refreshed the menus since the hold was taken. The trigger
        // below therefore reaches the command, which has to notice the hold itself; afterwards the
        // item is disabled.
        QVERIFY(item("AideAide")->isEnabled());
        item("AideAide")->trigger();
        QCOMPARE(m_fixture().dialogs().size(), 0);
        QVERIFY(!item("AideAide")->isEnabled());
        // Opening a menu shows the commands as they stand.
        held.reset();
        emit bar()->findChild<QMenu*>(QStringLiteral("AideMenu"))->aboutToShow();
        verifyProgramItems(true);
    }

    void preferencesShortcutOpensTheWindowWithTheCommandsHeld()
    {
        m_fixture().allowDialogClass("WinPrefs");
        // Starts false, so the test also fails if the window never shows and the callback doesn't
        // run.
        bool heldWhileOpen = false;
        // Registered before the key press that opens the window. The results go into a flag
        // because a failing QVERIFY in here would return from the lambda before the Cancel click
        // and leave the window open.
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            heldWhileOpen = !GuiTestFixture::busy().CommandsFree();
            // Refreshes the items under the hold, so that the loop reads their current state.
            bar()->Event_MenuBarSelected();
            for (const char* name : ProgramItems)
                heldWhileOpen = heldWhileOpen && !item(name)->isEnabled();
            Child<QPushButton>(prefs, "PushButtAnnuler")->click();
        });
        QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(heldWhileOpen);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        // The hold is already gone, but the items disabled inside the callback need a refresh
        // before they can be checked.
        emit bar()->findChild<QMenu*>(QStringLiteral("EditMenu"))->aboutToShow();
        verifyProgramItems(true);
    }

    // The primes file commands are tested with the list window's file button (FileButtonTest).
    void itemsOfLaterWindowsDoNothingYet()
    {
        for (const char* name : {"AppleVMaJ"})
            item(name)->trigger();
        QCOMPARE(m_fixture().dialogs().size(), 0);
        QCOMPARE(m_fixture().fileDialogs().size(), 0);
        QCOMPARE(m_fixture().openedUrls().size(), 0);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void editCommandsActOnTheFocusedField()
    {
        QLineEdit* field = ui->EditFieldMonnaie;
        field->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(field->hasFocus());
        field->setText(QStringLiteral("euro"));
        item("EditSelectAll")->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("euro"));
        item("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("euro"));
        // Clear must leave the clipboard alone: the pastes that follow still find "euro" there.
        item("EditClear")->trigger();
        QCOMPARE(field->text(), QString());
        item("EditPaste")->trigger();
        // A second paste gives the undo below something to tell apart: it must take back one
        // paste, from "euroeuro" to "euro", and not both.
        item("EditPaste")->trigger();
        QCOMPARE(field->text(), QStringLiteral("euroeuro"));
        QCOMPARE(field->cursorPosition(), 8);
        item("EditUndo")->trigger();
        QCOMPARE(field->text(), QStringLiteral("euro"));
        item("EditSelectAll")->trigger();
        item("EditCut")->trigger();
        QCOMPARE(field->text(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("euro"));
    }

    void editItemsFollowTheFocusedField()
    {
        QPlainTextEdit* words = ui->TxtAreaLettres;
        h->type(ui->EditFieldNbre, QStringLiteral("12"));
        QTRY_VERIFY(!words->toPlainText().isEmpty());
        words->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(words->hasFocus());
        // Copy needs a selection. With one in place, the other three items can only be disabled
        // because the area is read-only.
        words->selectAll();
        emit bar()->findChild<QMenu*>(QStringLiteral("EditMenu"))->aboutToShow();
        QVERIFY(item("EditCopy")->isEnabled());
        QVERIFY(!item("EditCut")->isEnabled());
        QVERIFY(!item("EditPaste")->isEnabled());
        QVERIFY(!item("EditClear")->isEnabled());
        item("EditCopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), words->toPlainText());
        // The menu commands change nothing in a read-only area.
        item("EditClear")->trigger();
        // Had Cut or Clear acted, the words would be gone; the two checks below want both the
        // clipboard and the area unchanged.
        item("EditCut")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), words->toPlainText());
        QVERIFY(!words->toPlainText().isEmpty());
    }

    void quitItemClosesTheMainWindow()
    {
        item("FichierQuitter")->trigger();
        QTRY_VERIFY(!w->isVisible());
    }

    // Every window and dialog is titled with the program's name as its users know it.
    void windowsCarryTheProgramsName()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Marvolentix"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Marvolentix"));
    }

    void quitShortcutClosesTheMainWindow()
    {
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w->isVisible());
    }

    // The program's shortcuts answer from the prime list window too, the active window after a
    // start with the list open.
    void shortcutsFromTheListWindow_data()
    {
        // "opens" chooses which outcome shortcutsFromTheListWindow waits for.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opens");
        // clang-format off
        QTest::newRow("ctrl-o chooses a primes file") << int(Qt::Key_O) << "open";
        QTest::newRow("ctrl-s saves the primes") << int(Qt::Key_S) << "save";
        QTest::newRow("ctrl-? the help") << int(Qt::Key_Question) << "help";
        QTest::newRow("ctrl-q quits") << int(Qt::Key_Q) << "quit";
        // clang-format on
    }
    void shortcutsFromTheListWindow()
    {
        QFETCH(int, key);
        QFETCH(QString, opens);
        ui->SegButtListNb1ers->click();
        auto* list = w->findChild<QWidget*>(QStringLiteral("WinNbresPremiers"));
        QVERIFY(list != nullptr);
        QTRY_VERIFY(list->isVisible());
        list->activateWindow();
        // The list window itself, not only a window of the active one.
        QTRY_COMPARE(QApplication::activeWindow(), list);
        // Queued before the key press, so that the file dialog is answered as soon as it is asked
        // for. The other rows ask for no file and queue nothing.
        if (opens == u"open" || opens == u"save")
            FileDialogSeam::enqueueCancel();
        QTest::keyClick(list, Qt::Key(key), Qt::ControlModifier);
        if (opens == u"quit") {
            QTRY_VERIFY(!w->isVisible());
            return;
        }
        if (opens == u"help") {
            QTRY_VERIFY(guideShown());
            return;
        }
        // A cancelled dialog is recorded as well. Its save flag tells the two commands apart:
        // false for Ctrl+O, true for Ctrl+S.
        QTRY_COMPARE(m_fixture().fileDialogs().size(), 1);
        QCOMPARE(m_fixture().fileDialogs()[0].save, opens == u"save");
    }

  private:
    // The fixture is reached through the harness h, so use this only between open() and close().
    GuiTestFixture& m_fixture() { return *h->fixture; }
};

// Makes the application object and runs the private slots as tests, pairing each with its _data
// slot. The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(MenuBarTest)
#include "MenuBarTest.moc"
