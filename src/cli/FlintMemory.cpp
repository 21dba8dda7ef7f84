// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FlintMemory.h"
#include "cli/CliCommon.h"
#include "cli/TerminalText.h"

#include "messages/core/Localisation.h"
#include "primes/core/NumbersMemory.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace Cli {
namespace {

// Made at the start, while memory is there: the refusal has none to spare.
std::string& MemoryFullLine()
{
    static std::string line;
    return line;
}

[[noreturn]] void MemoryFull()
{
    const std::string& line = MemoryFullLine();
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(InputError);
}

} // namespace

void EndOnFlintMemoryFull()
{
    MemoryFullLine() = ToTerminal(Localisation::Cli_MemoirePleine() + u'\n');
    NumbersMemory::EndOnRefusal(MemoryFull);
}

} // namespace Cli
