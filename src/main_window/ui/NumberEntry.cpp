// SPDX-License-Identifier: GPL-3.0-or-later
// The number field: its editing, its keys and the stop key. Its changes start the dispatch
// (NumberDispatch.cpp).
#include "main_window/ui/WinMain.h"

#include "number/core/FormatNbre.h"
#include "number/core/NumberText.h"
#include "primes/ui/PrimeJobs.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/GroupedNumberField.h"
#include "ui_services/ui/Sounds.h"

#include <QKeyEvent>
#include <QLocale>

QString WinMain::FormatNbre(QStringView text, bool grouped) const
{
    return ::FormatNbre(text, grouped, QLocale());
}

// Plain while edited, in the display form of FormatNbre otherwise; a text that is no number (an
// error text, the size message) stays as it is.
GroupedNumberField::Forms WinMain::NumberFieldForms()
{
    return {[](const QString& text) -> std::optional<QString> {
                const QString plain = NumberText::RemoveSpaces(text);
                if (!NumberText::IsNumber(plain, QLocale()))
                    return std::nullopt;
                return plain;
            },
            [](const QString& text, bool grouped) { return ::FormatNbre(text, grouped, QLocale()); }};
}

// The field tells a change made while it is edited that differs from the text before it.
void WinMain::EditFieldNbre_TextChanged()
{
    if (m_busy.HandlersLive()) {
        m_dispatchFromNumberField = true;
        StartDispatch();
    }
}

// The base panel's origin field was typed in: the same timer, converting from that field.
void WinMain::EditFieldBaseOrg_TextChanged()
{
    m_dispatchFromNumberField = false;
    StartDispatch();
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
