// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/CommandSwitch.h"

#include "ui_services/ui/ProgramFlags.h"

// Both methods send one signal: listeners receive a bare bool and cannot tell the flag's value
// from the forced true.
CommandSwitch::CommandSwitch(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("CommandSwitch"));
}

void CommandSwitch::EnableMenuBoutons()
{
    emit CommandsEnabled(Flags::DrapMenu);
}

void CommandSwitch::ShowEnabledBehindModal()
{
    emit CommandsEnabled(true);
}
