// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

// The end of the program: the framework's quit, once the main window's closing has run. It goes
// through a seam so that tests see the quit instead of their own process ending.
namespace Fncts {
void QuitApplication();
} // namespace Fncts

namespace Seams {
// The quit: nothing quits.
inline Seam<void()> Quit;
} // namespace Seams
