// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/SieveAhead.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/SieveChunk.h"

#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

namespace {

// How long the taker waits for a chunk before asking whether to go on waiting.
constexpr auto Poll = std::chrono::milliseconds(2);
// The streamed sieving primes are made in segments of this many sieve bytes.
constexpr std::size_t StreamedSegmentBytes = 128 * 1024;

} // namespace

// Workers claim chunk numbers in rising order and sieve each into slot chunk % slot count; the one
// taker reads them back in the same order, and m_mutex guards the counters and the hand-over of
// slots. The chunk count is a division rounded up: bytes 100 to 109 in chunks of 4 give (9 + 4) /
// 4 = 3, the last of 2 bytes. It is worked out from the parameters because m_lastByte is
// initialised after m_chunks.
SieveAhead::SieveAhead(std::vector<quint32> sievingPrimes,
                       quint64 from,
                       quint64 upTo,
                       std::size_t chunkBytes,
                       unsigned workers,
                       StreamedSievingPrimes streamed)
    : m_sievingPrimes(std::move(sievingPrimes)), m_streamed(std::move(streamed)), m_from(from), m_upTo(upTo),
      m_firstByte(from / SieveChunk::NumbersPerByte),
      m_chunks((upTo / SieveChunk::NumbersPerByte - m_firstByte + chunkBytes) / chunkBytes),
      m_lastByte(upTo / SieveChunk::NumbersPerByte), m_chunkBytes(chunkBytes),
      // Each worker may sieve one chunk and have one waiting, while the taker reads another.
      m_slots(2 * std::size_t{workers} + 1)
{
    // Every buffer at once, on the calling thread, where a refusal can still be told.
    try {
        for (Slot& slot : m_slots) {
            // The 8 spare bytes let TakeRun read whole words at the end of a full chunk; Sieve
            // sets them to zero.
            slot.bytes.reset(new quint8[chunkBytes + 8]);
            slot.halfGaps.reset(new quint8[8 * chunkBytes]); // a byte for each bit at most
        }
        // Reserved before a thread runs, so that push_back below never has to allocate with
        // workers already started.
        m_workers.reserve(workers);
    } catch (const std::bad_alloc&) {
        m_failed = true;
        return;
    }
    for (unsigned w = 0; w < workers; ++w) {
        // The worker may run before the constructor ends; what Work uses is already built, since
        // m_workers is the last member.
        std::optional<std::thread> worker = WorkerThreads::Start([this] { Work(); });
        if (!worker)
            break; // fewer workers, or none: the taker sieves what is left
        m_workers.push_back(std::move(*worker));
    }
}

SieveAhead::~SieveAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        // Raised under the mutex, so a worker cannot test the flag, miss the notification and then
        // sleep for good. It is atomic because the sieve also reads it without the lock.
        m_quit.store(true, std::memory_order_relaxed);
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

std::size_t SieveAhead::ChunkSize(quint64 chunk) const
{
    // Needs chunk < m_chunks: past that the subtraction would wrap.
    return static_cast<std::size_t>(std::min<quint64>(m_chunkBytes, m_lastByte + 1 - ChunkFirstByte(chunk)));
}

// Runs without the lock, on a slot that belongs to the calling thread. False means that m_quit was
// raised and the slot holds no usable chunk.
bool SieveAhead::SieveInto(Slot& slot, quint64 chunk)
{
    const std::size_t size = ChunkSize(chunk);
    const quint64 firstByte = ChunkFirstByte(chunk);
    if (!SieveChunk::Sieve(m_sievingPrimes, firstByte, std::span(slot.bytes.get(), size + 8), m_quit))
        return false;
    if (!CrossOffStreamed(firstByte, std::span(slot.bytes.get(), size)))
        return false;
    // Must come before TakeRun, which turns every bit still set into a prime of the run.
    SieveChunk::ClearOutside(std::span(slot.bytes.get(), size), firstByte, m_from, m_upTo);
    TakeRun(slot, chunk);
    return true;
}

bool SieveAhead::CrossOffStreamed(quint64 firstByte, std::span<quint8> bytes) const
{
    if (m_streamed.above == 0 || bytes.empty())
        return true;
    const quint64 root = IntegerSqrt(SieveChunk::LastNumberOf(firstByte + bytes.size() - 1));
    if (root <= m_streamed.above)
        return true;
    const quint64 lastByte = root / SieveChunk::NumbersPerByte;
    std::vector<quint8> segment(StreamedSegmentBytes + 8);
    for (quint64 byte = (m_streamed.above + 1) / SieveChunk::NumbersPerByte; byte <= lastByte;
         byte += StreamedSegmentBytes) {
        const auto length =
            static_cast<std::size_t>(std::min<quint64>(StreamedSegmentBytes, lastByte + 1 - byte));
        if (!SieveChunk::Sieve(m_streamed.small, byte, std::span(segment.data(), length + 8), m_quit))
            return false;
        // Clearing above the root matters near 2^64: the root is then 2^32 - 1, but its byte goes
        // up to 4294967309, and such a p would fit neither the 32 bits of a sieving prime nor,
        // squared, 64 bits.
        SieveChunk::ClearOutside(std::span(segment.data(), length), byte, m_streamed.above + 1, root);
        for (std::size_t i = 0; i < length; ++i)
            for (quint8 bits = segment[i]; bits != 0; bits &= static_cast<quint8>(bits - 1)) {
                // Byte 2185 with bit 3 set gives 30 * 2185 + 13 = 65563.
                const quint64 p = SieveChunk::NumbersPerByte * (byte + i) +
                                  SieveChunk::Residue[static_cast<std::size_t>(__builtin_ctz(bits))];
                SieveChunk::CrossOffOnce(p, firstByte, bytes);
            }
    }
    return true;
}

void SieveAhead::TakeRun(Slot& slot, quint64 chunk) const
{
    const std::size_t size = ChunkSize(chunk);
    slot.wide.clear();
    slot.primes = 0;
    const quint8* const bytes = slot.bytes.get();
    const quint64 base = SieveChunk::NumbersPerByte * ChunkFirstByte(chunk);
    // Numbers within the chunk, from its start: they fit 32 bits, which keeps the loop short.
    const auto numberAt = [](std::size_t byte, quint64 word) {
        return static_cast<quint32>(SieveChunk::NumbersPerByte * byte) +
               SieveChunk::BitValue[static_cast<std::size_t>(__builtin_ctzll(word))];
    };
    const auto wordAt = [bytes](std::size_t i) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        return word;
    };
    std::size_t i = 0;
    quint64 word = 0;
    // The last word may reach up to 7 bytes past size; they are zero, so they add no primes.
    while (i < size && (word = wordAt(i)) == 0)
        i += 8;
    if (i >= size)
        return;
    quint32 last = numberAt(i, word);
    word &= word - 1;
    slot.first = base + last;
    quint8* const gaps = slot.halfGaps.get();
    quint8* out = gaps;
    for (;;) {
        while (word != 0) {
            const quint32 number = numberAt(i, word);
            word &= word - 1;
            const quint8 half = PrimeRun::HalfGap(number - last);
            last = number;
            // A zero half gap stands for a gap told in full in `wide`, with the index of the prime
            // after it: with 3 gaps written, that is prime 4, counting from 0. The zero is still
            // written, so later gaps keep their places.
            if (half == 0) [[unlikely]]
                slot.wide.push_back({static_cast<std::size_t>(out - gaps) + 1, base + number});
            *out++ = half;
        }
        i += 8;
        if (i >= size)
            break;
        word = wordAt(i);
    }
    slot.primes = static_cast<std::size_t>(out - gaps) + 1;
}

void SieveAhead::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Chunk c reuses the slot of chunk c - slots, so it must wait until that one is released.
        // With 5 slots and 3 chunks released, chunk 7 may start, in slot 2, which chunk 2 has
        // left.
        m_changed.wait(lock, [this] {
            return m_quit.load(std::memory_order_relaxed) || m_nextToSieve >= m_chunks ||
                   m_nextToSieve < m_released + m_slots.size();
        });
        if (m_quit.load(std::memory_order_relaxed) || m_nextToSieve >= m_chunks)
            return;
        const quint64 chunk = m_nextToSieve++;
        Slot& slot = m_slots[chunk % m_slots.size()];
        slot.chunk = chunk;
        // Cleared under the same lock that sets the new chunk number; otherwise Ready could take
        // the old contents for the new chunk.
        slot.filled = false;
        lock.unlock();
        bool sieved = false;
        try {
            sieved = SieveInto(slot, chunk);
        } catch (const std::bad_alloc&) {
            // The taker sees it at its next wait and ends the extension there.
            lock.lock();
            m_failed = true;
            m_changed.notify_all();
            return;
        }
        lock.lock();
        if (!sieved)
            return;
        slot.filled = true;
        // Taker and workers wait on the same condition, so waking just one could wake the wrong
        // thread.
        m_changed.notify_all();
    }
}

bool SieveAhead::Ready()
{
    std::unique_lock lock(m_mutex);
    // Asking for the next chunk is what gives back the previous one; until then its slot is not
    // sieved into again. Later polls for the same chunk find nothing to release.
    if (m_released < m_nextToTake) {
        m_released = m_nextToTake;
        m_changed.notify_all();
    }
    const quint64 chunk = m_nextToTake;
    if (chunk >= m_chunks || m_failed)
        return true;
    Slot& slot = m_slots[chunk % m_slots.size()];
    if (m_workers.empty()) {
        // Alone: the slot is the taker's.
        lock.unlock();
        slot.chunk = chunk;
        slot.filled = SieveInto(slot, chunk);
        return true;
    }
    // The chunk number is compared too, as the slot may still be filled with the chunk it held one
    // round earlier.
    return m_changed.wait_for(lock, Poll, [&] { return (slot.filled && slot.chunk == chunk) || m_failed; });
}

SieveAhead::Chunk SieveAhead::Current()
{
    const std::lock_guard lock(m_mutex);
    if (m_nextToTake >= m_chunks || m_failed)
        return {};
    // Only m_nextToTake moves here, not m_released: the run returned points into the slot.
    const quint64 chunk = m_nextToTake++;
    const Slot& slot = m_slots[chunk % m_slots.size()];
    Chunk taken{ChunkFirstByte(chunk), ChunkSize(chunk), {}};
    // One gap fewer than primes: 5 primes have 4 gaps. With no primes the subtraction would wrap,
    // so the run is left out.
    if (slot.primes > 0)
        taken.run =
            PrimeRun{slot.first, std::span<const quint8>(slot.halfGaps.get(), slot.primes - 1), slot.wide};
    return taken;
}
