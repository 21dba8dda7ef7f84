// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommon.h"
#include "cli/Commands.h"

int RunFacteurs(const QStringList&) { return Cli::UsageError; }
