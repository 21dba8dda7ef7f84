// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/core/InternalError.h"
#include "support/gui/GuiTestFixture.h"
#include "ui_services/ui/AfterFirstPaint.h"
#include "ui_services/ui/InternalErrorBox.h"
#include "ui_services/ui/MyDialogBox.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace {

// What a real dialog looked like while it was up, and the state of the program meanwhile.
struct SeenDialog {
    // Everything is copied out of the box while it is up, because the box is gone by the time the
    // test gets to check it.
    QString text;
    QString informativeText;
    QString title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    bool dialogOpen = false;
    // This starts at the opposite of what the tests expect, like the two flags around it, so a box
    // that was never seen fails the checks instead of passing them by default.
    bool commandsFree = true;
    bool arrowCursor = false;
    // How the labels showing the message and the explanation interpret their text.
    QList<Qt::TextFormat> textFormats;
};

// Waits for the next modal QMessageBox, notes what it shows, then runs `act` on it.
void driveNextMessageBox(SeenDialog* seen, std::function<void(QMessageBox*)> act)
{
    // The dialog call blocks in its own event loop, so the driver has to be armed beforehand: this
    // timer then fires inside that loop. `seen`, and whatever `act` captures by reference, must
    // stay alive until the box has been handled.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, act] {
        // The cast gives null both when nothing is modal and when the modal window is of another
        // class; either way the next tick, 10 ms later, looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Stopped before `act` runs, since `act` may process events and a second tick would then
        // handle the same box twice. The timer is deleted later because its own handler is still
        // running.
        poll->stop();
        poll->deleteLater();
        seen->text = box->text();
        seen->informativeText = box->informativeText();
        seen->title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            seen->buttons.append(button->text());
        seen->icon = box->icon();
        seen->defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        // The labels are recognised by their text, as they have no handle of their own here. Empty
        // labels are skipped, otherwise one would match an empty explanation and add a format that
        // belongs to neither text.
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() &&
                (label->text() == box->text() || label->text() == box->informativeText()))
                seen->textFormats.append(label->textFormat());
        }
        // These states only hold while the dialog is up: the call puts them back before it
        // returns, so they are read here and not in the test.
        seen->dialogOpen = GuiTestFixture::busy().DialogOpen();
        seen->commandsFree = GuiTestFixture::busy().CommandsFree();
        // Qt returns a null pointer when no override cursor is set, hence the test before the
        // shape is read.
        seen->arrowCursor = QApplication::overrideCursor() != nullptr &&
                            QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
        // Comes last because `act` normally closes the box; nothing could be read from it reliably
        // afterwards.
        act(box);
    });
    poll->start();
}

std::function<void(QMessageBox*)> pressKey(Qt::Key key)
{
    // The key goes to the box and not to a button, so the result depends on which buttons the
    // dialog has made its default and its escape button.
    return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

std::function<void(QMessageBox*)> clickButton(const QString& caption)
{
    // The button is found by the caption it shows. If no caption matches, nothing is clicked and
    // the box stays up.
    return [caption](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    };
}

} // namespace

// Tests the dialog, sound, clipboard, first-paint and internal-error helpers of the user
// interface. A fixture is built before each test and destroyed after it, so recorded dialogs,
// sounds and errors start afresh. Dialog calls take their answers from a queue in the scripted
// mode; after allowRealMessageBoxes(true) a real QMessageBox opens, which driveNextMessageBox must
// have been armed to close.
class UiServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<GuiTestFixture> m_fixture;

  private slots:
    void init() { m_fixture = std::make_unique<GuiTestFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void realDialogAnswersKeysAndClicks_data();
    void realDialogAnswersKeysAndClicks();
    void realDialogEscapeTakesTheActionWhenAsked();
    void realDialogShowsTheTexts();
    void realDialogWithoutActionCaption();
    void realDialogShowsMarkupAsText();
    void realDialogKeepsLongNotesInSight_data();
    void realDialogKeepsLongNotesInSight();

    void flagsProtocol_data();
    void flagsProtocol();
    void nestedDialogsRestoreTheOuterState();
    void busyCursorComesBackAfterTheDialog();

    void scriptedModeRecordsAndAnswers();
    void scriptedModeReportsMissingOrImpossibleAnswers();

    void playRateLimit();
    void playWithoutRecorderNeverHangs();
    void soundsAreEmbedded();
    void beepCounts();
    void pauseWaitsWithoutProcessingEvents();
    void clipboardTakesPlainText();
    void afterFirstPaintWaitsForTheWindowsPixels();
    void afterFirstPaintRunsWithoutAPaintAllTheSame();

    void internalErrorBoxShowsTheText();
    void internalErrorFromAnotherThreadIsShownLater();
    void internalErrorBoxSeamTakesTheMessage();
    void watchdogClosesStrayDialogs();
};

void UiServicesTest::realDialogAnswersKeysAndClicks_data()
{
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<std::function<void(QMessageBox*)>>("act");
    // The answer names the role of the button, not its position: 1 is the action, 2 the cancel
    // button, 3 the alternate one, and 0 means that no button was used.
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("buttonCount");

    // clang-format off
    QTest::newRow("one button, Return") << ""
                                        << "" << pressKey(Qt::Key_Return) << 1 << 1;
    QTest::newRow("one button, clicked") << ""
                                         << "" << clickButton("Ok") << 1 << 1;
    QTest::newRow("action and cancel, Return") << "Non"
                                               << "" << pressKey(Qt::Key_Return) << 1 << 2;
    QTest::newRow("action and cancel, Escape") << "Non"
                                               << "" << pressKey(Qt::Key_Escape) << 2 << 2;
    QTest::newRow("three buttons, Return") << "Non"
                                           << "Autre" << pressKey(Qt::Key_Return) << 1 << 3;
    QTest::newRow("three buttons, Escape") << "Non"
                                           << "Autre" << pressKey(Qt::Key_Escape) << 2 << 3;
    QTest::newRow("three buttons, alternate clicked") << "Non"
                                                      << "Autre" << clickButton("Autre") << 3 << 3;
    QTest::newRow("three buttons, action clicked") << "Non"
                                                   << "Autre" << clickButton("Ok") << 1 << 3;
    // Only two buttons are shown, yet the alternate one still answers 3: the missing cancel button
    // does not shift the numbers.
    QTest::newRow("action and alternate, alternate clicked")
        << ""
        << "Autre" << clickButton("Autre") << 3 << 2;
    // done(0) ends the box without any button being pressed, which must not be mistaken for an
    // answer: neither for the default button nor for the cancel one.
    QTest::newRow("closed by the program")
        << "Non"
        << "" << std::function<void(QMessageBox*)>([](QMessageBox* box) { box->done(0); }) << 0
        << 2;
    // clang-format on
}

void UiServicesTest::realDialogAnswersKeysAndClicks()
{
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(std::function<void(QMessageBox*)>, act);
    QFETCH(int, expected);
    QFETCH(int, buttonCount);
    m_fixture->allowRealMessageBoxes(true);

    SeenDialog seen;
    // Armed before the call below, which does not return until the box has been closed.
    driveNextMessageBox(&seen, act);
    const qint16 answer = Fncts::MyDialogBox("Question ?", {}, "Ok", cancel, alternate, 1);
    QCOMPARE(answer, expected);
    QCOMPARE(seen.buttons.size(), buttonCount);
    QCOMPARE(seen.defaultButton, QStringLiteral("Ok"));
}

// A question whose default answer is also the safe one (the quit's "Ne pas quitter" before a large
// save): Escape takes it, never the cancel button's answer, and the seam records it.
void UiServicesTest::realDialogEscapeTakesTheActionWhenAsked()
{
    m_fixture->allowRealMessageBoxes(true);
    SeenDialog seen;
    driveNextMessageBox(&seen, pressKey(Qt::Key_Escape));
    // "Non" is present as the cancel button, so Escape would answer BtnCancel without the last
    // argument; with it, Escape has to give BtnAction.
    const qint16 answer =
        Fncts::MyDialogBox("Question ?", {}, "Rester", "Non", "Oui", 1, nullptr, Fncts::BtnAction);
    QCOMPARE(answer, Fncts::BtnAction);
    QCOMPARE(seen.buttons.size(), 3);

    // Back to the scripted mode, where no box opens and the record shows which answer Escape would
    // have given.
    m_fixture->allowRealMessageBoxes(false);
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
    Fncts::MyDialogBox("Question ?", {}, "Rester", "Non", "Oui", 1, nullptr, Fncts::BtnAction);
    // No escape answer is passed here, so the record must show the usual one, BtnCancel.
    Fncts::MyDialogBox("Question ?", {}, "Oui", "Non", {}, 1);
    QCOMPARE(m_fixture->dialogs().size(), 2);
    QCOMPARE(m_fixture->dialogs()[0].escapeAnswer, Fncts::BtnAction);
    QCOMPARE(m_fixture->dialogs()[1].escapeAnswer, Fncts::BtnCancel);
}

void UiServicesTest::realDialogShowsTheTexts()
{
    m_fixture->allowRealMessageBoxes(true);
    struct Row {
        qint16 icon;
        QMessageBox::Icon shown;
    };
    // Icon numbers 0 to 3 each have their own picture; 7 stands for any number outside that range,
    // and the box then shows no icon instead of failing.
    for (const Row& row : {Row{0, QMessageBox::Information},
                           Row{1, QMessageBox::Warning},
                           Row{2, QMessageBox::Question},
                           Row{3, QMessageBox::Critical},
                           Row{7, QMessageBox::NoIcon}}) {
        // A new record for each row, because the driver appends to the lists of buttons and
        // formats and would otherwise mix the rows.
        SeenDialog seen;
        driveNextMessageBox(&seen, pressKey(Qt::Key_Return));
        Fncts::MyDialogBox("Ligne 1\rLigne 2", "Suite\rfin", "Ok", {}, {}, row.icon);
        QCOMPARE(seen.icon, row.shown);
        // Carriage returns in the message and in the explanation reach the box as line feeds.
        QCOMPARE(seen.text, QStringLiteral("Ligne 1\nLigne 2"));
        QCOMPARE(seen.informativeText, QStringLiteral("Suite\nfin"));
        // Titled with the program's name, not left to the window manager (the executable's name).
        QVERIFY(!QGuiApplication::applicationDisplayName().isEmpty());
        QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
        QVERIFY(seen.dialogOpen);
        QVERIFY(!seen.commandsFree);
        QVERIFY(seen.arrowCursor);
    }
    // An empty message is shown as a single space, while an empty explanation stays empty.
    SeenDialog empty;
    driveNextMessageBox(&empty, pressKey(Qt::Key_Return));
    Fncts::MyDialogBox({}, {}, "Ok", {}, {}, 0);
    QCOMPARE(empty.text, QStringLiteral(" "));
    QCOMPARE(empty.informativeText, QString());
}

void UiServicesTest::realDialogWithoutActionCaption()
{
    m_fixture->allowRealMessageBoxes(true);
    // Announced before the call, since the missing action caption is reported as an internal error
    // while the dialog is being prepared.
    m_fixture->expectInternalError("My DialogBox, BtnAct = ''");
    SeenDialog seen;
    driveNextMessageBox(&seen, pressKey(Qt::Key_Return));
    // The report does not stop the dialog: the box still opens with an action button and "Non",
    // and Return takes the action.
    QCOMPARE(Fncts::MyDialogBox("Message", {}, {}, "Non", {}, 0), Fncts::BtnAction);
    QCOMPARE(seen.buttons.size(), 2);
    // The caption was not given, so the dialog has to supply one of its own; a default button
    // without any text would leave the user guessing.
    QVERIFY(!seen.defaultButton.isEmpty());
    QCOMPARE(m_fixture->internalErrors(),
             QStringList{QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''")});
}

void UiServicesTest::realDialogShowsMarkupAsText()
{
    m_fixture->allowRealMessageBoxes(true);
    SeenDialog seen;
    driveNextMessageBox(&seen, pressKey(Qt::Key_Return));
    const QString notes = QStringLiteral("v.1.6.0\n<b>gras</b> <a href=\"https://x.example/\">lien</a>");
    Fncts::MyDialogBox("<i>Nouvelle</i>", notes, "Ok", {}, {}, 0);
    QCOMPARE(seen.informativeText, notes);
    // The text read back from the box is the same whether or not it is rendered as markup, so the
    // format of the labels is what proves the point. Expecting exactly two entries also checks
    // that both labels, message and explanation, were found.
    QCOMPARE(seen.textFormats, (QList<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

void UiServicesTest::realDialogKeepsLongNotesInSight_data()
{
    QTest::addColumn<QString>("notes");
    QStringList lines;
    // Many short lines test the height of the box. The other row, a single line without one space
    // to break at, tests its width and the wrapping.
    for (int i = 1; i <= 5000; ++i)
        lines.append(QStringLiteral("• Correction %1").arg(i));
    // clang-format off
    QTest::newRow("5000 lines") << lines.join(u'\n');
    QTest::newRow("one line of 200000 characters") << QString(200000, u'x');
    // clang-format on
}

// Release notes of any size: shown in a bounded area that wraps and scrolls, the box within the
// screen and its buttons in sight.
void UiServicesTest::realDialogKeepsLongNotesInSight()
{
    QFETCH(QString, notes);
    m_fixture->allowRealMessageBoxes(true);
    const QString explanation = QStringLiteral("v.1.6.0\n") + notes;
    SeenDialog seen;
    QRect screen;
    QRect frame;
    bool buttonsInside = false;
    bool wraps = false;
    bool scrolls = false;
    QString shownNotes;
    // The geometry only means something while the box is on screen, so it is copied into locals
    // here and checked after the call.
    driveNextMessageBox(&seen, [&](QMessageBox* box) {
        screen = box->screen()->availableGeometry();
        frame = box->frameGeometry();
        // Long notes are looked up in a text area with this object name. If it is missing,
        // `shownNotes` stays empty and the comparison after the call fails.
        if (auto* area = box->findChild<QPlainTextEdit*>(QStringLiteral("MyDialogBoxExplanation"))) {
            shownNotes = area->toPlainText();
            wraps = area->isVisible() && area->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            // A scroll bar whose maximum is above 0 has text beyond the visible part.
            scrolls = area->verticalScrollBar()->maximum() > 0;
        }
        // Optional pictures for a human to look at, saved only when the variable names a folder.
        // The size of the notes tells the rows apart: the second one gives LongNotes-200000.png.
        if (const QString shots = qEnvironmentVariable("MARVO_SCREENSHOTS"); !shots.isEmpty())
            box->grab().save(shots + QStringLiteral("/LongNotes-%1.png").arg(notes.size()));
        // Starting from the expected count keeps the loop from passing on a box that has lost a
        // button.
        buttonsInside = box->buttons().size() == 3;
        // A button's position is relative to its own parent widget, so its corner is mapped into
        // the box before the two rectangles are compared.
        for (QAbstractButton* button : box->buttons())
            buttonsInside = buttonsInside && button->isVisible() &&
                            box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size()));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(Fncts::MyDialogBox(QStringLiteral("Une nouvelle mise à jour est disponible."),
                                explanation,
                                QStringLiteral("Site Web"),
                                QStringLiteral("Fermer"),
                                QStringLiteral("Historique"),
                                0),
             Fncts::BtnAction);
    QCOMPARE(shownNotes, explanation);
    QVERIFY(wraps);
    QVERIFY(scrolls);
    QVERIFY(buttonsInside);
    QVERIFY2(frame.height() <= screen.height() && frame.width() <= screen.width(),
             qPrintable(QStringLiteral("%1 x %2").arg(frame.width()).arg(frame.height())));
}

void UiServicesTest::flagsProtocol_data()
{
    QTest::addColumn<bool>("drapMenuBefore");
    // clang-format off
    QTest::newRow("menus enabled before") << true;
    QTest::newRow("menus already disabled before") << false;
    // clang-format on
}

void UiServicesTest::flagsProtocol()
{
    QFETCH(bool, drapMenuBefore);
    // A new fixture has its commands not free yet, which is the second row's case; OpeningDone
    // frees them for the first.
    if (drapMenuBefore)
        GuiTestFixture::busy().OpeningDone();
    bool dialogOpenWhileOpen = false;
    bool commandsFreeWhileOpen = true;
    // The callback runs while the scripted dialog counts as open, the only time at which these
    // flags can be seen in that state.
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel, [&] {
        dialogOpenWhileOpen = GuiTestFixture::busy().DialogOpen();
        commandsFreeWhileOpen = GuiTestFixture::busy().CommandsFree();
    });
    QCOMPARE(Fncts::MyDialogBox("Message", {}, "Ok", "Non", {}, 0), Fncts::BtnCancel);
    QVERIFY(dialogOpenWhileOpen);
    QVERIFY(!commandsFreeWhileOpen);
    // The dialog must put back the state it found and not simply free the commands: with the
    // second row they have to remain blocked.
    QCOMPARE(GuiTestFixture::busy().CommandsFree(), drapMenuBefore);
    QVERIFY(!GuiTestFixture::busy().DialogOpen());
}

void UiServicesTest::nestedDialogsRestoreTheOuterState()
{
    GuiTestFixture::busy().OpeningDone();
    bool innerDiagBox = false;
    bool afterInnerDiagBox = false;
    bool afterInnerMenu = true;
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction, [&] {
        // Queued from inside the outer dialog, whose own answer has already been taken, so this
        // one goes to the inner dialog.
        MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate,
                                       [&] { innerDiagBox = GuiTestFixture::busy().DialogOpen(); });
        Fncts::MyDialogBox("Intérieur", {}, "Ok", "Non", "Autre", 0);
        // The inner dialog has closed but the outer one is still up, so a dialog must count as
        // open and the commands stay blocked. A flag simply cleared at each closing would fail
        // here.
        afterInnerDiagBox = GuiTestFixture::busy().DialogOpen();
        afterInnerMenu = GuiTestFixture::busy().CommandsFree();
    });
    QCOMPARE(Fncts::MyDialogBox("Extérieur", {}, "Ok", {}, {}, 0), Fncts::BtnAction);
    QVERIFY(innerDiagBox);
    QVERIFY(afterInnerDiagBox);
    QVERIFY(!afterInnerMenu);
    QVERIFY(GuiTestFixture::busy().CommandsFree());
    QVERIFY(!GuiTestFixture::busy().DialogOpen());
    const QList<ShownDialog>& dialogs = m_fixture->dialogs();
    QCOMPARE(dialogs.size(), 2);
    // Dialogs are recorded in the order in which they open: the outer one comes first although it
    // is the last to be answered.
    QCOMPARE(dialogs[0].message, QStringLiteral("Extérieur"));
    QCOMPARE(dialogs[0].answer, Fncts::BtnAction);
    QCOMPARE(dialogs[1].answer, Fncts::BtnAlternate);
}

void UiServicesTest::busyCursorComesBackAfterTheDialog()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Differs from both cursors expected below, so a callback that never ran cannot pass.
    Qt::CursorShape whileOpen = Qt::BlankCursor;
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction,
                                   [&] { whileOpen = QApplication::overrideCursor()->shape(); });
    Fncts::MyDialogBox("Message", {}, "Ok", {}, {}, 0);
    const Qt::CursorShape after = QApplication::overrideCursor()->shape();
    // Removes the wait cursor set by this test, and does so before the checks, because a failed
    // QCOMPARE returns at once and would leave the cursor to later tests. That nothing remains at
    // the end shows the dialog also removed the arrow it had put on top.
    QApplication::restoreOverrideCursor();
    QCOMPARE(whileOpen, Qt::ArrowCursor);
    QCOMPARE(after, Qt::WaitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void UiServicesTest::scriptedModeRecordsAndAnswers()
{
    // Answers are used in the order they were queued: the first call gets the alternate, the
    // second the action.
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAlternate);
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnAction);
    QCOMPARE(
        Fncts::MyDialogBox("Un\rdeux", "Détail", "Enregistrer", "Ne pas enregistrer", "Ne pas quitter", 0),
        Fncts::BtnAlternate);
    // The parent is never shown by the test; the check on its visibility further down relies on
    // the dialog call having shown it.
    QWidget parent;
    QCOMPARE(Fncts::MyDialogBox("Erreur", {}, "Ok", {}, {}, 3, &parent), Fncts::BtnAction);

    const QList<ShownDialog>& dialogs = m_fixture->dialogs();
    QCOMPARE(dialogs.size(), 2);
    // The record keeps the text as the caller passed it, carriage return included; only the real
    // box converts it.
    QCOMPARE(dialogs[0].message, QStringLiteral("Un\rdeux"));
    QCOMPARE(dialogs[0].explanation, QStringLiteral("Détail"));
    QCOMPARE(dialogs[0].buttons(), QStringList({"Enregistrer", "Ne pas enregistrer", "Ne pas quitter"}));
    QCOMPARE(dialogs[0].icon, Fncts::IconNote);
    QVERIFY(!dialogs[0].hadParent);
    QCOMPARE(dialogs[1].buttons(), QStringList({"Ok"}));
    QCOMPARE(dialogs[1].icon, Fncts::IconStop);
    QVERIFY(dialogs[1].hadParent);
    QVERIFY(parent.isVisible());
    QCOMPARE(MyDialogBoxSeam::pendingAnswers(), 0);
}

void UiServicesTest::scriptedModeReportsMissingOrImpossibleAnswers()
{
    QStringList failures;
    // Failures are collected in a list for the time of this test, which provokes them on purpose,
    // instead of failing it.
    const auto previous =
        GuiTestFixture::setFailureReporter([&](const QString& reason) { failures.append(reason); });
    GuiTestFixture::busy().OpeningDone();
    // The queue is empty, so the dialog reports a failure and returns BtnNone without waiting for
    // anyone.
    QCOMPARE(Fncts::MyDialogBox("Sans réponse", {}, "Ok", {}, {}, 0), Fncts::BtnNone);
    // A cancel answer is impossible for a dialog that has only "Ok": it is refused and reported,
    // not returned.
    MyDialogBoxSeam::enqueueAnswer(Fncts::BtnCancel);
    QCOMPARE(Fncts::MyDialogBox("Un seul bouton", {}, "Ok", {}, {}, 0), Fncts::BtnNone);
    // Put back before the checks, since a failed check leaves the function and the reporter would
    // go on writing to a list that no longer exists.
    GuiTestFixture::setFailureReporter(previous);

    QCOMPARE(failures.size(), 2);
    QVERIFY(failures[0].contains("Sans réponse"));
    QVERIFY(failures[1].contains("Un seul bouton"));
    // The flags are restored on the failing paths too.
    QVERIFY(GuiTestFixture::busy().CommandsFree());
    QVERIFY(!GuiTestFixture::busy().DialogOpen());
}

void UiServicesTest::playRateLimit()
{
    // The test moves this clock by hand, so all calls up to the next change fall on the same
    // instant.
    qint64 ticks = 1000;
    Seams::SoundClock.Set([&ticks] { return ticks; });
    for (int i = 0; i < 49; ++i)
        Fncts::PlayT(Fncts::Bip, false);
    Fncts::PlayT(Fncts::Sound::None, false); // counts, plays nothing
    Fncts::PlayT(Fncts::Zoum, true);         // the 51st of the instant
    // 50 calls are accepted in one instant: 49 beeps are recorded, None uses up the fiftieth place
    // without a sound, and Zoum is refused.
    QCOMPARE(m_fixture->sounds().size(), 49);

    ticks += 60; // a second later, five more
    for (int i = 0; i < 8; ++i)
        Fncts::PlayT(Fncts::Zoum, true);
    // Of the eight calls five get through, so the total goes from 49 to 54.
    QCOMPARE(m_fixture->sounds().size(), 54);
    QCOMPARE(m_fixture->sounds().front().name, QStringLiteral("Bip.wav"));
    QVERIFY(!m_fixture->sounds().front().wait);
    QCOMPARE(m_fixture->sounds().back().name, QStringLiteral("Zoum.wav"));
    QVERIFY(m_fixture->sounds().back().wait);
}

void UiServicesTest::playWithoutRecorderNeverHangs()
{
    // Real playback, or the no-audio path of a machine without an output: either way each call
    // returns within the sound's length, and a sound already playing is played over itself.
    Seams::Sound.Set({});
    QElapsedTimer elapsed;
    elapsed.start();
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PlayT(Fncts::Bip, false);
    Fncts::PlayT(Fncts::Zoum, true);
    Fncts::PlayT(Fncts::Zoum, true);
    // Only the two waits on Zoum may take time, each bounded by its length; the bound is loose so
    // that a loaded machine passes, yet far below a wait that never ends.
    const qint64 waitedAtMost = 2 * Fncts::SoundLengthMs(Fncts::Zoum);
    QVERIFY2(elapsed.elapsed() < 10 * waitedAtMost, qPrintable(QString::number(elapsed.elapsed())));
}

void UiServicesTest::soundsAreEmbedded()
{
    QCOMPARE(Fncts::SoundName(Fncts::Zoum), QStringLiteral("Zoum.wav"));
    QCOMPARE(Fncts::SoundName(Fncts::Bip), QStringLiteral("Bip.wav"));
    // A whoosh of about 0.3 s and a beep of 0.1 s: waiting on them stays short.
    QCOMPARE(Fncts::SoundLengthMs(Fncts::Zoum), 300);
    QCOMPARE(Fncts::SoundLengthMs(Fncts::Bip), 100);
    QCOMPARE(Fncts::SoundLengthMs(Fncts::Sound::None), 0);
}

void UiServicesTest::beepCounts()
{
    struct Row {
        qint16 count;
        int beeps;
    };
    // Zero and negative counts give no beep at all: -2 must not be taken as 2 nor wrap to a large
    // number.
    for (const Row& row : {Row{3, 3}, Row{1, 1}, Row{0, 0}, Row{-2, 0}}) {
        // The fixture's count keeps growing through the test, so each row looks at the difference.
        const int before = m_fixture->beeps();
        Fncts::BeepNbT(row.count);
        QCOMPARE(m_fixture->beeps() - before, row.beeps);
    }
}

void UiServicesTest::pauseWaitsWithoutProcessingEvents()
{
    bool ran = false;
    // Due as soon as events are processed, this timer reveals whether Pause lets any through.
    QTimer::singleShot(0, [&ran] { ran = true; });
    const qint64 start = Fncts::Ticks();
    Fncts::Pause(2);
    QVERIFY(Fncts::Ticks() - start >= 2);
    QVERIFY(!ran); // the UI thread's events wait
    // A pause of no length must not process events either.
    Fncts::Pause(0);
    QVERIFY(!ran);
    // QTRY_VERIFY does run the event loop, which shows that the timer was only held back and not
    // lost.
    QTRY_VERIFY(ran);
    QVERIFY(m_fixture->internalErrors().isEmpty());
}

void UiServicesTest::clipboardTakesPlainText()
{
    Fncts::PressPapTxt(QStringLiteral("2 x 2 x 3"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("2 x 2 x 3"));
    // The second text has to replace the first, not be added to it.
    Fncts::PressPapTxt(QStringLiteral("douze euros"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("douze euros"));
}

namespace {
// Counts its paints, so that a step can tell whether the window had been painted before it ran.
class CountedPaints : public QLabel {
  public:
    using QLabel::QLabel;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        // Counted after the base class has drawn, so a count of 1 means that one paint is
        // complete.
        ++paints;
    }
};
} // namespace

// Start-up work put after the first paint: the window's pixels come first, the step once only.
void UiServicesTest::afterFirstPaintWaitsForTheWindowsPixels()
{
    CountedPaints window(QStringLiteral("première fenêtre"));
    int runs = 0;
    // -1 means that the step never ran; 0 would mean that it ran before any paint.
    int paintsBeforeTheStep = -1;
    RunAfterFirstPaint([&] {
        ++runs;
        paintsBeforeTheStep = window.paints;
    });
    window.show();
    // show() alone must not run the step: it has to wait for the event loop, where the painting
    // takes place.
    QCOMPARE(runs, 0);
    QTRY_COMPARE(runs, 1);
    QVERIFY2(paintsBeforeTheStep >= 1, "the step ran before the window was painted");
    // Gives the window new reasons to paint, so that a step still attached to the paints would run
    // again.
    window.repaint();
    window.hide();
    window.show();
    QTRY_VERIFY(window.paints > paintsBeforeTheStep);
    // One more round of events, so that a wrongly repeated step has its chance to run before the
    // count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

// A program whose first window is never painted (started minimised) still gets its step.
void UiServicesTest::afterFirstPaintRunsWithoutAPaintAllTheSame()
{
    bool ran = false;
    // This test shows no window at all, so the step has to be started by something other than a
    // paint.
    RunAfterFirstPaint([&] { ran = true; });
    QTRY_VERIFY(ran);
}

void UiServicesTest::internalErrorBoxShowsTheText()
{
    m_fixture->allowRealMessageBoxes(true);
    SeenDialog seen;
    driveNextMessageBox(&seen, pressKey(Qt::Key_Return));
    // Called directly, the box shows the text exactly as given; going through ShowInternalError,
    // as below, puts the heading in front of it.
    ShowInternalErrorBox("Error ! Please contact the authors.\nPrefsCharger, problem while reading file!");
    QCOMPARE(seen.text, "Error ! Please contact the authors.\nPrefsCharger, problem while reading file!");
    QCOMPARE(seen.buttons.size(), 1);

    // Takes out the fixture's recorder and keeps it, so that the handler installed next is the one
    // that opens the box. It is put back before the last check.
    const InternalErrorHandler recorder = SetInternalErrorHandler({});
    InstallInternalErrorBox();
    SeenDialog viaCore;
    driveNextMessageBox(&viaCore, pressKey(Qt::Key_Return));
    ShowInternalError("Essai");
    SetInternalErrorHandler(recorder);
    QCOMPARE(viaCore.text, "Error ! Please contact the authors.\nEssai");
}

void UiServicesTest::internalErrorFromAnotherThreadIsShownLater()
{
    m_fixture->expectInternalError("depuis un calcul");
    std::unique_ptr<QThread> worker(QThread::create([] { ShowInternalError("depuis un calcul"); }));
    worker->start();
    // The wait is bounded, and it must succeed before the thread object is destroyed: Qt does not
    // allow a running QThread to be deleted.
    QVERIFY(worker->wait(10000));
    // The worker has already ended; its message arrives through the event loop of the test's
    // thread, which QTRY_COMPARE keeps turning.
    QTRY_COMPARE(m_fixture->internalErrors().size(), 1);

    m_fixture->allowRealMessageBoxes(true);
    SeenDialog seen;
    bool closed = false;
    // Here no dialog call blocks the test, so the driver's timer fires during the QTRY_VERIFY
    // below, and `closed` tells when it is done.
    driveNextMessageBox(&seen, [&closed](QMessageBox* box) {
        QTest::keyClick(box, Qt::Key_Return);
        closed = true;
    });
    worker.reset(QThread::create([] { ShowInternalErrorBox("Boîte depuis un calcul"); }));
    worker->start();
    QVERIFY(worker->wait(10000)); // the thread does not wait for the box
    QTRY_VERIFY(closed);
    QCOMPARE(seen.text, QStringLiteral("Boîte depuis un calcul"));
}

void UiServicesTest::internalErrorBoxSeamTakesTheMessage()
{
    // No real box is allowed here: one opening would fail the test through the watchdog.
    QStringList taken;
    // The seam receives the message in place of the box, while the handler and its way across
    // threads remain the real ones.
    const auto previous =
        Seams::InternalErrorBox.Set([&taken](const QString& message) { taken.append(message); });
    const InternalErrorHandler recorder = SetInternalErrorHandler({});
    InstallInternalErrorBox();
    ShowInternalError("Essai");
    // No wait here: an error raised on the test's own thread is delivered before the call returns.
    // The one from the worker needs the event loop.
    QCOMPARE(taken, QStringList{QStringLiteral("Error ! Please contact the authors.\nEssai")});
    std::unique_ptr<QThread> worker(QThread::create([] { ShowInternalError("depuis un calcul"); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QTRY_COMPARE(taken.size(), 2);
    QCOMPARE(taken.back(), QStringLiteral("Error ! Please contact the authors.\ndepuis un calcul"));
    // Both the handler and the seam are put back; the seam's function refers to the local list and
    // must not outlive it.
    SetInternalErrorHandler(recorder);
    Seams::InternalErrorBox.Set(previous);
}

void UiServicesTest::watchdogClosesStrayDialogs()
{
    QStringList failures;
    // The watchdog's report is this test's expected result, so it goes to a list instead of
    // counting as a failure.
    const auto previous =
        GuiTestFixture::setFailureReporter([&](const QString& reason) { failures.append(reason); });
    // Built directly with Qt, bypassing Fncts::MyDialogBox, so neither the script nor a driver is
    // there to answer it.
    QMessageBox stray(QMessageBox::Warning, "Titre", "Boîte sans seam", QMessageBox::Ok);
    stray.exec(); // closed by the watchdog, or this test times out
    GuiTestFixture::setFailureReporter(previous);
    QCOMPARE(failures.size(), 1);
    // The report quotes the text of the box, which is how a stray dialog can be traced to its
    // origin.
    QVERIFY(failures[0].contains("Boîte sans seam"));
}

QTEST_MAIN(UiServicesTest)
#include "UiServicesTest.moc"
