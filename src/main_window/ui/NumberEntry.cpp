// SPDX-License-Identifier: GPL-3.0-or-later
// The number field, the dispatch timer and the stop key.
#include "main_window/ui/WinMain.h"

#include "number/core/FormatNbre.h"
#include "number/core/NumberText.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/FieldFocus.h"
#include "ui_services/ui/Sounds.h"
#include "ui_services/ui/StepTimer.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

QString WinMain::FormatNbre(QStringView text, bool grouped) const
{
    return ::FormatNbre(text, grouped, QLocale());
}

void WinMain::EditFieldNbre_FocusReceived()
{
    if (!m_busy.HandlersLive() || m_numberFieldEditing)
        return;
    m_numberFieldEditing = true;
    const Busy::Mute muted = m_busy.MuteHandlers();
    const QString plain = NumberText::RemoveSpaces(EditFieldNbre->text());
    if (NumberText::IsNumber(plain, QLocale()))
        EditFieldNbre->setText(plain);
    PutCaretAtEnd(EditFieldNbre);
}

void WinMain::EditFieldNbre_FocusLost()
{
    if (!m_busy.HandlersLive() || !m_numberFieldEditing)
        return;
    m_numberFieldEditing = false;
    EditFieldNbre->setText(FormatNbre(EditFieldNbre->text(), CheckBoxFormatAuto->isChecked()));
}

void WinMain::EditFieldNbre_TextChanged()
{
    const QString text = EditFieldNbre->text();
    if (m_busy.HandlersLive() && m_numberFieldEditing && text != m_lastNumberText) {
        m_dispatchFromNumberField = true;
        StartDispatch();
    }
    m_lastNumberText = text;
}

// The base panel's origin field was typed in: the same timer, converting from that field.
void WinMain::EditFieldBaseOrg_TextChanged()
{
    m_dispatchFromNumberField = false;
    StartDispatch();
}

void WinMain::TimerTempo_Action()
{
    if (TimerQuit->isActive() || m_quitWhenIdle)
        return;
    if (!m_jobs->CalculEnCours()) {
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
    const StepTimer step("ChangeNbre");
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

// A new base or alphabet converts again from the current source. From the origin field, that
// rewrites the number field: the decomposition and the words then follow it, as after typing.
void WinMain::ConvertAgainFromSource()
{
    const QString before = EditFieldNbre->text();
    ConvNbreBaseD();
    if (!m_dispatchFromNumberField && EditFieldNbre->text() != before)
        FollowNumberField();
}

// A focus change while the handlers are muted (a control disabled under the focus by a muted
// handler) is not seen by the number field's focus handlers: once they are live again, the fields'
// editing state is brought to where the focus now is.
void WinMain::MatchEditStateToFocus()
{
    if (!m_busy.HandlersLive())
        return;
    const bool focused = EditFieldNbre->hasFocus();
    if (m_numberFieldEditing && !focused)
        EditFieldNbre_FocusLost();
    else if (!m_numberFieldEditing && focused)
        EditFieldNbre_FocusReceived();
}

bool WinMain::EditFieldNbre_KeyDown(int key)
{
    if (key == Qt::Key_Escape && m_jobs->RequestStop())
        Fncts::PlayT(Fncts::Zoum, true);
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
    if (watched != EditFieldNbre)
        return QMainWindow::eventFilter(watched, event);
    const EditFocusHandlers handlers{[this] { EditFieldNbre_FocusReceived(); },
                                     [this] { EditFieldNbre_FocusLost(); },
                                     [this] { MatchEditStateToFocus(); }};
    if (FilterEditFocus(watched, event, this, m_busy.HandlersLive(), handlers))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (EditFieldNbre_KeyDown(keyEvent->key()))
            return true;
        // The keypad's decimal key types "." even where the decimal separator is ",", and most
        // French keyboards type "." on the main block out of habit: both mean the separator.
        const auto commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if ((keyEvent->key() == Qt::Key_Period || keyEvent->text() == u'.') &&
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
