// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/MovableModal.h"

#include "ui_services/ui/DialogGuard.h"
#include "ui_services/ui/UiHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

// Keeps a modal window open until its own buttons end it, holding the program's commands
// meanwhile. BeginMovableModal sets the flag and takes the hold; closeEvent then asks
// Event_CancelClosing, which refuses while the flag is set and otherwise releases the hold.
// FermeFentr clears the flag first, so its close passes that same check. For a quit,
// StopAllForQuit gathers the visible windows and calls StopForQuit on them in turn.
MovableModal::MovableModal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

void MovableModal::BeginMovableModal()
{
    m_onlyOwnButtonsClose = true;
    m_commandsHeld = DialogGuard::HoldForWindow();
    if (Seams::MovableModalOpened.IsSet()) {
        QPointer<MovableModal> opened(this);
        // Queued, so that the seam runs from the event loop after this method has returned; the
        // QPointer covers a window deleted before then.
        QMetaObject::invokeMethod(
            this,
            [opened] {
                if (opened && opened->isVisible() && Seams::MovableModalOpened.IsSet())
                    Seams::MovableModalOpened(*opened);
            },
            Qt::QueuedConnection);
    }
}

void MovableModal::FermeFentr()
{
    m_onlyOwnButtonsClose = false;
    close();
}

bool MovableModal::Event_CancelClosing()
{
    if (m_onlyOwnButtonsClose) {
        Fncts::BeepNbT(1);
        return true;
    }
    // A second close of a window already closed gives nothing back twice.
    m_commandsHeld.Release();
    return false;
}

void MovableModal::closeEvent(QCloseEvent* event)
{
    // QDialog's own closeEvent would turn the close into reject(); the window decides here.
    if (Event_CancelClosing())
        event->ignore();
    else
        event->accept();
}

void MovableModal::StopForQuit()
{
    // A subclass's reject() may already close the window; with the empty default it is still
    // visible and FermeFentr does it.
    reject();
    if (isVisible())
        FermeFentr();
}

void MovableModal::StopAllForQuit()
{
    // The top modal window first: its end lets the one under it return.
    QList<QPointer<MovableModal>> windows;
    for (QWidget* widget = QApplication::activeModalWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<MovableModal*>(widget))
            windows.append(window);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<MovableModal*>(widget);
        if (window != nullptr && window->isVisible() && !windows.contains(window))
            windows.append(window);
    }
    // Ending one window may close or delete another in the list, hence the fresh test of pointer
    // and visibility at its turn.
    for (const QPointer<MovableModal>& window : windows) {
        if (window && window->isVisible())
            window->StopForQuit();
    }
}
