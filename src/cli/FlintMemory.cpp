// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FlintMemory.h"
#include "cli/CliCommon.h"
#include "cli/TerminalText.h"

#include "messages/core/Localisation.h"

#include <flint/flint.h>
#include <gmp.h>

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

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size);
    return p != nullptr || size == 0 ? p : (MemoryFull(), nullptr);
}
void* AllocateZeroed(std::size_t count, std::size_t size)
{
    void* p = std::calloc(count, size);
    return p != nullptr || count == 0 || size == 0 ? p : (MemoryFull(), nullptr);
}
void* Reallocate(void* old, std::size_t size)
{
    void* p = std::realloc(old, size);
    return p != nullptr || size == 0 ? p : (MemoryFull(), nullptr);
}
void* ReallocateGmp(void* old, std::size_t, std::size_t size)
{
    return Reallocate(old, size);
}
void FreeGmp(void* p, std::size_t)
{
    std::free(p);
}

} // namespace

void EndOnFlintMemoryFull()
{
    MemoryFullLine() = ToTerminal(Localisation::Cli_MemoirePleine() + u'\n');
    __flint_set_memory_functions(Allocate, AllocateZeroed, Reallocate, std::free);
    mp_set_memory_functions(Allocate, ReallocateGmp, FreeGmp);
}

} // namespace Cli
