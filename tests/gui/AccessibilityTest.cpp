// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user get from the program's windows: every interactive
// control has a name that says something, Tab reaches it, and the commands work from the keys.
// The fixture audits every main window and dialog that comes on screen in every GUI test; these
// tests open each window of the program, check the audit itself, and drive the keyboard paths.
#include "ModalDriver.h"
#include "WinMainHarness.h"

#include "app/ui/MenuBar1.h"
#include "app/ui/WinInfos.h"
#include "app/ui/WinPrefs.h"
#include "messages/core/Localisation.h"
#include "support/gui/AccessibilityAudit.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include <optional>

namespace {

// Qt gives null here while none of the program's windows is active, and the Tab loops below use
// the result directly, so they need an active main window. The test of the About links asks the
// dialog for its own focus widget instead.
QWidget* FocusWidget()
{
    return QApplication::focusWidget();
}

// The control a window gives the focus to first: the first Tab stop of its focus chain.
QWidget* FirstTabStop(QWidget* window)
{
    // The focus chain is a ring that includes the window itself, so the walk starts just after the
    // window and ends on coming back to it.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // The policy is tested as a bit: StrongFocus and WheelFocus contain TabFocus and pass,
        // while ClickFocus alone gives 0 and is skipped. Hidden and disabled widgets stay in Qt's
        // chain although Tab passes over them, hence the other two tests.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace

// Qt Test calls each private slot as a test, with init() before and cleanup() after it, and does
// so again for each row of a _data function. TabChain() stands above the slots section so that it
// is not run as a test itself.
class AccessibilityTest : public WinMainTestCase {
    Q_OBJECT

    // The objectNames met by pressing Tab from the number field until the focus comes back to it.
    QStringList TabChain()
    {
        ui->EditFieldNbre->setFocus(Qt::TabFocusReason);
        QStringList chain{FocusWidget()->objectName()};
        // The expected chain has 24 stops, so 60 presses leave ample room, and the bound ends the
        // loop when the focus is trapped among a few controls.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(FocusWidget(), Qt::Key_Tab);
            // The return to the start is not appended: a full turn of 24 stops takes 24 presses
            // and gives 24 names.
            if (FocusWidget() == ui->EditFieldNbre)
                return chain;
            chain.append(FocusWidget()->objectName());
        }
        // A chain that never closes has 1 + 60 names and this text, 62 entries in all, so it
        // cannot equal the expected list, and the last entry tells why.
        return chain << QStringLiteral("(never back to the number field)");
    }

  private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void mainWindowHasEveryControlNamedAndReachable()
    {
        QCOMPARE(AccessibilityAudit::NamelessControls(w), QStringList());
        QCOMPARE(AccessibilityAudit::SameNames(w), QStringList());
        QCOMPARE(AccessibilityAudit::OutOfTabChain(w), QStringList());
        // The copy buttons say what they copy, the fields what they hold.
        QCOMPARE(ui->PushButtonPressPapLettr->accessibleName(), Localisation::Acc_PushButtonPressPapLettr());
        // Asked through the accessible interface, the way a screen reader does, and not through
        // the widget's property as for the button above.
        QCOMPARE(QAccessible::queryAccessibleInterface(ui->EditFieldBaseDest)->text(QAccessible::Name),
                 Localisation::Acc_EditFieldBaseDest());
    }

    // Shows that the audit can fail, since empty lists are what the other tests take as success.
    // Three planted controls lack a usable name; the fourth has one but is out of Tab's reach, so
    // each must turn up in its own list.
    void auditFindsPlantedControls()
    {
        auto* central = w->centralWidget();
        auto* field = new QLineEdit(central);
        field->setObjectName(QStringLiteral("PlantedField"));
        // The button does have a text, but a lone symbol tells a listener nothing, so the audit
        // must count it as nameless.
        auto* copy = new QPushButton(QStringLiteral("⧉"), central);
        copy->setObjectName(QStringLiteral("PlantedCopy"));
        // A pop-up menu's current row is no name for it.
        auto* popup = new QComboBox(central);
        popup->setObjectName(QStringLiteral("PlantedPopup"));
        popup->addItem(QStringLiteral("en base 10"));
        auto* mouseOnly = new QPushButton(QStringLiteral("Aller"), central);
        mouseOnly->setObjectName(QStringLiteral("PlantedMouseOnly"));
        // Takes the Tab bit out of the button's focus policy, while its caption remains a proper
        // name.
        mouseOnly->setFocusPolicy(Qt::ClickFocus);
        // Children added to a window already on screen stay hidden until shown. The list type is
        // spelled out because the four pointers have different types, from which a bare braced
        // list cannot be deduced.
        for (QWidget* planted : std::initializer_list<QWidget*>{field, copy, popup, mouseOnly})
            planted->show();

        const QStringList nameless = AccessibilityAudit::NamelessControls(w);
        // A failed QCOMPARE leaves the function, so the indexes used below are reached only with
        // three entries present.
        QCOMPARE(nameless.size(), 3);
        QVERIFY(nameless.join(u'\n').contains(QStringLiteral("PlantedPopup ")));
        QVERIFY(nameless[0].startsWith(QStringLiteral("PlantedField ")) ||
                nameless[1].startsWith(QStringLiteral("PlantedField ")));
        QVERIFY(nameless.join(u'\n').contains(QStringLiteral("PlantedCopy ")));
        // A second field called like the first one cannot be told apart from it.
        field->setAccessibleName(Localisation::Acc_EditFieldMonnaie());
        const QStringList same = AccessibilityAudit::SameNames(w);
        // A clash is one entry that lists both controls, not one entry for each.
        QCOMPARE(same.size(), 1);
        // The space after the name matters: without it, EditFieldMonnaies would match as well.
        QVERIFY(same[0].contains(QStringLiteral("EditFieldMonnaie ")));
        QVERIFY(same[0].contains(QStringLiteral("PlantedField ")));
        const QStringList unreachable = AccessibilityAudit::OutOfTabChain(w);
        QCOMPARE(unreachable.size(), 1);
        QVERIFY(unreachable[0].startsWith(QStringLiteral("PlantedMouseOnly ")));

        delete field;
        delete copy;
        delete popup;
        delete mouseOnly;
        // With the planted controls gone the list is empty again, so the findings came from them
        // and not from the window.
        QCOMPARE(AccessibilityAudit::NamelessControls(w), QStringList());
    }

    // Any window that opens is audited, whoever opens it.
    void fixtureAuditsEveryWindowThatOpens()
    {
        QStringList failures;
        // Collects what the fixture reports, so that the planted fault becomes a value to check
        // here.
        const auto saved =
            GuiTestFixture::setFailureReporter([&](const QString& reason) { failures << reason; });
        QDialog planted(w);
        planted.setObjectName(QStringLiteral("PlantedWindow"));
        auto* layout = new QVBoxLayout(&planted);
        auto* field = new QLineEdit(&planted);
        field->setObjectName(QStringLiteral("PlantedField"));
        layout->addWidget(field);
        h->fixture->allowDialogClass("QDialog");
        // show() and not exec(): the call returns at once and the test itself can wait for the
        // report.
        planted.show();
        // The report may come only once events have been processed, so the count is polled.
        QTRY_COMPARE(failures.size(), 1);
        planted.hide();
        // The collector refers to the local list, so the saved reporter goes back while that list
        // still exists.
        GuiTestFixture::setFailureReporter(saved);
        QVERIFY(failures[0].startsWith(QStringLiteral("PlantedWindow: controls without an accessible name: "
                                                      "PlantedField ")));
    }

    void tabOrderFollowsTheWindow()
    {
        // Both order and content count: a new control that takes Tab has to be entered here at its
        // place, or each later name is compared with the wrong one.
        const QStringList expected{QStringLiteral("EditFieldNbre"),
                                   QStringLiteral("EditFieldBaseOrg"),
                                   QStringLiteral("PushButtonPressPapBOrg"),
                                   QStringLiteral("EditFieldBaseDest"),
                                   QStringLiteral("PushButtonPressPapBDest"),
                                   QStringLiteral("PopupMenuBaseOrg"),
                                   QStringLiteral("PopupMenuBaseDest"),
                                   QStringLiteral("RadioButton09AZ0"),
                                   QStringLiteral("CheckBoxFormatAuto"),
                                   QStringLiteral("TxtAreaDecomp1er"),
                                   QStringLiteral("PushButtonPressPapPrem"),
                                   QStringLiteral("SegButtListNb1ers"),
                                   QStringLiteral("TxtAreaLettres"),
                                   QStringLiteral("PushButtonPressPapLettr"),
                                   QStringLiteral("EditFieldMonnaie"),
                                   QStringLiteral("EditFieldMonnaies"),
                                   QStringLiteral("CheckBoxMonnaieFem"),
                                   QStringLiteral("EditFieldCentime"),
                                   QStringLiteral("EditFieldCentimes"),
                                   QStringLiteral("CheckBoxCentimeFem"),
                                   QStringLiteral("PopupMenuLg"),
                                   QStringLiteral("CheckBoxTrUnion"),
                                   QStringLiteral("CheckBoxOrtho1990"),
                                   QStringLiteral("CheckBoxMajusc")};
        QCOMPARE(TabChain(), expected);
    }

    void copyButtonsWorkFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("button");
        // The expected texts all come from 255: 15 x 16 + 15 is FF, eight binary ones are written
        // in groups of four, and 3 x 5 x 17 is its decomposition.
        QTest::addColumn<QString>("copied");
        // clang-format off
        QTest::newRow("origin-base") << "PushButtonPressPapBOrg" << "FF";
        QTest::newRow("destination-base") << "PushButtonPressPapBDest" << "1111 1111";
        QTest::newRow("decomposition") << "PushButtonPressPapPrem" << "3 x 5 x 17";
        QTest::newRow("words") << "PushButtonPressPapLettr" << "deux cent cinquante-cinq euros zéro centime";
        // clang-format on
    }
    void copyButtonsWorkFromTheKeyboard()
    {
        QFETCH(QString, button);
        QFETCH(QString, copied);
        h->type(ui->EditFieldNbre, QStringLiteral("255"));
        // Waits for the result of the typed number before any copy button is pressed.
        QTRY_COMPARE(ui->TxtAreaDecomp1er->toPlainText(), QStringLiteral("3 x 5 x 17"));
        // Emptied so that a text left by an earlier copy cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        auto* copy = w->findChild<QPushButton*>(button);
        QVERIFY(copy != nullptr);
        // Reaches the button by Tab alone. The loop ends in failure if a press leaves the focus
        // where it was or brings it round to the number field, so it cannot turn for ever.
        while (FocusWidget() != copy) {
            const QWidget* before = FocusWidget();
            QTest::keyClick(FocusWidget(), Qt::Key_Tab);
            QVERIFY2(FocusWidget() != before && FocusWidget() != ui->EditFieldNbre,
                     "Tab never reached the button");
        }
        QTest::keyClick(copy, Qt::Key_Space);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(h->fixture->sounds().size(), 1);
    }

    void currencyResetFromTheKeyboard_data()
    {
        // Key and modifiers travel as plain int and are cast back to their Qt types at the key
        // press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // clang-format off
        QTest::newRow("menu-key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift-f10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        // clang-format on
    }
    void currencyResetFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        h->type(ui->EditFieldMonnaie, QStringLiteral("dollar"));
        QTRY_VERIFY(words().endsWith(QStringLiteral("zéro centime")) || words().isEmpty());
        ui->PushButtonPressPapLettr->setFocus(Qt::TabFocusReason);
        // The answer is queued and the menu handler set before the key press, because menu and
        // dialog open as a consequence of it.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        WhenMenuShows([](QMenu* menu) {
            // No entry is current when the menu opens, so Down selects the first one and Return
            // triggers it.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(ui->PushButtonPressPapLettr, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->dialogs()[0].message, Localisation::Txt_ResetMonnaiDef());
        QCOMPARE(ui->EditFieldMonnaie->text(), QStringLiteral("euro"));
    }

    void listToggleFromTheKeyboard()
    {
        ui->SegButtListNb1ers->setFocus(Qt::TabFocusReason);
        // Checks against the state found, whichever it is: the first Space must invert it and the
        // second restore it.
        const bool before = ui->SegButtListNb1ers->isChecked();
        QTest::keyClick(ui->SegButtListNb1ers, Qt::Key_Space);
        QCOMPARE(ui->SegButtListNb1ers->isChecked(), !before);
        QTest::keyClick(ui->SegButtListNb1ers, Qt::Key_Space);
        QCOMPARE(ui->SegButtListNb1ers->isChecked(), before);
    }

    void f10OpensTheMenus()
    {
        MenuBar1* bar = TheMenuBar();
        QTest::keyClick(ui->EditFieldNbre, Qt::Key_F10);
        QTRY_VERIFY(bar->activeAction() != nullptr);
        QCOMPARE(bar->activeAction(), bar->actions().constFirst());
        auto* menu = bar->activeAction()->menu();
        // The menu must be on screen before Escape is sent to it, otherwise the wait for it to
        // disappear would prove nothing.
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    void preferencesWindow()
    {
        h->fixture->allowDialogClass("WinPrefs");
        // Set before the trigger: a modal window holds the caller in its own event loop, so the
        // checks run from there, and the click at their end closes the window to let the test go
        // on.
        WhenModalShows<WinPrefs>([](WinPrefs* prefs) {
            QCOMPARE(AccessibilityAudit::NamelessControls(prefs), QStringList());
            QCOMPARE(AccessibilityAudit::SameNames(prefs), QStringList());
            QCOMPARE(AccessibilityAudit::OutOfTabChain(prefs), QStringList());
            prefs->findChild<QPushButton*>(QStringLiteral("PushButtAnnuler"))->click();
        });
        MenuItem("ApplePrefs")->trigger();
    }

    void aboutWindow_data()
    {
        QTest::addColumn<bool>("reminder");
        // clang-format off
        QTest::newRow("about") << false;
        QTest::newRow("donation-reminder") << true;
        // clang-format on
    }
    void aboutWindow()
    {
        QFETCH(bool, reminder);
        h->fixture->allowDialogClass("WinInfos");
        WhenModalShows<WinInfos>([](WinInfos* about) {
            // The window opens on its text, not on a link.
            QCOMPARE(FirstTabStop(about), Child<QTextEdit>(about, "TexteInfo"));
            QCOMPARE(AccessibilityAudit::NamelessControls(about), QStringList());
            QCOMPARE(AccessibilityAudit::SameNames(about), QStringList());
            QCOMPARE(AccessibilityAudit::OutOfTabChain(about), QStringList());
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        // Returns once the handler above has clicked BoutonOk.
        WinInfos::ShowModal(
            reminder ? WinInfos::Mode::DonationReminder : WinInfos::Mode::About, h->app->State(), h->win);
    }

    // The links of the About window take the focus with Tab and open with Return or Space.
    void aboutLinksFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("key");
        // clang-format off
        QTest::newRow("web-return") << "Web1" << int(Qt::Key_Return);
        QTest::newRow("mail-space") << "Email2" << int(Qt::Key_Space);
        // Key_Enter is the keypad's key, distinct from Key_Return, so the rows cover three keys on
        // three different links.
        QTest::newRow("logo-enter") << "CanvDevLogo" << int(Qt::Key_Enter);
        // clang-format on
    }
    void aboutLinksFromTheKeyboard()
    {
        QFETCH(QString, link);
        QFETCH(int, key);
        h->fixture->allowDialogClass("WinInfos");
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            auto* control = about->findChild<QWidget*>(link);
            QVERIFY(control != nullptr);
            // The window's own focus widget: a modal window is not always made active here.
            Child<QPushButton>(about, "BoutonOk")->setFocus(Qt::TabFocusReason);
            // At most 20 presses. The loop may end without reaching the link, which the comparison
            // after it then reports.
            for (int i = 0; i < 20 && about->focusWidget() != control; ++i)
                QTest::keyClick(about->focusWidget(), Qt::Key_Tab);
            QCOMPARE(about->focusWidget(), control);
            QTest::keyClick(control, Qt::Key(key));
            // Read right after the press with no wait: the link must have been opened, exactly
            // once, by the time keyClick returns.
            QCOMPARE(h->fixture->openedUrls().size(), 1);
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        WinInfos::ShowModal(WinInfos::Mode::About, h->app->State(), h->win);
    }

    void messageDialog()
    {
        h->fixture->allowRealMessageBoxes(true);
        // Stays without a value until the box has been audited, so "never audited" differs from
        // "audited, nothing found", which is an empty list.
        std::optional<QStringList> findings;
        auto* poll = new QTimer(this);
        poll->setInterval(5);
        // MyDialogBox blocks until the box is answered, so the box can only be examined from a
        // timer that fires inside its event loop.
        connect(poll, &QTimer::timeout, this, [&findings, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            // Stopped before the audit and the key press, so that no later tick examines the box
            // again.
            poll->stop();
            findings = AccessibilityAudit::NamelessControls(box) + AccessibilityAudit::SameNames(box) +
                       AccessibilityAudit::OutOfTabChain(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        poll->start();
        const qint16 answer = Fncts::MyDialogBox(Localisation::Txt_ResetMonnaiDef(),
                                                 {},
                                                 Localisation::Btn_Ok(),
                                                 Localisation::Btn_Annuler(),
                                                 {},
                                                 Fncts::IconNote);
        // An optional without a value is not equal to one holding an empty list, so this also
        // fails if the timer never met the box.
        QCOMPARE(findings, std::optional<QStringList>(QStringList()));
        // Escape must count as the cancel button, not as the default one.
        QCOMPARE(answer, Fncts::BtnCancel);
    }
};

// Supplies main() with the application object and runs the slots. The moc file is included after
// it because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
