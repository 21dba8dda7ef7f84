// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Busy.h"
#include "ui_services/ui/Seam.h"

#include <QDialog>

// A movable modal window: a titled window without close, minimise or maximise buttons, shown
// modally, that only its own buttons may close.
//   - Opening (BeginMovableModal, after the window is placed): the window may only be closed by
//     its own buttons from now on, and it takes a window hold of the program's Busy (the one the
//     dialogs use, see DialogGuard): the commands are held.
//   - A close request meanwhile (the window system's close, the application closing its windows)
//     beeps and is refused.
//   - FermeFentr, called by the window's own end actions, makes it closable and closes it.
//   - Once the close is accepted the hold is released.
// Escape does nothing unless a subclass gives it a cancel action (reject()).
class MovableModal : public QDialog {
    Q_OBJECT

  public:
    // The window may only be closed through its own buttons.
    bool OnlyOwnButtonsClose() const { return m_onlyOwnButtonsClose; }

    // Closes the window through the program.
    void FermeFentr();

    // Escape: no cancel action by default.
    void reject() override {}
    // A quit was asked (the system, the session, the quit command): the window closes as its
    // cancel answer (Escape's, or its close when it has none); a window whose work may be dropped
    // without loss ends it instead, and closes at its end.
    virtual void StopForQuit();
    // Every movable modal window up, innermost first.
    static void StopAllForQuit();

  protected:
    explicit MovableModal(QWidget* parent = nullptr);

    void BeginMovableModal();
    // Returns true to refuse the close.
    bool Event_CancelClosing();
    void closeEvent(QCloseEvent* event) override;

    // The end of the window's work: its own buttons' close is no longer needed.
    void AllowClose() { m_onlyOwnButtonsClose = false; }

  private:
    bool m_onlyOwnButtonsClose = false;
    // The commands held from the opening until the close is accepted.
    Busy::Hold m_commandsHeld;
};

namespace Seams {
// Each movable modal window once it is up and modal, from its own event loop (opening it blocks
// the caller): a test acts on the window there and closes it through its own buttons.
inline Seam<void(MovableModal& window)> MovableModalOpened;
} // namespace Seams
