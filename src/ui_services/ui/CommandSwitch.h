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

  signals:
    void CommandsEnabled(bool on);

  private:
    CommandSwitch() = default;
};
