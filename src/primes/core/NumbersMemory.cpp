// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/NumbersMemory.h"

#include <flint/flint.h>
#include <gmp.h>

#include <cstdlib>

namespace {

NumbersMemory::OnFull onFullNow = nullptr;

[[noreturn]] void Refused()
{
    if (onFullNow != nullptr)
        onFullNow();
    // Reached when no handler is set or the handler returns, so the function keeps its promise not
    // to return.
    std::abort();
}

void* Allocate(std::size_t size)
{
    void* p = std::malloc(size);
    // Null for zero bytes is a legal answer from malloc, not a refusal. The nullptr after
    // Refused() is never reached and only gives the expression its type.
    return p != nullptr || size == 0 ? p : (Refused(), nullptr);
}
void* AllocateZeroed(std::size_t count, std::size_t size)
{
    void* p = std::calloc(count, size);
    return p != nullptr || count == 0 || size == 0 ? p : (Refused(), nullptr);
}
void* Reallocate(void* old, std::size_t size)
{
    void* p = std::realloc(old, size);
    return p != nullptr || size == 0 ? p : (Refused(), nullptr);
}
// GMP also passes the block's old size, which realloc does not need.
void* ReallocateGmp(void* old, std::size_t, std::size_t size)
{
    return Reallocate(old, size);
}
void FreeGmp(void* p, std::size_t)
{
    std::free(p);
}

} // namespace

namespace NumbersMemory {

void EndOnRefusal(OnFull onFull)
{
    // Stored before the allocators are installed, so a refusal in them already finds the handler.
    onFullNow = onFull;
    __flint_set_memory_functions(Allocate, AllocateZeroed, Reallocate, std::free);
    mp_set_memory_functions(Allocate, ReallocateGmp, FreeGmp);
}

} // namespace NumbersMemory
