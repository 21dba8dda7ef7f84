// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/CommandSwitch.h"

#include "ui_services/ui/ProgramFlags.h"

CommandSwitch& CommandSwitch::Instance()
{
    static CommandSwitch announcer;
    return announcer;
}

void CommandSwitch::EnableMenuBoutons()
{
    emit Instance().CommandsEnabled(Flags::DrapMenu);
}

void CommandSwitch::ShowEnabledBehindModal()
{
    emit Instance().CommandsEnabled(true);
}
