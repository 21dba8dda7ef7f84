// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Announces to every window whether its commands may be used: each window connects to
// CommandsEnabled and enables or disables its own listed controls, so that the command code
// knows no window.
class CommandSwitch : public QObject {
    Q_OBJECT

  public:
    static CommandSwitch& Instance();

    // Announces Flags::DrapMenu: the listed controls of every window follow it at once.
    static void EnableMenuBoutons();
    // Shows the windows' listed controls enabled while DrapMenu stays false: behind a modal
    // start-up dialog, which takes every input meanwhile, the window looks as it will once the
    // dialog closes rather than greyed as if broken. The menu commands keep following DrapMenu.
    static void ShowEnabledBehindModal();

  signals:
    void CommandsEnabled(bool on);

  private:
    CommandSwitch() = default;
};
