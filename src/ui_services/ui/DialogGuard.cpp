// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/DialogGuard.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <utility>

namespace {
// Ties a guard's lifetime to a hold on one shared Busy and to a stack of open dialogs. The
// constructor takes the hold once, so SetOwner must come first. EndForQuit closes the stacked
// dialogs and raises a flag that callers test.
QPointer<Busy>& owner()
{
    static QPointer<Busy> busy;
    return busy;
}

// The real dialogs up, innermost last.
QList<QPointer<QDialog>>& keptDialogs()
{
    static QList<QPointer<QDialog>> dialogs;
    return dialogs;
}

bool endedForQuit = false;
} // namespace

DialogGuard::DialogGuard()
{
    if (Busy* busy = owner())
        m_hold = busy->HoldCommands(Busy::HoldKind::Dialog);
}

DialogGuard::~DialogGuard()
{
    // Popping the last entry relies on guards nesting, the inner one destroyed before the outer.
    if (m_keeps)
        keptDialogs().removeLast();
}

void DialogGuard::Keeps(QDialog& dialog)
{
    // A second call replaces this guard's entry, leaving the destructor exactly one to pop.
    if (std::exchange(m_keeps, true))
        keptDialogs().removeLast();
    keptDialogs().append(&dialog);
}

void DialogGuard::EndForQuit()
{
    // Set before the closing, so a caller whose exec() returns already sees the quit.
    endedForQuit = true;
    // Innermost first: each one's end lets the one under it return.
    const QList<QPointer<QDialog>> dialogs = keptDialogs();
    for (auto it = dialogs.crbegin(); it != dialogs.crend(); ++it) {
        // Null once a dialog is destroyed before its guard has popped the entry.
        if (*it)
            (*it)->done(QDialog::Rejected);
    }
}

void DialogGuard::Resume()
{
    endedForQuit = false;
}

bool DialogGuard::EndedForQuit()
{
    return endedForQuit;
}

bool DialogGuard::CommandsHeld() const
{
    const Busy* busy = owner();
    return busy != nullptr && !busy->CommandsFree();
}

bool DialogGuard::DialogOpen() const
{
    const Busy* busy = owner();
    return busy != nullptr && busy->DialogOpen();
}

Busy::Hold DialogGuard::HoldForWindow()
{
    if (Busy* busy = owner())
        return busy->HoldCommands(Busy::HoldKind::Window);
    return {};
}

Busy* DialogGuard::SetOwner(Busy* busy)
{
    Busy* previous = owner();
    owner() = busy;
    return previous;
}

Busy* DialogGuard::Owner()
{
    return owner();
}
