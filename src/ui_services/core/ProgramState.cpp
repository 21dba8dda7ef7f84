// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/core/ProgramState.h"

#include "ui_services/core/PathHelpers.h"

bool ProgramState::PrimesFileUsable() const
{
    // The first test guards the dereference: reading an empty optional is undefined.
    return FichNbPrems && PasNil_Existe_Alias(*FichNbPrems, true);
}
