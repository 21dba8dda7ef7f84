// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Announces whether the program's commands may be used (Flags::DrapMenu): the main window owns it,
// connects each of its panels, the prime list window and the menu bar to CommandsEnabled, and
// hands it to the code that holds the commands (PrimeJobs), which then knows no window.
class CommandSwitch : public QObject {
    Q_OBJECT

  public:
    explicit CommandSwitch(QObject* parent = nullptr);

    // Announces Flags::DrapMenu: the listed controls of every window follow it at once.
    void EnableMenuBoutons();
    // Shows the windows' listed controls enabled while DrapMenu stays false: behind a modal
    // start-up dialog, which takes every input meanwhile, the window looks as it will once the
    // dialog closes rather than greyed as if broken. The menu commands keep following DrapMenu.
    void ShowEnabledBehindModal();

  signals:
    void CommandsEnabled(bool on);
};
