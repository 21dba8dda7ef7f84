// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/MyDialogBox.h"

#include "messages/core/Fncts.h"
#include "messages/core/InternalError.h"
#include "messages/core/Localisation.h"
#include "ui_services/ui/ProgramFlags.h"
#include "ui_services/ui/UiHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QWidget>

#include <utility>

namespace {

struct ScriptedAnswer {
    qint16 answer = Fncts::BtnNone;
    std::function<void()> whileOpen;
};

struct SeamState {
    bool scripted = false;
    QQueue<ScriptedAnswer> answers;
    QList<ShownDialog> recorded;
    MyDialogBoxSeam::FailureHandler onFailure;
    MyDialogBoxSeam::Answerer answerer;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// Flags and cursor of an open dialog, put back on every way out.
class OpenDialogState {
  public:
    OpenDialogState() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~OpenDialogState() { QApplication::restoreOverrideCursor(); }
    OpenDialogState(const OpenDialogState&) = delete;
    OpenDialogState& operator=(const OpenDialogState&) = delete;

  private:
    // A dialog opened from within another one leaves the outer one still showing.
    ModalScope m_scope{ModalScope::Dialog};
};

// Catalogue messages separate their lines with "\r".
QString displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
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

void reportFailure(const QString& reason)
{
    if (seam().onFailure)
        seam().onFailure(reason);
    else
        qWarning("MyDialogBox: %s", qUtf8Printable(reason));
}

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

qint16 scriptedAnswer(ShownDialog& shown)
{
    if (seam().answers.isEmpty() && seam().answerer) {
        const qint16 answer = seam().answerer(shown);
        return hasButton(shown, answer) ? answer : Fncts::BtnAction;
    }
    if (seam().answers.isEmpty()) {
        reportFailure(QStringLiteral("a dialog was shown with no scripted answer left: \"%1\" [%2]")
                          .arg(shown.message, shown.buttons().join(QStringLiteral(" | "))));
        return Fncts::BtnNone;
    }
    ScriptedAnswer next = seam().answers.dequeue();
    if (next.whileOpen)
        next.whileOpen();
    if (!hasButton(shown, next.answer)) {
        reportFailure(QStringLiteral("scripted answer %1 names no button of \"%2\" [%3]")
                          .arg(next.answer)
                          .arg(shown.message, shown.buttons().join(QStringLiteral(" | "))));
        return Fncts::BtnNone;
    }
    return next.answer;
}

qint16 realDialogAnswer(const ShownDialog& shown, QWidget* parent)
{
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(QString());
    box.setIcon(iconOf(shown.icon));
    box.setTextFormat(Qt::PlainText);
    box.setText(shown.message.isEmpty() ? QStringLiteral(" ") : displayText(shown.message));
    if (!shown.explanation.isEmpty()) {
        const QString explanation = displayText(shown.explanation);
        box.setInformativeText(explanation);
        // The box shows its explanation as rich text when it looks like markup; an explanation may
        // come from outside the program (release notes from the network): always plain text.
        for (QLabel* label : box.findChildren<QLabel*>()) {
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
    if (cancel != nullptr)
        box.setEscapeButton(cancel);

    box.exec();
    // exec()'s return value is not a button number for custom buttons: ask which one was clicked.
    const QAbstractButton* clicked = box.clickedButton();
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
                   QWidget* parent)
{
    ShownDialog shown;
    shown.message = message;
    shown.explanation = explanation;
    shown.actionCaption = actionCaption;
    shown.cancelCaption = cancelCaption;
    shown.alternateCaption = alternateCaption;
    shown.icon = icon;
    shown.hadParent = parent != nullptr;

    const OpenDialogState openState;
    QPointer<QWidget> guardedParent(parent);
    if (guardedParent) {
        guardedParent->show();
        guardedParent->raise();
        guardedParent->activateWindow();
    }
    if (actionCaption.isEmpty())
        ShowInternalErrorMessage(QStringLiteral("Error !") + Fncts::LineEnd +
                                 QStringLiteral("Please contact the authors.") + Fncts::LineEnd +
                                 QStringLiteral("My DialogBox, BtnAct = ''"));

    if (seam().scripted) {
        // Recorded in the order the dialogs open, also when one opens while another is held.
        const qsizetype index = seam().recorded.size();
        seam().recorded.append(shown);
        const qint16 answer = scriptedAnswer(shown);
        if (index < seam().recorded.size())
            seam().recorded[index].answer = answer;
        return answer;
    }
    return realDialogAnswer(shown, guardedParent.data());
}

} // namespace Fncts

QStringList ShownDialog::buttons() const
{
    QStringList captions;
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
    seam().answers.enqueue({answer, {}});
}

void MyDialogBoxSeam::enqueueAnswer(qint16 answer, std::function<void()> whileOpen)
{
    seam().answers.enqueue({answer, std::move(whileOpen)});
}

qsizetype MyDialogBoxSeam::pendingAnswers()
{
    return seam().answers.size();
}

const QList<ShownDialog>& MyDialogBoxSeam::recordedDialogs()
{
    return seam().recorded;
}

void MyDialogBoxSeam::clear()
{
    seam().answers.clear();
    seam().recorded.clear();
}

MyDialogBoxSeam::FailureHandler MyDialogBoxSeam::setFailureHandler(FailureHandler handler)
{
    return std::exchange(seam().onFailure, std::move(handler));
}

void Fncts::TellCaution(const QString& message, QWidget* parent)
{
    BeepNbT(1);
    MyDialogBox(message, {}, Localisation::Btn_Ok(), {}, {}, IconCaution, parent);
}

MyDialogBoxSeam::Answerer MyDialogBoxSeam::setAnswerer(Answerer answerer)
{
    return std::exchange(seam().answerer, std::move(answerer));
}
