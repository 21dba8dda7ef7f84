// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommon.h"
#include "cli/Commands.h"

int RunPremiers(const QStringList&) { return Cli::UsageError; }
