// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The chosen primes file is not there (a disk unplugged, a folder renamed). Rather than warning at
// every start for ever, the user is asked once per start whether to wait for it, the choice kept
// and the file read again when it is back, or to forget it. `chosen` is the setting's value: it
// is emptied when the user forgets the file. A question closed unanswered (a quit during the
// start) keeps waiting.
void AskAboutGonePrimesFile(std::optional<QString>& chosen, const QString& shownPath);
