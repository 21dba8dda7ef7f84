// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The one message dialog of the program: every question and notice to the user goes through
// Fncts::MyDialogBox with catalogue texts (Localisation::...()).
//
// While the dialog is up (also in scripted mode, see MyDialogBoxSeam):
//   - the commands are held (a dialog hold of the program's Busy, see DialogGuard), and a
//     background job's result waits until the last dialog has closed;
//   - an arrow override cursor is pushed (a busy cursor of a running job does not show over the
//     dialog) and popped afterwards, so the job's cursor comes back.
// Line breaks of catalogue messages ("\r") are shown as line breaks.
namespace Fncts {

// Icon codes of MyDialogBox; any other code shows no icon.
inline constexpr qint16 IconNote = 0;     // information
inline constexpr qint16 IconCaution = 1;  // warning
inline constexpr qint16 IconQuestion = 2; // question
inline constexpr qint16 IconStop = 3;     // error

// Button numbers returned by MyDialogBox.
inline constexpr qint16 BtnNone = 0;      // closed by none of the buttons
inline constexpr qint16 BtnAction = 1;    // the default button, activated by Return
inline constexpr qint16 BtnCancel = 2;    // activated by Escape, unless the caller says otherwise
inline constexpr qint16 BtnAlternate = 3; // the third button

// Shows an application-modal dialog and returns the number of the button pressed.
// `message` is the main text (an empty one shows as a single space); `explanation` goes under it
// when not empty; both are shown as plain text, never as markup. `actionCaption` must not be empty
// (an empty one reports an internal error and keeps the platform's default caption); an empty
// `cancelCaption` or `alternateCaption` leaves that button out. `parent`, when given, is brought to
// the front first. `escapeAnswer` is the button that Escape activates: the cancel button, or the
// action button for a question whose safe answer is the default one (Escape then never takes one of
// the other answers).
// Example:
//   Fncts::MyDialogBox(Localisation::Txt_CalculEnCours(), {}, Localisation::Btn_StopEtQuit(),
//                      Localisation::Btn_NePasQuit(), {}, Fncts::IconCaution)
qint16 MyDialogBox(const QString& message,
                   const QString& explanation,
                   const QString& actionCaption,
                   const QString& cancelCaption,
                   const QString& alternateCaption,
                   qint16 icon,
                   QWidget* parent = nullptr,
                   qint16 escapeAnswer = BtnCancel);

// The common calls, so that each reads as what it does.

// `message` with an "Ok" button and `icon`, no beep: information the user did not ask for.
void Tell(const QString& message, qint16 icon, QWidget* parent = nullptr);
// `beeps` beeps, then `message` with an "Ok" button and the caution icon: how the program tells the
// user that something outside it (a file, a folder, a disk) or a request did not do what was asked.
void TellCaution(const QString& message, QWidget* parent = nullptr, qint16 beeps = 1);
// One beep, then a result that failed its own check, with "Merci de contacter les auteurs" under
// it: the program's fault, which the authors want to hear of.
void TellDiscrepancy(const QString& message);
// One beep, then a question with two or three answers; returns the button pressed.
qint16 Ask(const QString& message,
           const QString& actionCaption,
           const QString& cancelCaption,
           const QString& alternateCaption,
           qint16 icon,
           const QString& explanation = {},
           qint16 escapeAnswer = BtnCancel);

// A quit asked while messages, questions or file dialogs are up: those up close as if by none of
// their buttons (BtnNone, no file), and the next ones return so unseen, until ResumeDialogs. So no
// dialog holds off a quit that the system or the user asked (see DialogGuard).
void EndDialogsForQuit();
void ResumeDialogs();

} // namespace Fncts

// What a call of MyDialogBox asked to show, as the caller passed it (catalogue "\r" kept).
struct ShownDialog {
    QString message;
    QString explanation;
    QString actionCaption;
    QString cancelCaption;
    QString alternateCaption;
    qint16 icon = 0;
    bool hadParent = false;
    qint16 escapeAnswer = Fncts::BtnCancel; // the button that Escape activates
    qint16 answer = 0;                      // the number returned to the caller

    // The captions of the buttons shown, in the order action, cancel, alternate.
    QStringList buttons() const;
};

// Test seam of MyDialogBox. In scripted mode no dialog is shown: each call records a ShownDialog
// and returns the next scripted answer; the flags and cursor protocol runs all the same. A call
// with no scripted answer left, or an answer naming a button the dialog does not have, is reported
// to the failure handler (the GUI test support turns it into a test failure) and returns BtnNone
// at once instead of blocking. Outside scripted mode (the program) nothing is recorded.
// UI thread only. tests/support/gui/GuiTestFixture.h switches this on for every GUI test.
class MyDialogBoxSeam {
  public:
    using FailureHandler = std::function<void(const QString& reason)>;

    static void setScripted(bool on);
    static bool isScripted();

    // Queues the answer of the next dialog.
    static void enqueueAnswer(qint16 answer);
    // Queues the answer of the next dialog, delivered after `whileOpen` has run while the dialog
    // counts as open (its dialog hold taken: the commands held, a job's result kept back). `whileOpen` may
    // run an event loop or wait with QTRY_* to hold the dialog open, e.g. to see that a job ending meanwhile
    // is taken over only after the dialog closes.
    static void enqueueAnswer(qint16 answer, std::function<void()> whileOpen);
    static qsizetype pendingAnswers();

    // Every dialog of scripted mode since the last clear(), oldest first.
    static const QList<ShownDialog>& recordedDialogs();
    // Forgets the recorded dialogs and the pending answers.
    static void clear();

    // Installs the handler told about a dialog without a usable scripted answer; returns the old
    // one.
    static FailureHandler setFailureHandler(FailureHandler handler);

    // Answers a dialog when no answer is queued (a driver that answers at random); an answer
    // naming a button the dialog does not have counts as the action button. Returns the previous
    // answerer.
    using Answerer = std::function<qint16(const ShownDialog&)>;
    static Answerer setAnswerer(Answerer answerer);
};
