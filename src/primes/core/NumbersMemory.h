// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// FLINT and GMP cannot go on after an allocation is refused: they print their own words and abort.
// Their allocations are routed here instead, and a refusal calls `onFull`, which must end the
// process in the program's own way (it does not return).
namespace NumbersMemory {

using OnFull = void (*)();

void EndOnRefusal(OnFull onFull);

} // namespace NumbersMemory
