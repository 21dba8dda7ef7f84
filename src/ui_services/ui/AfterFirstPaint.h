// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// Runs `step` once the program's first window has been painted (its pixels handed to the display),
// from the event loop: start-up work that nothing on the first screen needs waits until the user
// sees the window. A window never painted (started minimised) runs it a moment later all the same.
void RunAfterFirstPaint(std::function<void()> step);
