// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/MyDialogBox.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/DialogGuard.h"
#include "ui_services/ui/ScriptedSeam.h"
#include "ui_services/ui/ShownText.h"
#include "ui_services/ui/UiHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QWidget>

#include <utility>

namespace {

// Shows the program's message dialog and turns the way it was closed into a button number. Tell,
// TellCaution, TellDiscrepancy and Ask lead to MyDialogBox, which packs its arguments into a
// ShownDialog, takes a DialogGuard, and then either gets a scripted answer from the seam or has
// realDialogAnswer run a QMessageBox. On both paths an ending for quit overrides the answer with
// BtnNone. The MyDialogBoxSeam methods work on the single state kept here, a local static built at
// its first use.
ScriptedSeam<ShownDialog, qint16>& seam()
{
    static ScriptedSeam<ShownDialog, qint16> state;
    return state;
}

QMessageBox::Icon iconOf(qint16 code)
{
    switch (code) {
    case Fncts::IconNote:
        return QMessageBox::Information;
    case Fncts::IconCaution:
        return QMessageBox::Warning;
    case Fncts::IconQuestion:
        return QMessageBox::Question;
    case Fncts::IconStop:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// Tells whether a scripted answer could come from this dialog. BtnNone stands for a close without
// a button, and the action button is there even with an empty caption, since realDialogAnswer then
// adds the platform's Ok; the other two exist only with a caption.
bool hasButton(const ShownDialog& shown, qint16 answer)
{
    switch (answer) {
    case Fncts::BtnNone:
    case Fncts::BtnAction:
        return true;
    case Fncts::BtnCancel:
        return !shown.cancelCaption.isEmpty();
    case Fncts::BtnAlternate:
        return !shown.alternateCaption.isEmpty();
    default:
        return false;
    }
}

// An explanation this long (release notes from the network may be anything) would make the box
// taller or wider than the screen, its buttons out of reach.
bool LongText(const QString& text)
{
    constexpr qsizetype MaxLines = 12;
    constexpr qsizetype MaxLineChars = 120;
    // Eleven breaks, so twelve lines, still pass; the twelfth break makes the text long. A "\r\n"
    // pair counts as two, so six of them are enough.
    if (text.count(u'\n') + text.count(u'\r') >= MaxLines)
        return true;
    qsizetype lineChars = 0;
    for (const QChar c : text) {
        // The count starts again at each break, so only an unbroken run matters: 120 characters
        // pass, the 121st makes the text long.
        lineChars = (c == u'\n' || c == u'\r') ? 0 : lineChars + 1;
        if (lineChars > MaxLineChars)
            return true;
    }
    return false;
}

// Shows `text` in place of the explanation, in an area of bounded size that wraps and scrolls, so
// that the box keeps its buttons in sight.
void ShowInScrollingArea(QMessageBox& box, const QString& text)
{
    // The box's own explanation places the area; it stays hidden.
    box.setInformativeText(QStringLiteral(" "));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // QMessageBox creates this label, under this object name, only once it has a non-empty
    // informative text, which is why the single space is set before the search.
    auto* place = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (grid == nullptr || place == nullptr)
        return;
    auto* area = new QPlainTextEdit(&box);
    area->setObjectName(QStringLiteral("MyDialogBoxExplanation"));
    area->setAccessibleName(Localisation::Acc_MyDialogBoxExplanation());
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setPlainText(text);
    const QFontMetrics metrics = area->fontMetrics();
    // The size comes from the font alone, about 64 average characters by 14 lines, so the length
    // of the text has no effect on the size of the box.
    area->setFixedSize(metrics.averageCharWidth() * 64, metrics.lineSpacing() * 14);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // The area takes over the label's cell and spans, so the rest of the box's layout stays as
    // QMessageBox made it.
    grid->getItemPosition(grid->indexOf(place), &row, &column, &rowSpan, &columnSpan);
    place->hide();
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

// Builds the box from `shown`, blocks in exec() until it closes, then compares the clicked button
// with the pointers kept from addButton to find the answer.
qint16 realDialogAnswer(const ShownDialog& shown, QWidget* parent, DialogGuard& guard)
{
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(Fncts::ProgramDisplayName());
    box.setIcon(iconOf(shown.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(shown.message.isEmpty() ? QStringLiteral(" ") : Fncts::ShownText(shown.message));
    if (LongText(shown.explanation)) {
        ShowInScrollingArea(box, Fncts::ShownText(shown.explanation));
    } else if (!shown.explanation.isEmpty()) {
        const QString explanation = Fncts::ShownText(shown.explanation);
        box.setInformativeText(explanation);
        // The box shows its explanation as rich text when it looks like markup; an explanation may
        // come from outside the program (release notes from the network): always plain text.
        for (QLabel* label : box.findChildren<QLabel*>()) {
            // The label is recognised by its text, so this has to follow setInformativeText and
            // compare with the same converted string, not with shown.explanation.
            if (label->text() == explanation) {
                label->setTextFormat(Qt::PlainText);
                label->setOpenExternalLinks(false);
            }
        }
    }

    QPushButton* action = shown.actionCaption.isEmpty()
                              ? box.addButton(QMessageBox::Ok)
                              : box.addButton(shown.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!shown.cancelCaption.isEmpty())
        cancel = box.addButton(shown.cancelCaption, QMessageBox::RejectRole);
    if (!shown.alternateCaption.isEmpty())
        alternate = box.addButton(shown.alternateCaption, QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    // With no cancel button and the usual escapeAnswer, no escape button is set here and
    // QMessageBox chooses: a lone button becomes it, so Escape on a Tell notice clicks Ok and
    // gives BtnAction.
    if (shown.escapeAnswer == Fncts::BtnAction)
        box.setEscapeButton(action);
    else if (cancel != nullptr)
        box.setEscapeButton(cancel);

    // exec() returns only after the box has closed, so the guard has to be given the box
    // beforehand.
    guard.Keeps(box);
    box.exec();
    // Comes before the look at the clicked button, so that a box ended by a quit answers BtnNone
    // whatever the box reports.
    if (DialogGuard::EndedForQuit())
        return Fncts::BtnNone;
    // exec()'s return value is not a button number for custom buttons: ask which one was clicked.
    const QAbstractButton* clicked = box.clickedButton();
    // Has to precede the comparisons: `cancel` is null when its caption was empty, and a null
    // `clicked` would match it and come back as BtnCancel.
    if (clicked == nullptr)
        return Fncts::BtnNone;
    if (clicked == action)
        return Fncts::BtnAction;
    if (clicked == cancel)
        return Fncts::BtnCancel;
    if (clicked == alternate)
        return Fncts::BtnAlternate;
    return Fncts::BtnNone;
}

} // namespace

namespace Fncts {

qint16 MyDialogBox(const QString& message,
                   const QString& explanation,
                   const QString& actionCaption,
                   const QString& cancelCaption,
                   const QString& alternateCaption,
                   qint16 icon,
                   QWidget* parent,
                   qint16 escapeAnswer)
{
    ShownDialog shown;
    shown.message = message;
    shown.explanation = explanation;
    shown.actionCaption = actionCaption;
    shown.cancelCaption = cancelCaption;
    shown.alternateCaption = alternateCaption;
    shown.icon = icon;
    shown.hadParent = parent != nullptr;
    shown.escapeAnswer = escapeAnswer;

    // Leaves before the guard is taken: the parent is not raised, and in scripted mode the call is
    // not recorded and uses up no queued answer.
    if (DialogGuard::EndedForQuit())
        return BtnNone;
    DialogGuard guard;
    // Events handled before the box is built may delete the parent; the pointer then reads null
    // and the box opens without one.
    QPointer<QWidget> guardedParent(parent);
    if (guardedParent) {
        guardedParent->show();
        guardedParent->raise();
        guardedParent->activateWindow();
    }
    // Only a report: the call goes on afterwards, and the dialog still appears, with the
    // platform's Ok as its action button.
    if (actionCaption.isEmpty())
        ShowInternalErrorMessage(QStringLiteral("Error !") + Fncts::LineEnd +
                                 QStringLiteral("Please contact the authors.") + Fncts::LineEnd +
                                 QStringLiteral("My DialogBox, BtnAct = ''"));

    if (seam().scripted) {
        // Describes the dialog for a failure report, for example: a dialog "Save?" [Yes | No].
        const QString what = QStringLiteral("a dialog \"%1\" [%2]")
                                 .arg(shown.message, shown.buttons().join(QStringLiteral(" | ")));
        // BtnNone is the result when no usable answer is queued; BtnAction replaces an answerer's
        // choice of a button that hasButton turns down.
        const qint16 scripted = seam().Respond(
            shown, &ShownDialog::answer, what, Fncts::BtnNone, Fncts::BtnAction, [&](qint16 answer) {
                return hasButton(shown, answer);
            });
        // Closed by a quit while it was held open.
        return DialogGuard::EndedForQuit() ? BtnNone : scripted;
    }
    return realDialogAnswer(shown, guardedParent.data(), guard);
}

void EndDialogsForQuit()
{
    DialogGuard::EndForQuit();
}

void ResumeDialogs()
{
    DialogGuard::Resume();
}

} // namespace Fncts

QStringList ShownDialog::buttons() const
{
    QStringList captions;
    // Empty captions are skipped, so a place in the list is not a button number: with action
    // "Save", no cancel and alternate "Later", "Later" is second though its number is 3.
    for (const QString* caption : {&actionCaption, &cancelCaption, &alternateCaption}) {
        if (!caption->isEmpty())
            captions.append(*caption);
    }
    return captions;
}

void MyDialogBoxSeam::setScripted(bool on)
{
    seam().scripted = on;
}

bool MyDialogBoxSeam::isScripted()
{
    return seam().scripted;
}

void MyDialogBoxSeam::enqueueAnswer(qint16 answer)
{
    seam().Enqueue(answer);
}

void MyDialogBoxSeam::enqueueAnswer(qint16 answer, std::function<void()> whileOpen)
{
    seam().Enqueue(answer, std::move(whileOpen));
}

qsizetype MyDialogBoxSeam::pendingAnswers()
{
    return seam().Pending();
}

const QList<ShownDialog>& MyDialogBoxSeam::recordedDialogs()
{
    return seam().Recorded();
}

void MyDialogBoxSeam::clear()
{
    seam().Clear();
}

MyDialogBoxSeam::FailureHandler MyDialogBoxSeam::setFailureHandler(FailureHandler handler)
{
    return seam().SetFailureHandler(std::move(handler));
}

// The Ok button is the action button and there is no other, so the answer tells nothing and is
// dropped.
void Fncts::Tell(const QString& message, qint16 icon, QWidget* parent)
{
    MyDialogBox(message, {}, Localisation::Btn_Ok(), {}, {}, icon, parent);
}

void Fncts::TellCaution(const QString& message, QWidget* parent, qint16 beeps)
{
    BeepNbT(beeps);
    Tell(message, IconCaution, parent);
}

void Fncts::TellDiscrepancy(const QString& message)
{
    BeepNbT(1);
    MyDialogBox(message, Localisation::Txt_MerciContactAuteur(), Localisation::Btn_Ok(), {}, {}, IconCaution);
}

// Passes no parent, so no window is brought to the front before the question. The beep sounds even
// when a quit makes MyDialogBox return BtnNone unseen, so callers must be ready for that answer
// too.
qint16 Fncts::Ask(const QString& message,
                  const QString& actionCaption,
                  const QString& cancelCaption,
                  const QString& alternateCaption,
                  qint16 icon,
                  const QString& explanation,
                  qint16 escapeAnswer)
{
    BeepNbT(1);
    return MyDialogBox(
        message, explanation, actionCaption, cancelCaption, alternateCaption, icon, nullptr, escapeAnswer);
}

MyDialogBoxSeam::Answerer MyDialogBoxSeam::setAnswerer(Answerer answerer)
{
    return seam().SetResponder(std::move(answerer));
}
