// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimeTableWriter.h"
#include "primes/core/SieveAhead.h"
#include "primes/core/SieveChunk.h"

#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Numbers up to this bound come from a small sieve done once; the chunks start above it, so that
// their pre-sieved pattern never meets a prime it would wrongly remove.
constexpr quint32 SmallBound = 1u << 16;
// The small primes go to the table in runs of this many.
constexpr std::ptrdiff_t SmallPiece = 512;

// An extension of fewer sieve bytes than this runs on the calling thread alone: starting threads
// would cost more than they bring.
constexpr quint64 ParallelBytes = 512 * 1024;
// Chunks handed to the workers: a few per worker for a short range, so that both work from the
// start, and at most a few megabytes, so that the waiting ones stay small.
constexpr quint64 MinChunkBytes = 128 * 1024;
constexpr quint64 MaxChunkBytes = 2 * 1024 * 1024;
// The chunks' buffers together, whatever the cores: a save or a list beside a full table must
// not need more memory on a machine with more cores. Each slot holds a chunk's bytes and a byte
// for each of its bits (SieveAhead).
constexpr quint64 BufferBudget = quint64{48} << 20;
constexpr quint64 SlotBytesPerChunkByte = 9;
// A listing's sieving primes up to this bound keep their places from segment to segment in each
// worker (12 bytes a prime); the larger ones are made again for each chunk (StreamedSievingPrimes).
constexpr quint64 KeptSievingBound = quint64{1} << 20;
// Streamed sieving primes cost the same for a chunk of any size (a division each, about a second
// near 2^64): a listing that streams them sieves larger chunks on fewer workers, its buffers
// (about two bytes a chunk byte touched) within a few tens of megabytes.
constexpr quint64 StreamedChunkBytes = quint64{4} << 20;
constexpr unsigned StreamedWorkers = 3;
// The least budget: one slot of the least chunk, on the calling thread.
constexpr quint64 LeastBufferBudget = SlotBytesPerChunkByte * MinChunkBytes;

const std::vector<quint64>& SmallPrimes()
{
    static const std::vector<quint64> primes = [] {
        std::vector<bool> composite(SmallBound + 1, false);
        std::vector<quint64> out;
        for (quint32 i = 2; i <= SmallBound; ++i) {
            if (composite[i])
                continue;
            out.push_back(i);
            for (quint64 m = quint64{i} * i; m <= SmallBound; m += i)
                composite[m] = true;
        }
        return out;
    }();
    return primes;
}

// The table's primes from 19 up to root, as the chunks' sieving primes.
std::vector<quint32> SievingPrimes(const PrimeTable& table, quint64 root)
{
    std::vector<quint32> primes;
    for (PrimeTable::Walk walk(table, 0); !walk.AtEnd() && walk.value() <= root; walk.Next())
        if (walk.value() >= SieveChunk::FirstSievingPrime)
            primes.push_back(static_cast<quint32>(walk.value()));
    return primes;
}

// The slots for `workers` (see SieveAhead): each may sieve one chunk and have one waiting.
quint64 Slots(unsigned workers)
{
    return 2 * quint64{workers} + 1;
}

// The budget, halved until the address space left holds it beside the rest of the program
// (RoomFor): under a tight ulimit -v a save then leaves the windows the room they paint with.
quint64 BufferBudgetNow()
{
    quint64 budget = BufferBudget;
    while (budget > LeastBufferBudget && !WorkerThreads::RoomFor(budget))
        budget = std::max(budget / 2, LeastBufferBudget);
    return budget;
}

quint64 ChunkBytesFor(quint64 bytes, unsigned workers, quint64 budget)
{
    if (bytes < ParallelBytes)
        return bytes;
    const quint64 share =
        workers == 0 ? MaxChunkBytes
                     : std::clamp<quint64>(bytes / (4 * quint64{workers}), MinChunkBytes, MaxChunkBytes);
    const quint64 withinBudget = std::max(MinChunkBytes, budget / (SlotBytesPerChunkByte * Slots(workers)));
    return (std::min(share, withinBudget) + 63) / 64 * 64;
}

// The workers for `bytes` of sieve: one per core, as many as the buffer budget takes with chunks
// of the least size, as many as the address space left can start with their slots.
unsigned Workers(quint64 bytes, quint64 budget)
{
    if (bytes < ParallelBytes)
        return 0;
    const auto mostForBudget =
        static_cast<unsigned>((budget / (SlotBytesPerChunkByte * MinChunkBytes) - 1) / 2);
    const unsigned wanted = std::min(WorkerThreads::Cores(), mostForBudget);
    const quint64 slotBytes = SlotBytesPerChunkByte * ChunkBytesFor(bytes, wanted, budget);
    return WorkerThreads::Affordable(wanted, 2 * slotBytes);
}

// The workers for a listing that streams its sieving primes: a chunk each while there are chunks.
unsigned StreamedWorkersFor(quint64 bytes)
{
    if (bytes <= StreamedChunkBytes)
        return 0;
    const auto chunks = static_cast<unsigned>(std::min<quint64>((bytes - 1) / StreamedChunkBytes + 1, 64));
    const unsigned wanted = std::min({WorkerThreads::Cores(), StreamedWorkers, chunks});
    return WorkerThreads::Affordable(wanted, 2 * SlotBytesPerChunkByte * StreamedChunkBytes);
}

// Appends the run, or the prefix of it that `accept` takes; returns how the extension goes on.
SieveEnd Deliver(PrimeTableWriter& writer, const PrimeRun& run, const SieveAccept& accept)
{
    const std::size_t wanted = accept ? std::min(accept(run), run.size()) : run.size();
    if (wanted == 0)
        return SieveEnd::Rejected;
    if (writer.Append(wanted < run.size() ? run.Prefix(wanted) : run) < wanted)
        return SieveEnd::MemoryFull;
    return wanted < run.size() ? SieveEnd::Rejected : SieveEnd::Completed;
}

// Tells another thread how far the extension has come.
void Progress(const CalcStop* stop, const PrimeTable& table, quint64 reached)
{
    if (stop != nullptr && stop->found != nullptr)
        stop->found->store(table.size(), std::memory_order_relaxed);
    if (stop != nullptr && stop->reached != nullptr)
        stop->reached->store(reached, std::memory_order_relaxed);
}

// Sieves from .. upTo (from above SmallBound) chunk by chunk, on every core for a long range,
// handing each chunk's run of primes to `deliver` in order; `progress` hears how far it came.
SieveEnd SieveAboveSmall(std::vector<quint32> sievingPrimes,
                         quint64 from,
                         quint64 upTo,
                         const CalcStop* stop,
                         const std::function<SieveEnd(const PrimeRun&)>& deliver,
                         const std::function<void(quint64 reached)>& progress,
                         StreamedSievingPrimes streamed = {})
{
    const quint64 bytes = upTo / SieveChunk::NumbersPerByte - from / SieveChunk::NumbersPerByte + 1;
    const bool streaming = streamed.above != 0;
    const quint64 budget = BufferBudgetNow();
    const unsigned workers = streaming ? StreamedWorkersFor(bytes) : Workers(bytes, budget);
    const quint64 chunkBytes = streaming ? std::min(StreamedChunkBytes, (bytes + 63) / 64 * 64)
                                         : ChunkBytesFor(bytes, workers, budget);
    SieveAhead ahead(std::move(sievingPrimes), from, upTo, chunkBytes, workers, std::move(streamed));
    if (ahead.Failed())
        return SieveEnd::MemoryFull;
    bool stopped = false;
    const auto keepWaiting = [&] {
        stopped = stop != nullptr && stop->Requested();
        return !stopped;
    };
    for (SieveAhead::Chunk chunk = ahead.Next(keepWaiting); chunk.size != 0;
         chunk = ahead.Next(keepWaiting)) {
        if (stop != nullptr && stop->Requested())
            return SieveEnd::Stopped;
        if (chunk.run) {
            const SieveEnd end = deliver(*chunk.run);
            if (end != SieveEnd::Completed)
                return end;
        }
        progress(std::min(SieveChunk::LastNumberOf(chunk.firstByte + chunk.size - 1), upTo));
    }
    if (ahead.Failed())
        return SieveEnd::MemoryFull;
    return stopped ? SieveEnd::Stopped : SieveEnd::Completed;
}

} // namespace

quint64 PrimeCountAbove(quint64 x)
{
    if (x < 17)
        return 7;
    const double logX = std::log(double(x));
    return static_cast<quint64>(double(x) / logX * (1 + 1.2762 / logX)) + 1;
}

quint64 IntegerSqrt(quint64 n)
{
    auto r = static_cast<quint64>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && (r > n / r))
        --r;
    while ((r + 1) <= n / (r + 1))
        ++r;
    return r;
}

namespace {

SieveEnd Extend(PrimeTable& table, quint64 upTo, const CalcStop* stop, const SieveAccept& accept)
{
    upTo = std::min(upTo, PrimeTable::MaxValue);
    if (upTo <= table.last())
        return SieveEnd::Completed;
    if (stop != nullptr && stop->Requested())
        return SieveEnd::Stopped;

    // The chunks are sieved ahead of the table, so their sieving primes must all be in it first.
    const quint64 root = IntegerSqrt(upTo);
    if (table.last() < root && root > SmallBound) {
        const SieveEnd end = Extend(table, root, stop, accept);
        if (end != SieveEnd::Completed)
            return end;
    }

    PrimeTableWriter writer(table);
    writer.Reserve(PrimeCountAbove(upTo));
    if (table.last() < SmallBound) {
        const auto& small = SmallPrimes();
        const auto from = std::upper_bound(small.begin(), small.end(), table.last());
        const auto to = std::upper_bound(from, small.end(), upTo);
        // In pieces, like the chunks above them: a check that rejects a value early has not had
        // the run of every small prime made first.
        for (auto piece = from; piece != to;) {
            const auto pieceEnd = to - piece > SmallPiece ? piece + SmallPiece : to;
            const SieveEnd end =
                Deliver(writer, PrimeRunOf(std::span<const quint64>(piece, pieceEnd)).run(), accept);
            if (end != SieveEnd::Completed)
                return end;
            piece = pieceEnd;
        }
        if (upTo <= SmallBound)
            return SieveEnd::Completed;
    }

    const quint64 start = table.last() + 1;
    return SieveAboveSmall(
        SievingPrimes(table, root),
        start,
        upTo,
        stop,
        [&](const PrimeRun& run) { return Deliver(writer, run, accept); },
        [&](quint64 reached) { Progress(stop, table, reached); });
}

SieveEnd Range(quint64 from, quint64 upTo, const CalcStop* stop, const SieveTake& take)
{
    from = std::max<quint64>(from, 2);
    if (from > upTo)
        return SieveEnd::Completed;
    if (stop != nullptr && stop->Requested())
        return SieveEnd::Stopped;
    if (from <= SmallBound) {
        const auto& small = SmallPrimes();
        const auto first = std::lower_bound(small.begin(), small.end(), from);
        const auto end = std::upper_bound(first, small.end(), upTo);
        if (first != end && !take(PrimeRunOf(std::span<const quint64>(first, end)).run()))
            return SieveEnd::Rejected;
        if (upTo <= SmallBound)
            return SieveEnd::Completed;
        from = SmallBound + 1;
    }
    // The sieving primes come from a table of their own, up to the square root only (78 498
    // primes for 10^12), so the range itself is never held; past KeptSievingBound they are made
    // again for each chunk, so that near 2^64 the listing holds none of its 200 million.
    const quint64 root = IntegerSqrt(upTo);
    const quint64 kept = std::min(root, KeptSievingBound);
    PrimeTable sieving;
    const SieveEnd rootEnd = SieveExtend(sieving, kept, stop);
    if (rootEnd != SieveEnd::Completed)
        return rootEnd;
    StreamedSievingPrimes streamed;
    if (root > kept)
        streamed = {kept, SievingPrimes(sieving, IntegerSqrt(root))};
    return SieveAboveSmall(
        SievingPrimes(sieving, kept),
        from,
        upTo,
        stop,
        [&](const PrimeRun& run) { return take(run) ? SieveEnd::Completed : SieveEnd::Rejected; },
        [&](quint64 reached) {
            if (stop != nullptr && stop->reached != nullptr)
                stop->reached->store(reached, std::memory_order_relaxed);
        },
        std::move(streamed));
}

} // namespace

SieveEnd SieveExtend(PrimeTable& table, quint64 upTo, const CalcStop* stop, const SieveAccept& accept)
{
    // Memory or a thread refused on the way, like the budget, ends the extension with what the
    // table holds by then: every append leaves it a sound prefix.
    try {
        return Extend(table, upTo, stop, accept);
    } catch (const std::bad_alloc&) {
        return SieveEnd::MemoryFull;
    } catch (const std::system_error&) {
        return SieveEnd::MemoryFull;
    }
}

SieveEnd SieveRange(quint64 from, quint64 upTo, const CalcStop* stop, const SieveTake& take)
{
    try {
        return Range(from, upTo, stop, take);
    } catch (const std::bad_alloc&) {
        return SieveEnd::MemoryFull;
    } catch (const std::system_error&) {
        return SieveEnd::MemoryFull;
    }
}
