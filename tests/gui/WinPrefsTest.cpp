// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window, opened from the menu of the real main window.
#include "ModalDriver.h"
#include "WinMainHarness.h"

#include "app/ui/MenuBar1.h"
#include "app/ui/WinPrefs.h"
#include "messages/core/Localisation.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

// Opens the preferences window from the menu item and checks its layout, its place, its keys and
// what it does to AutoCheckUpdt. A test first hands WhenModalShows a callback, then calls
// openPrefs(); the callback acts on the window while it is modal and must close it, and the checks
// on the stored setting and the freed commands follow. Values seen inside go out through locals
// captured by reference. Only placeLeft works without the window, on the position arithmetic
// alone.
class WinPrefsTest : public WinMainTestCase {
    Q_OBJECT

    void openPrefs() { MenuItem("ApplePrefs")->trigger(); }

  private slots:
    void init()
    {
        // The main window must exist before the fixture can be told, through its harness, that a
        // WinPrefs dialog is expected. This runs before each data row too.
        open();
        h->fixture->allowDialogClass("WinPrefs");
    }
    void cleanup() { close(); }

    void buttonsKeepOrLeaveTheSetting_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("after");
        // clang-format off
        QTest::newRow("ok-turns-on") << false << true << "PushButtOk" << true;
        QTest::newRow("ok-turns-off") << true << false << "PushButtOk" << false;
        // The box is changed before Annuler is pressed, so these rows show that ticking alone
        // stores nothing.
        QTest::newRow("annuler-keeps-off") << false << true << "PushButtAnnuler" << false;
        QTest::newRow("annuler-keeps-on") << true << false << "PushButtAnnuler" << true;
        // clang-format on
    }
    void buttonsKeepOrLeaveTheSetting()
    {
        QFETCH(bool, before);
        QFETCH(bool, ticked);
        QFETCH(QString, button);
        QFETCH(bool, after);
        h->app->State().AutoCheckUpdt = before;
        // Starts as the opposite of the expected value, so that the compare below fails if the
        // callback never runs; menuHeld starts at false for the same reason.
        bool shownBefore = !before;
        bool menuHeld = false;
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            shownBefore = Child<QCheckBox>(prefs, "CheckBoxAutoUpdt")->isChecked();
            // Read while the window is up: the commands must be held now and free again once it
            // has closed.
            menuHeld = !GuiTestFixture::busy().CommandsFree() && prefs->OnlyOwnButtonsClose();
            Child<QCheckBox>(prefs, "CheckBoxAutoUpdt")->setChecked(ticked);
            prefs->findChild<QPushButton*>(button)->click();
        });
        openPrefs();
        QCOMPARE(shownBefore, before);
        QVERIFY(menuHeld);
        QCOMPARE(h->app->State().AutoCheckUpdt, after);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void windowLooksAsLaidOut()
    {
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            QCOMPARE(prefs->windowTitle(), QStringLiteral("Préférences"));
            QCOMPARE(prefs->size(), QSize(400, 99));
            QCOMPARE(Child<QCheckBox>(prefs, "CheckBoxAutoUpdt")->text(),
                     QStringLiteral("Vérifier automatiquement les mises à jour"));
            QCOMPARE(Child<QPushButton>(prefs, "PushButtOk")->text(), QStringLiteral("Ok"));
            QVERIFY(Child<QPushButton>(prefs, "PushButtOk")->isDefault());
            QCOMPARE(Child<QPushButton>(prefs, "PushButtAnnuler")->text(), QStringLiteral("Annuler"));
            QVERIFY(!(prefs->windowFlags() & Qt::WindowCloseButtonHint));
            QVERIFY(!(prefs->windowFlags() & Qt::WindowMinMaxButtonsHint));
            // 30 pixels below the main window's top, centred on it.
            QCOMPARE(prefs->geometry().top(), w->geometry().top() + 30);
            QCOMPARE(prefs->geometry().left(), w->geometry().left() + (w->width() - 400) / 2);
            // MARVO_SCREENSHOTS=<folder> keeps a picture of the window for a look.
            if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
                prefs->grab().save(shots + QStringLiteral("/WinPrefs.png"));
            // Closes the window so that openPrefs() can return.
            Child<QPushButton>(prefs, "PushButtOk")->click();
        });
        openPrefs();
    }

    void windowSystemCloseBeepsAndEscapeCancels()
    {
        h->app->State().AutoCheckUpdt = false;
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            Child<QCheckBox>(prefs, "CheckBoxAutoUpdt")->setChecked(true);
            // close() stands for the window system's request. It returns false because the window
            // refuses it, beeps once and stays up with the commands held.
            QVERIFY(!prefs->close());
            QCOMPARE(h->fixture->beeps(), 1);
            QVERIFY(prefs->isVisible());
            QVERIFY(!GuiTestFixture::busy().CommandsFree());
            // Escape does close it, but as Annuler would: the box was ticked above and the setting
            // must still be false afterwards.
            QTest::keyClick(prefs, Qt::Key_Escape);
            QVERIFY(!prefs->isVisible());
        });
        openPrefs();
        QCOMPARE(h->app->State().AutoCheckUpdt, false);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
    }

    void returnKeyIsOk()
    {
        h->app->State().AutoCheckUpdt = false;
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            Child<QCheckBox>(prefs, "CheckBoxAutoUpdt")->setChecked(true);
            // The key goes to the window itself, not to a button, so it is the default button, Ok,
            // that answers.
            QTest::keyClick(prefs, Qt::Key_Return);
        });
        openPrefs();
        QCOMPARE(h->app->State().AutoCheckUpdt, true);
    }

    // A message dialog shown from within the window comes back to the window's held state.
    void dialogInsideTheWindowLeavesTheCommandsHeld()
    {
        bool heldAfterDialog = false;
        WhenModalShows<WinPrefs>([&](WinPrefs* prefs) {
            // The answer has to be queued before the call, which would otherwise have none to
            // return.
            MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
            Fncts::MyDialogBox(QStringLiteral("?"), {}, Localisation::Btn_Ok(), {}, {}, Fncts::IconNote);
            // The inner dialog has ended but the preferences window is still up. Restoring the
            // earlier state keeps the commands held; simply freeing them on the way out would fail
            // here.
            heldAfterDialog = !GuiTestFixture::busy().CommandsFree();
            Child<QPushButton>(prefs, "PushButtOk")->click();
        });
        openPrefs();
        QVERIFY(heldAfterDialog);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
    }

    void placeLeft_data()
    {
        QTest::addColumn<int>("mainLeft");
        QTest::addColumn<int>("mainWidth");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("left");
        // clang-format off
        QTest::newRow("centred") << 100 << 550 << 1280 << 175;
        // 151 / 2 is 75.5, cut down to 75, so the result is the same 175.
        QTest::newRow("half-pixel-truncated") << 100 << 551 << 1280 << 175;
        // Centring would give (300 - 400) / 2 = -50, which is brought back to the left edge, 0.
        QTest::newRow("narrow-main-at-left-edge") << 0 << 300 << 1280 << 0;
        // Centring would give 1175, but a window 400 wide must start at 1280 - 400 = 880 at most
        // to stay on the screen.
        QTest::newRow("main-near-right-edge") << 1100 << 550 << 1280 << 880;
        // The right-hand limit is 300 - 400 = -100 and wins over the left edge: the result is
        // -100, not 0.
        QTest::newRow("screen-narrower-than-window") << 0 << 550 << 300 << -100;
        // clang-format on
    }
    void placeLeft()
    {
        QFETCH(int, mainLeft);
        QFETCH(int, mainWidth);
        QFETCH(int, screenWidth);
        QFETCH(int, left);
        QCOMPARE(WinPrefs::PlaceLeft(mainLeft, mainWidth, 400, screenWidth), left);
    }
};

QTEST_MAIN(WinPrefsTest)
#include "WinPrefsTest.moc"
