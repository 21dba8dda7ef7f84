// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/ProgramFlags.h"
#include "ui_services/ui/Seam.h"

#include <QDialog>

#include <optional>

// A movable modal window: a titled window without close, minimise or maximise buttons, shown
// modally, that only its own buttons may close.
//   - Opening (BeginMovableModal, after the window is placed): DrapMovableModal true,
//     DrapMenuTemp takes Flags::DrapMenu, DrapMenu false.
//   - A close request while DrapMovableModal is true (the window system's close, the application
//     closing its windows) beeps and is refused.
//   - FermeFentr, called by the window's own end actions, clears DrapMovableModal and closes.
//   - Once the close is accepted: DrapMenu takes DrapMenuTemp back.
// Escape does nothing unless a subclass gives it a cancel action (reject()).
class MovableModal : public QDialog {
    Q_OBJECT

  public:
    // True while the window may only be closed through its own buttons.
    bool DrapMovableModal = false;
    // Flags::DrapMenu as found when the window opened, given back when it closes.
    bool DrapMenuTemp = false;

    // Closes the window through the program.
    void FermeFentr();

    // Escape: no cancel action by default.
    void reject() override {}

  protected:
    explicit MovableModal(QWidget* parent = nullptr);

    void BeginMovableModal();
    // Returns true to refuse the close.
    bool Event_CancelClosing();
    void closeEvent(QCloseEvent* event) override;

  private:
    // The commands held from the opening until the close is accepted.
    std::optional<ModalScope> m_commandsHeld;
};

namespace Seams {
// Each movable modal window once it is up and modal, from its own event loop (opening it blocks
// the caller): a test acts on the window there and closes it through its own buttons.
inline Seam<void(MovableModal& window)> MovableModalOpened;
} // namespace Seams
