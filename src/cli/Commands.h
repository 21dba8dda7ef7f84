// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// One function per command of marvolentix-cli; each takes the arguments after the command name
// and returns the exit status. Usage errors are thrown as Cli::UsageFailure.
int RunLettres(const QStringList& args);
int RunChiffres(const QStringList& args);
int RunBase(const QStringList& args);
int RunFacteurs(const QStringList& args);
int RunPremiers(const QStringList& args);
