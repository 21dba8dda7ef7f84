// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// The end of the program: the framework's quit, once the main window's closing has run. It goes
// through this seam so that tests see the quit instead of their own process ending.
namespace Fncts {
void QuitApplication();
} // namespace Fncts

namespace QuitSeam {
using Recorder = std::function<void()>;
// While a recorder is installed, QuitApplication calls it and quits nothing. Returns the previous one.
Recorder setRecorder(Recorder recorder);
} // namespace QuitSeam
