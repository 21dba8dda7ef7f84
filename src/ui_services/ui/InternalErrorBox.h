// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Seam.h"

#include <QString>

// Internal errors (messages starting "Error ! Please contact the authors.") are shown in the
// platform's plain message box, one text and an OK button, and the program goes on.

// Shows `message` in a plain modal message box; from another thread the box is shown later on
// the UI thread and the caller does not wait.
void ShowInternalErrorBox(const QString& message);

// Makes ShowInternalErrorBox the handler of ShowInternalError (messages/core/InternalError.h).
// Called once by the application at start-up; GUI tests install a recording handler instead.
void InstallInternalErrorBox();

namespace Seams {
// The message the box would show, on the UI thread: no box opens.
inline Seam<void(const QString& message)> InternalErrorBox;
} // namespace Seams
