// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// The program-wide flags that hold commands during modal states and mute handlers while the
// program edits controls itself. All are read and written on the UI thread, except ArretUrg,
// which the background computations read.
namespace Flags {

// Menu commands may be used; the menu code enables the commands only while it is true.
inline bool DrapMenu = false;
// The main window's control handlers may react; true once the main window has opened.
inline bool AinitProg = false;
// A modal message, open or save dialog is on screen.
inline bool DrapDiagBox = false;
// Stop request for the running computation; passed by reference to the core.
inline std::atomic<bool> ArretUrg{false};

} // namespace Flags
