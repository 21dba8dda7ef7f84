// SPDX-License-Identifier: GPL-3.0-or-later
// The number field, the dispatch timer and the stop key.
#include "main_window/ui/WinMain.h"

#include "main_window/core/FormatNbre.h"
#include "main_window/core/NumberText.h"
#include "main_window/ui/ProgramFlags.h"
#include "ui_services/ui/Sounds.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace {
// Focus changes that come from the window losing or regaining activation (another window or a
// dialog in front, a context menu) leave the field in its editing state, as the user expects:
// only a move of the focus inside the window ends or starts an edit.
bool IsEditBoundary(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}
} // namespace

void PutCaretAtEnd(QLineEdit* field)
{
    field->end(false);
    // A click that gave the focus places the caret where it fell once this event is over: put
    // it back at the end afterwards, unless the user has started selecting.
    QTimer::singleShot(0, field, [field] {
        if (field->hasFocus() && !field->hasSelectedText())
            field->end(false);
    });
}

QString WinMain::FormatNbre(QStringView text, bool grouped) const
{
    return ::FormatNbre(text, grouped, QLocale());
}

void WinMain::EditFieldNbre_FocusReceived()
{
    if (!Flags::AinitProg || FocusNbre)
        return;
    FocusNbre = true;
    Flags::AinitProg = false;
    const QString plain = NumberText::RemoveSpaces(EditFieldNbre->text());
    if (NumberText::IsNumber(plain, QLocale()))
        EditFieldNbre->setText(plain);
    PutCaretAtEnd(EditFieldNbre);
    Flags::AinitProg = true;
}

void WinMain::EditFieldNbre_FocusLost()
{
    if (!Flags::AinitProg || !FocusNbre)
        return;
    FocusNbre = false;
    EditFieldNbre->setText(FormatNbre(EditFieldNbre->text(), CheckBoxFormatAuto->isChecked()));
}

void WinMain::EditFieldNbre_TextChanged()
{
    const QString text = EditFieldNbre->text();
    if (Flags::AinitProg && FocusNbre && text != lastTextNbre_) {
        DrapTimerNbre = true;
        StartDispatch();
    }
    lastTextNbre_ = text;
}

void WinMain::TimerTempo_Action()
{
    if (TimerQuit->isActive())
        return;
    if (!CalculEnCours) {
        ChangeNbre();
    } else {
        TimerTempo->start();
    }
}

// Changes that fall while a dispatch is pending share it: restarting the timer at each one
// would hold the dispatch back for as long as the keys come faster than the delay.
void WinMain::StartDispatch()
{
    if (!TimerTempo->isActive())
        TimerTempo->start();
}

void WinMain::ChangeNbre()
{
    ConvNbreBaseD();
    FollowNumberField();
}

void WinMain::FollowNumberField()
{
    const QString text = NumberText::RemoveSpaces(EditFieldNbre->text());
    if (text.isEmpty() || NumberText::IsNumber(text, QLocale())) {
        DecompPremDeb(false);
        ConvNbreLettresD();
    }
}

// A focus change while the handlers are muted (a control disabled under the focus by a muted
// handler) is not seen by the fields' focus handlers: once they are live again, the fields'
// editing state is brought to where the focus now is.
void WinMain::MatchEditStateToFocus()
{
    if (!Flags::AinitProg)
        return;
    QWidget* const focus = focusWidget();
    if (FocusNbre && focus != EditFieldNbre)
        EditFieldNbre_FocusLost();
    if (FocusBase && focus != EditFieldBaseOrg)
        EditFieldBaseOrg_FocusLost();
    if (!FocusNbre && focus == EditFieldNbre)
        EditFieldNbre_FocusReceived();
    if (!FocusBase && focus == EditFieldBaseOrg)
        EditFieldBaseOrg_FocusReceived();
}

bool WinMain::EditFieldNbre_KeyDown(int key)
{
    if (key == Qt::Key_Escape && !Flags::ArretUrg && CalculEnCours) {
        Flags::ArretUrg = true;
        Fncts::PlayT(Fncts::Zoum, true);
    }
    return false;
}

bool WinMain::Event_KeyDown(int key)
{
    EditFieldNbre_KeyDown(key);
    return key != Qt::Key_Tab && key != Qt::Key_Backtab;
}

void WinMain::keyPressEvent(QKeyEvent* event)
{
    if (Event_KeyDown(event->key())) {
        event->accept();
    } else {
        QMainWindow::keyPressEvent(event);
    }
}

bool WinMain::eventFilter(QObject* watched, QEvent* event)
{
    const bool numberField = watched == EditFieldNbre;
    if (!numberField && watched != EditFieldBaseOrg)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        if (!IsEditBoundary(static_cast<QFocusEvent*>(event)))
            break;
        // The field's own focus-in selects its whole text when the focus comes by Tab, Shift+Tab
        // or from a control being disabled; it runs first, so that the caret goes to the end.
        static_cast<QObject*>(watched)->event(event);
        if (!Flags::AinitProg)
            QTimer::singleShot(0, this, &WinMain::MatchEditStateToFocus);
        numberField ? EditFieldNbre_FocusReceived() : EditFieldBaseOrg_FocusReceived();
        return true;
    }
    case QEvent::FocusOut:
        if (IsEditBoundary(static_cast<QFocusEvent*>(event))) {
            if (!Flags::AinitProg)
                QTimer::singleShot(0, this, &WinMain::MatchEditStateToFocus);
            numberField ? EditFieldNbre_FocusLost() : EditFieldBaseOrg_FocusLost();
        }
        break;
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (EditFieldNbre_KeyDown(keyEvent->key()))
            return true;
        // The keypad's decimal key types "." even where the decimal separator is ",", and most
        // French keyboards type "." on the main block out of habit: both mean the separator.
        const auto commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (numberField && (keyEvent->key() == Qt::Key_Period || keyEvent->text() == u'.') &&
            (keyEvent->modifiers() & commandKeys) == 0) {
            EditFieldNbre->insert(QLocale().decimalPoint());
            return true;
        }
        // The field does not take Escape; the window's handler must not see it a second time.
        if (keyEvent->key() == Qt::Key_Escape)
            return true;
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
