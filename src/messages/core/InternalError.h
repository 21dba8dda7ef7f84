// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Errors that the user interface should make impossible. The core never shows anything itself:
// it hands the full message to the installed handler (the application shows a plain message box,
// tests record it). Without a handler the message goes to standard error.
using InternalErrorHandler = std::function<void(const QString& message)>;

// Installs `handler` and returns the one it replaces.
InternalErrorHandler SetInternalErrorHandler(InternalErrorHandler handler);

// Reports "Error ! Please contact the authors." + line end + `detail` to the handler.
void ShowInternalError(const QString& detail);

// Reports `message` as it stands, for the few internal errors whose opening lines differ.
void ShowInternalErrorMessage(const QString& message);
