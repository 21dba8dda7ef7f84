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

// Mutes the control handlers (AinitProg false) while a handler edits other controls itself, and
// gives AinitProg back its value on every way out, also when a modal dialog opened meanwhile.
class HandlersMuted {
  public:
    HandlersMuted() : m_saved(Flags::AinitProg) { Flags::AinitProg = false; }
    ~HandlersMuted() { Flags::AinitProg = m_saved; }
    HandlersMuted(const HandlersMuted&) = delete;
    HandlersMuted& operator=(const HandlersMuted&) = delete;

  private:
    bool m_saved;
};

// A modal state: the commands are held (DrapMenu false) while it lasts, and DrapMenu gets back its
// value from before, so that nested modal states come back to the outer state's value. A dialog
// scope also raises DrapDiagBox (the end-of-job timer waits while it is up) and restores it.
class ModalScope {
  public:
    enum Kind { Window, Dialog };
    explicit ModalScope(Kind kind = Window)
        : m_kind(kind), m_savedDrapMenu(Flags::DrapMenu), m_savedDrapDiagBox(Flags::DrapDiagBox)
    {
        if (m_kind == Dialog)
            Flags::DrapDiagBox = true;
        Flags::DrapMenu = false;
    }
    ~ModalScope()
    {
        Flags::DrapMenu = m_savedDrapMenu;
        if (m_kind == Dialog)
            Flags::DrapDiagBox = m_savedDrapDiagBox;
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    Kind m_kind;
    bool m_savedDrapMenu;
    bool m_savedDrapDiagBox;
};
