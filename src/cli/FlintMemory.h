// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Cli {

// Makes an allocation that FLINT or GMP cannot get (a large number factored under ulimit -v) end
// the tool with the full memory said in its own words and status 1, where the libraries would
// print theirs and abort. Neither library can go on after a refusal, so the tool ends there.
void EndOnFlintMemoryFull();

} // namespace Cli
