// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Held while the application object connects to the display. When no display can be reached (a
// console, ssh without X forwarding, a DISPLAY that leads nowhere), Qt ends the process with an
// English message and abort(); this says so in French instead and ends with status 1. Qt's own
// warnings about the display are held back meanwhile and passed on once the connection is made.
class NoDisplayGuard {
  public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

    // What the message says about the environment, e.g. "DISPLAY=:7, WAYLAND_DISPLAY vide".
    static QString DisplayVariables();
};
