// SPDX-License-Identifier: GPL-3.0-or-later
// The About window, the help command, the donation command and the greeting at start-up.
#include "ModalDriver.h"
#include "WinMainHarness.h"

#include "app/core/AppVersion.h"
#include "app/ui/DevLogoCanvas.h"
#include "app/ui/Greeting.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/WebAddresses.h"
#include "app/ui/WinAide.h"
#include "app/ui/WinInfos.h"
#include "messages/core/Localisation.h"
#include "support/gui/ShownText.h"
#include "ui_services/core/TypeCompil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrlQuery>

namespace {

// Sends a made-up enter event straight to the control, so the real pointer need not move. The same
// point (1, 1) is given in the control's, the window's and the screen's coordinates, as
// QEnterEvent expects. sendEvent() delivers at once, so the cursor can be checked on the line
// after the call.
void Enter(QWidget* control)
{
    QEnterEvent enter(
        QPointF(1, 1), control->mapTo(control->window(), QPointF(1, 1)), control->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(control, &enter);
}

// Counterpart of Enter(). A leave event carries no position, so a plain QEvent of that type is
// enough.
void Leave(QWidget* control)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control, &leave);
}

// Reads the cursor of the top-level window that holds the control, not of the control itself: that
// is where the hand and the arrow are expected to appear.
Qt::CursorShape WindowCursor(const QWidget* control)
{
    return control->window()->cursor().shape();
}

} // namespace

// The windows under test are modal, so the command that opens one returns when the window has
// closed. The checks on the open window are therefore handed to WhenModalShows() beforehand, and
// the lambda ends by clicking a button that closes the window. QCOMPARE and QVERIFY return from
// the function they stand in: inside a lambda, a failure leaves the lambda, not the test.
class WinInfosTest : public WinMainTestCase {
    Q_OBJECT

    QList<QUrl> urls() const { return h->fixture->openedUrls(); }

  private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row, so a
    // donation recorded by one row does not reach the next.
    void init()
    {
        open();
        h->fixture->allowDialogClass("WinInfos");
        // These tests start from a user who has not donated; the fixture's settings file says
        // otherwise only so that the opening greets nobody.
        h->app->State().DejaDonne = false;
    }
    void cleanup() { close(); }

    void aboutShowsTheProgramAndHoldsTheCommands()
    {
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            QCOMPARE(about->windowTitle(), QStringLiteral("À propos de Marvolentix"));
            QCOMPARE(about->size(), QSize(430, 480));
            QCOMPARE(Child<QLabel>(about, "StaticTextNomProg")->text(), QStringLiteral("Marvolentix"));
            QVERIFY(Child<QLabel>(about, "StaticTextNomProg")->font().bold());
            QCOMPARE(Child<QLabel>(about, "StaticTextNomProg")->font().pointSize(), 16);
            QCOMPARE(Child<QLabel>(about, "StaticTextVersion")->text(), QStringLiteral("v.1.5.2"));
            QVERIFY(Child<QLabel>(about, "StaticTextVersion")->font().bold());
            // The whole rights line: the rights holder and years, then the catalogue's tail.
            QCOMPARE(
                Child<QLabel>(about, "StTextCopRight")->text(),
                QStringLiteral("© 2026 Pelisk — Les auteurs de Marvolentix. Logiciel libre, distribué sous "
                               "licence GPL 3 ou ultérieure."));
            const QString info = ShownText(Child<QTextEdit>(about, "TexteInfo"));
            QVERIFY(info.startsWith(QStringLiteral("Ce programme permet plusieurs choses\u00a0:\n")));
            QVERIFY(info.endsWith(QStringLiteral("Localisation Anglaise\u00a0: Tom Whitcombe\n \n \n") +
                                  Localisation::Infos_Licence()));
            QVERIFY(Child<QTextEdit>(about, "TexteInfo")->isReadOnly());
            QCOMPARE(Child<QTextEdit>(about, "TexteInfo")->font().pointSize(), 11);
            // The size is compared in device-independent pixels, so the check holds whatever the
            // scale of the screen.
            QCOMPARE(Child<QLabel>(about, "CanvIcon")->pixmap().deviceIndependentSize(), QSizeF(128, 128));
            QVERIFY(!about->windowIcon().isNull());
            QVERIFY(Child<QPushButton>(about, "BevButtDon")->isVisible());
            QVERIFY(!Child<QPushButton>(about, "BevButtDejDon")->isVisible());
            QVERIFY(Child<QPushButton>(about, "BoutonOk")->isDefault());
            // The program counts as busy while the window is open; the matching check after
            // trigger() shows that it is released on closing.
            QVERIFY(!GuiTestFixture::busy().CommandsFree());
            QVERIFY(about->OnlyOwnButtonsClose());
            // Saves a picture of the window when MARVO_SCREENSHOTS names a folder, and does
            // nothing when it is unset or empty. It has to come before the click, which closes the
            // window.
            if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
                about->grab().save(shots + QStringLiteral("/WinInfos.png"));
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        MenuItem("AppleAPropos")->trigger();
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        // Closing with BoutonOk must neither record a donation nor open an address.
        QVERIFY(!h->app->State().DejaDonne);
        QVERIFY(urls().isEmpty());
    }

    // The text speaks of this system: its keys, its settings folder, the program's real buttons.
    void aboutTextDescribesThisSystem()
    {
        // Declared outside the lambda so that the text outlives the window: the checks below run
        // after it has closed, and a failure there ends the test itself.
        QString info;
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            info = ShownText(Child<QTextEdit>(about, "TexteInfo"));
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        MenuItem("AppleAPropos")->trigger();
        QVERIFY(info.contains(QStringLiteral("Pressez la touche Échap pour stopper un calcul.")));
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The folder must lie under the home folder, or the shortened form built next would make
        // no sense.
        QVERIFY(dataFolder.startsWith(QDir::homePath() + u'/'));
        // Cuts the home folder off the front and puts ~ in its place. With a home of /home/ana (9
        // characters) and a folder of /home/ana/.local/share, mid(9) gives /.local/share and the
        // text must show ~/.local/share.
        const QString shown = u'~' + dataFolder.mid(QDir::homePath().size());
        QVERIFY2(info.contains(
                     QStringLiteral("«\u00a0fr.Pelisk.Marvolentix Datas\u00a0» dans le dossier «\u00a0") +
                     shown + QStringLiteral("\u00a0»")),
                 qPrintable(info));
        // The copy button shows ⧉; Alt-click or its context menu resets the currency names.
        QCOMPARE(Child<QPushButton>(w, "PushButtonPressPapLettr")->text(), QStringLiteral("⧉"));
        QVERIFY(info.contains(QStringLiteral("Cliquez sur le bouton ⧉ afin de copier")));
        QVERIFY(info.contains(QStringLiteral("Alt-clic ou clic droit sur le bouton ⧉")));
        // Wordings that belong to another system must not appear. The strings go through
        // fromUtf8() because some hold characters outside ASCII, and the failure message names the
        // one that was found.
        for (const char* foreign : {"Escape", "⌥", "✎", "Application Support", "TextEdit"})
            QVERIFY2(!info.contains(QString::fromUtf8(foreign)), foreign);
    }

    // Each row releases the button at (width + dx, height + dy) of the control. On a label of 100
    // x 20, -3, -3 is the point (97, 17), well inside; 0, 0 is (100, 20), one step past the last
    // pixel (99, 19), and still counts as inside; a dx or dy of 1 is outside and opens nothing.
    void linksOpenOnReleaseInside_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("dx"); // release point relative to the bottom-right corner
        QTest::addColumn<int>("dy");
        QTest::addColumn<QUrl>("opened"); // empty: nothing opens
        // A default-built QUrl is empty, which the test reads as "no address expected".
        const QUrl none;
        // clang-format off
        QTest::newRow("web1-inside") << "Web1" << -3 << -3 << QUrl(WebAddresses::Author1Web());
        QTest::newRow("web1-on-bottom-right-edge") << "Web1" << 0 << 0 << QUrl(WebAddresses::Author1Web());
        QTest::newRow("web1-right-of-it") << "Web1" << 1 << -3 << none;
        QTest::newRow("web1-below-it") << "Web1" << -3 << 1 << none;
        QTest::newRow("web2-inside") << "Web2" << -3 << -3 << QUrl(WebAddresses::Author2Web());
        QTest::newRow("email1-inside") << "Email1" << -3 << -3 << WinInfos::MailUrl(WebAddresses::Author1Email());
        QTest::newRow("email2-inside") << "Email2" << -3 << -3 << WinInfos::MailUrl(WebAddresses::Author2Email());
        QTest::newRow("email2-outside") << "Email2" << 40 << 0 << none;
        QTest::newRow("logo-inside") << "CanvDevLogo" << -3 << -3 << WebAddresses::ToolkitSite();
        QTest::newRow("logo-outside") << "CanvDevLogo" << -3 << 10 << none;
        // clang-format on
    }
    // The press arms the link and the release decides: the address opens when the button comes up
    // inside the control. Dragging off before letting go cancels it.
    void linksOpenOnReleaseInside()
    {
        QFETCH(QString, control);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QUrl, opened);
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            auto* link = about->findChild<QWidget*>(control);
            QVERIFY(link != nullptr);
            Enter(link);
            QCOMPARE(WindowCursor(link), Qt::PointingHandCursor);
            QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
            // Shows that the press has set a flag without saying which one; the address compared
            // at the end tells whether it was the right link.
            QVERIFY(about->OnWeb1 || about->OnWeb2 || about->OnEmail1 || about->OnEmail2 || about->OnDevLogo);
            // Nothing may open on the press alone, since the user can still move away.
            QVERIFY(urls().isEmpty());
            // The release goes to the control that was pressed even when the point lies outside
            // it, as Qt does with a real mouse while a button is held.
            QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + dx, link->height() + dy));
            QVERIFY(
                !(about->OnWeb1 || about->OnWeb2 || about->OnEmail1 || about->OnEmail2 || about->OnDevLogo));
            // The arrow must be back after the release, inside or outside, although no leave event
            // has been sent.
            QCOMPARE(WindowCursor(link), Qt::ArrowCursor);
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        MenuItem("AppleAPropos")->trigger();
        if (opened.isEmpty()) {
            QVERIFY(urls().isEmpty());
        } else {
            // Exactly one address: a press and release must not open the page twice.
            QCOMPARE(urls().size(), 1);
            QCOMPARE(urls()[0], opened);
        }
    }

    void cursorFollowsThePointer()
    {
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            // The casts give the list a single element type; without them the range-for could not
            // deduce one from labels, a canvas and a button.
            for (QWidget* control : {static_cast<QWidget*>(Child<QLabel>(about, "Web1")),
                                     static_cast<QWidget*>(Child<QLabel>(about, "Email2")),
                                     static_cast<QWidget*>(Child<DevLogoCanvas>(about, "CanvDevLogo")),
                                     static_cast<QWidget*>(Child<QPushButton>(about, "BevButtDon"))}) {
                Enter(control);
                QCOMPARE(WindowCursor(control), Qt::PointingHandCursor);
                // Leaving must bring the arrow back before the next control is entered, otherwise
                // the hand seen there could be left over from the previous one.
                Leave(control);
                QCOMPARE(WindowCursor(control), Qt::ArrowCursor);
            }
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        MenuItem("AppleAPropos")->trigger();
    }

    void mailLinkCarriesTheSubject()
    {
        const QUrl mail = WinInfos::MailUrl(QStringLiteral("lea.fontanel@marvolentix.example"));
        QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
        QCOMPARE(mail.path(), QStringLiteral("lea.fontanel@marvolentix.example"));
        // The subject holds spaces, so it is compared fully decoded. It ends with TypeCompil(),
        // called here too so that the check suits whichever build is running.
        QCOMPARE(QUrlQuery(mail).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded),
                 QStringLiteral("A propos de Marvolentix v.1.5.2 ") + TypeCompil());
        // In the encoded form, the one handed on as a link, no bare space may remain.
        QVERIFY(!mail.toEncoded().contains(' '));
    }

    // Both donation buttons set DejaDonne, but BevButtDejDon opens no page: the user says the gift
    // is already made. BoutonOk leaves the state as init() set it.
    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<bool>("dejaDonne");
        QTest::addColumn<bool>("donationPageOpened");
        // clang-format off
        QTest::newRow("ok") << "BoutonOk" << false << false << false;
        QTest::newRow("donate") << "BevButtDon" << false << true << true;
        QTest::newRow("donate-from-reminder") << "BevButtDon" << true << true << true;
        QTest::newRow("already-donated") << "BevButtDejDon" << true << true << false;
        // clang-format on
    }
    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(bool, reminder);
        QFETCH(bool, dejaDonne);
        QFETCH(bool, donationPageOpened);
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            // close() returns false when the window refuses to close. The refusal gives one beep,
            // counted before Escape is tried so that the key cannot affect the number.
            QVERIFY(!about->close());
            QCOMPARE(h->fixture->beeps(), 1);
            QVERIFY(about->isVisible());
            // Escape would dismiss an ordinary QDialog; here the window must stay until one of its
            // buttons is clicked.
            QTest::keyClick(about, Qt::Key_Escape);
            QVERIFY(about->isVisible());
            // The button is looked up by the name in the data row, and its click is what lets
            // ShowModal() return.
            about->findChild<QPushButton*>(button)->click();
        });
        // Called directly rather than through the menu, because the row chooses the mode. The
        // buttons write to the state passed here, so it can be checked as soon as the call
        // returns.
        WinInfos::ShowModal(
            reminder ? WinInfos::Mode::DonationReminder : WinInfos::Mode::About, h->app->State(), h->win);
        QCOMPARE(h->app->State().DejaDonne, dejaDonne);
        QCOMPARE(urls().size(), donationPageOpened ? 1 : 0);
        if (donationPageOpened)
            QCOMPARE(urls()[0],
                     QUrl(QStringLiteral("https://marvolentix.example/site/PayPage.html?Marvolentix")));
        QVERIFY(GuiTestFixture::busy().CommandsFree());
    }

    // The menu command goes straight to the page without showing the About window. init() has
    // cleared DejaDonne, so finding it true proves that the command set it.
    void donationCommand()
    {
        MenuItem("AppleDon")->trigger();
        QVERIFY(h->app->State().DejaDonne);
        QCOMPARE(urls(), QList<QUrl>{WebAddresses::DonationPage()});
    }

    // With no browser to open the page, the user is told which address could not be opened and
    // may copy it; closing the message leaves the clipboard alone.
    void donationCommandWithoutABrowser_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("copied");
        // The answers are cast to int to match the column type; QTest stops on a row whose value
        // has another type.
        QTest::newRow("copy-the-address") << int(Fncts::BtnAction) << true;
        QTest::newRow("close") << int(Fncts::BtnCancel) << false;
    }
    void donationCommandWithoutABrowser()
    {
        QFETCH(int, answer);
        QFETCH(bool, copied);
        // A known text put in the clipboard first, so that "left alone" can be told apart from
        // "emptied" in the row that closes the message.
        QApplication::clipboard()->setText(QStringLiteral("avant"));
        h->fixture->setUrlsOpen(false);
        // The refusal to open addresses and the answer to the message must both be in place before
        // trigger(), since the message is answered while the command is still running.
        MyDialogBoxSeam::enqueueAnswer(static_cast<qint16>(answer));
        MenuItem("AppleDon")->trigger();
        const QString address = WebAddresses::DonationPage().toString();
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QVERIFY2(h->fixture->dialogs()[0].message.contains(QStringLiteral("\u00ab\u00a0") + address +
                                                           QStringLiteral("\u00a0\u00bb")),
                 qPrintable(h->fixture->dialogs()[0].message));
        // The buttons are compared in order, the action before the cancel.
        QCOMPARE(h->fixture->dialogs()[0].buttons(), QStringList({"Copier l'adresse", "Fermer"}));
        QCOMPARE(QApplication::clipboard()->text(), copied ? address : QStringLiteral("avant"));
    }

    // Aide Marvolentix opens the user guide beside the main window, readable while the program
    // works on: its pictures are the program's own windows, drawn when it was built.
    void helpCommandOpensTheGuide()
    {
        MenuItem("AideAide")->trigger();
        auto* guide = w->findChild<WinAide*>(QStringLiteral("WinAide"));
        QVERIFY(guide != nullptr);
        // Showing a window may need a few turns of the event loop, so this waits instead of
        // checking once.
        QTRY_VERIFY(guide->isVisible());
        QCOMPARE(guide->windowTitle(), QStringLiteral("Guide de Marvolentix"));
        // Unlike the About window, the guide is not modal and does not mark the program as busy,
        // so the main window's commands stay available.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(GuiTestFixture::busy().CommandsFree());
        auto* browser = Child<QTextBrowser>(guide, "TextBrowserAide");
        QCOMPARE(browser->documentTitle(), QStringLiteral("Guide de Marvolentix"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("La conversion en lettres")));
        QStringList pictures;
        // Walks the document block by block, and each block fragment by fragment. A picture is a
        // fragment whose format is an image format, so the names come out in reading order and the
        // comparison fixes both the set and the order.
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    pictures << it.fragment().charFormat().toImageFormat().name();
        QCOMPARE(
            pictures,
            QStringList(
                {"fenetre-principale.png", "lire-montant.png", "liste-premiers.png", "preferences.png"}));
        for (const QString& picture : pictures) {
            // The name is resolved against the page's own address, as the browser does when it
            // draws. A picture that cannot be loaded gives a null image of size 0 x 0, which fails
            // the size check below.
            const QImage image =
                browser->document()
                    ->resource(QTextDocument::ImageResource, browser->source().resolved(picture))
                    .value<QImage>();
            QVERIFY2(image.width() >= 300 && image.height() >= 90, qPrintable(picture));
        }
        // The picture of the main window is the main window as it is, menu bar included.
        const QImage mainPicture(QStringLiteral(":/guide/fenetre-principale.png"));
        // QImage::size() counts the picture's own pixels and w->size() device-independent ones, so
        // the two agree for a picture drawn at a ratio of 1.
        QCOMPARE(mainPicture.size(), w->size());
        // The same command brings the same window back.
        guide->close();
        MenuItem("AideAide")->trigger();
        // The count after it shows that the closed window was reused: a second WinAide would make
        // it 2.
        QTRY_VERIFY(guide->isVisible());
        QCOMPARE(w->findChildren<WinAide*>().size(), 1);
    }

    void guideLinksMoveWithinAndOpenTheRestOutside()
    {
        MenuItem("AideAide")->trigger();
        auto* guide = w->findChild<WinAide*>(QStringLiteral("WinAide"));
        // The pointer is tested before isVisible() inside the waiting condition, so a guide not
        // found yet is not dereferenced.
        QTRY_VERIFY(guide != nullptr && guide->isVisible());
        auto* browser = Child<QTextBrowser>(guide, "TextBrowserAide");
        auto* back = Child<QPushButton>(guide, "PushButtonRetour");
        QVERIFY(!back->isEnabled());
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        // The signal is emitted directly, which spares finding the link on screen. An address made
        // of a fragment alone moves within the guide, enables the back button and opens nothing
        // outside.
        emit browser->anchorClicked(QUrl(QStringLiteral("#questions")));
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        QVERIFY(back->isEnabled());
        back->click();
        QTRY_COMPARE(browser->verticalScrollBar()->value(), 0);
        QVERIFY(urls().isEmpty());
        const QUrl outside(QStringLiteral("https://example.org/page"));
        // A full address goes to the system's browser instead, and the guide keeps its place.
        emit browser->anchorClicked(outside);
        QCOMPARE(urls(), QList<QUrl>{outside});
        // The guide is made active, and waited for, so that Escape arrives as it would with the
        // window in front of the user.
        guide->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(guide));
        QTest::keyClick(browser, Qt::Key_Escape);
        QTRY_VERIFY(!guide->isVisible());
    }

    // On a scaled screen the program's picture is drawn from its larger rendering: 128 x 128
    // device-independent pixels, as many device pixels as the screen has.
    void iconStaysSharpOnScaledScreens_data()
    {
        // The side in device pixels is 128 times the ratio: 128 x 1.5 = 192, and 128 x 2 = 256,
        // the largest size the icon has.
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("devicePixels");
        // clang-format off
        QTest::newRow("1x") << 1.0 << 128;
        QTest::newRow("1.5x") << 1.5 << 192;
        QTest::newRow("2x") << 2.0 << 256;
        // clang-format on
    }
    void iconStaysSharpOnScaledScreens()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, devicePixels);
        const QPixmap picture = ProgramIconPixmap(ratio);
        // size() counts device pixels while deviceIndependentSize() divides them by the pixmap's
        // ratio: 192 / 1.5 = 128. The second check fails if the ratio was not set on the pixmap.
        QCOMPARE(picture.size(), QSize(devicePixels, devicePixels));
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(128, 128));
        QVERIFY(!ProgramIcon().pixmap(QSize(128, 128), 2.0).isNull());
        // last() is the largest size only as long as the icon's sizes are listed in rising order.
        QCOMPARE(ProgramIcon().availableSizes().last(), QSize(256, 256));
    }

    // On a first run the About window opens in its plain form even though DejaDonne is false: the
    // first run takes precedence over the donation reminder.
    void firstRunShowsTheMessageThenAbout()
    {
        // Starts false and is set inside the lambda, so the final check also proves that the
        // window was shown.
        bool plainAbout = false;
        // Queued before the greeting starts, because the message is answered inside
        // GreetAtStartUp().
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            plainAbout = !Child<QPushButton>(about, "BevButtDejDon")->isVisible() &&
                         Child<QTextEdit>(about, "TexteInfo")
                             ->toPlainText()
                             .startsWith(QStringLiteral("Ce programme"));
            Child<QPushButton>(about, "BoutonOk")->click();
        });
        GreetAtStartUp(true, h->app->State(), h->win);
        QCOMPARE(h->fixture->dialogs().size(), 1);
        QCOMPARE(h->fixture->dialogs()[0].message, Localisation::Txt_SiVsVoulezConservNbPrem());
        QCOMPARE(h->fixture->dialogs()[0].buttons(), QStringList{QStringLiteral("Ok")});
        QCOMPARE(h->fixture->dialogs()[0].icon, Fncts::IconNote);
        QVERIFY(plainAbout);
    }

    void donationReminderWhileNotDonated()
    {
        h->app->State().DejaDonne = false;
        WhenModalShows<WinInfos>([&](WinInfos* about) {
            QVERIFY(Child<QPushButton>(about, "BevButtDejDon")->isVisible());
            const QString title = QStringLiteral("Faire un don…");
            const QString text = Child<QTextEdit>(about, "TexteInfo")->toPlainText();
            QVERIFY(text.startsWith(title + QStringLiteral("\n\nUn don serait apprécié")));
            // The title's formatting must leave no trace for the user: no selected text, and the
            // view at the top.
            QVERIFY(!Child<QTextEdit>(about, "TexteInfo")->textCursor().hasSelection());
            QCOMPARE(Child<QTextEdit>(about, "TexteInfo")->textCursor().position(), 0);
            // A separate cursor on the same document, so that moving it does not disturb the one
            // the window shows.
            QTextCursor probe(Child<QTextEdit>(about, "TexteInfo")->document());
            const double size = Child<QTextEdit>(about, "TexteInfo")->font().pointSizeF();
            // charFormat() describes the character before the cursor, so positions 1 to
            // title.size() cover the title from its first character to its last.
            for (int i = 1; i <= title.size(); ++i) {
                probe.setPosition(i);
                QVERIFY(probe.charFormat().fontWeight() == QFont::Bold);
                QVERIFY(probe.charFormat().fontUnderline());
                QCOMPARE(probe.charFormat().fontPointSize(), size + 2);
            }
            // The title has 13 characters and two line breaks follow, so the next paragraph starts
            // at index 15. Position 13 + 4 = 17 reads the character before it, index 16: the "n"
            // of "Un", safely past the title's formatting.
            probe.setPosition(static_cast<int>(title.size()) + 4);
            QVERIFY(probe.charFormat().fontWeight() != QFont::Bold);
            QVERIFY(!probe.charFormat().fontUnderline());
            Child<QPushButton>(about, "BevButtDejDon")->click();
        });
        GreetAtStartUp(false, h->app->State(), h->win);
        QVERIFY(h->app->State().DejaDonne);
        QVERIFY(h->fixture->dialogs().isEmpty());
    }

    void noGreetingOnceDonated()
    {
        // With a donation recorded, a later start shows neither message nor window, so no answer
        // is queued and no lambda is registered.
        h->app->State().DejaDonne = true;
        GreetAtStartUp(false, h->app->State(), h->win);
        QVERIFY(h->fixture->dialogs().isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void logoFollowsTheColourScheme()
    {
        const QPalette saved = QApplication::palette();
        // A copy with a dark window colour and light text stands in for a dark system; the saved
        // palette is put back for the tests that follow.
        QPalette darkPalette = saved;
        darkPalette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        darkPalette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(darkPalette);
        QVERIFY(DevLogoCanvas::SystemIsDark());
        QApplication::setPalette(saved);
        // Holds when the palette the tests start with is a light one.
        QVERIFY(!DevLogoCanvas::SystemIsDark());
    }
};

// Supplies main() with a QApplication and runs the private slots. The .moc include below is needed
// because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WinInfosTest)
#include "WinInfosTest.moc"
