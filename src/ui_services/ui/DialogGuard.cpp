// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/DialogGuard.h"

#include <QPointer>

#include <utility>

namespace {
QPointer<Busy>& owner()
{
    static QPointer<Busy> busy;
    return busy;
}
} // namespace

DialogGuard::DialogGuard()
{
    if (Busy* busy = owner())
        m_hold = busy->HoldCommands(Busy::HoldKind::Dialog);
}

DialogGuard::~DialogGuard() = default;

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
