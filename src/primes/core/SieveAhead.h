// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTableWriter.h"

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// Sieves a range of sieve bytes (see SieveChunk) chunk after chunk on worker threads, ahead of
// the one thread that takes the chunks in order: the crossing off and the turning of the bytes
// into gaps, the whole work of the sieve, then run on every core while the taker only copies the
// gaps into the table. A few chunks wait at most, so the memory stays that of a few chunks
// whatever the range.
//
// With no worker (one core, or threads refused) the taker sieves each chunk itself when it asks
// for it.
// Sieving primes above `above` (at least 2^16) made again for each chunk, up to the square root
// of its last number, by sieving their own range segment by segment with `small` (every prime
// from 19 up to the square root of that root): none is held, where a list of them and every
// worker's places would take gigabytes near 2^64. Nothing is streamed when `above` is 0.
struct StreamedSievingPrimes {
    quint64 above = 0;
    std::vector<quint32> small;
};

class SieveAhead {
  public:
    // The bytes of the numbers from .. upTo (from above 2^16), sieved with `sievingPrimes` (every
    // prime from 19 up to the square root of upTo, or up to where `streamed` takes them over); the
    // numbers outside the range are cleared.
    SieveAhead(std::vector<quint32> sievingPrimes,
               quint64 from,
               quint64 upTo,
               std::size_t chunkBytes,
               unsigned workers,
               StreamedSievingPrimes streamed = {});
    SieveAhead(const SieveAhead&) = delete;
    SieveAhead& operator=(const SieveAhead&) = delete;
    // Stops the workers and waits for them.
    ~SieveAhead();
    // The memory for the chunks was refused, at the start (nothing is sieved) or by a worker later
    // (the chunks stop there): the extension ends as a full memory.
    bool Failed() const { return m_failed.load(); }

    struct Chunk {
        quint64 firstByte = 0;
        std::size_t size = 0; // in bytes
        // The chunk's primes, as a run of gaps ready for the table; none when it has none.
        std::optional<PrimeRun> run;
    };
    // Waits for the next chunk in order, waking every few milliseconds to ask `keepWaiting` (false:
    // give up).
    // An empty chunk once the range is done or given up. The chunk stays valid until the next call.
    template <typename KeepWaiting> Chunk Next(KeepWaiting&& keepWaiting)
    {
        while (!Ready()) {
            if (!keepWaiting())
                return {};
        }
        return Current();
    }

  private:
    struct Slot {
        std::unique_ptr<quint8[]> bytes;
        quint64 chunk = 0; // which chunk the slot holds or is being sieved into
        bool filled = false;
        // The run of the chunk's primes (see PrimeRun).
        std::unique_ptr<quint8[]> halfGaps;
        std::size_t primes = 0;
        quint64 first = 0;
        std::vector<PrimeRun::Wide> wide;
    };
    // True when the next chunk is there (or there is none); waits a short while otherwise.
    bool Ready();
    Chunk Current();
    void Work();
    bool SieveInto(Slot& slot, quint64 chunk);
    bool CrossOffStreamed(quint64 firstByte, std::span<quint8> bytes) const;
    void TakeRun(Slot& slot, quint64 chunk) const;
    quint64 ChunkFirstByte(quint64 chunk) const { return m_firstByte + chunk * m_chunkBytes; }
    std::size_t ChunkSize(quint64 chunk) const;

    const std::vector<quint32> m_sievingPrimes;
    const StreamedSievingPrimes m_streamed;
    const quint64 m_from;
    const quint64 m_upTo;
    const quint64 m_firstByte;
    const quint64 m_chunks;
    const quint64 m_lastByte;
    const std::size_t m_chunkBytes;
    std::vector<Slot> m_slots;
    std::atomic<bool> m_failed{false};

    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_nextToSieve = 0; // the next chunk a worker takes
    quint64 m_nextToTake = 0;  // the next chunk the taker takes
    quint64 m_released = 0;    // chunks the taker is done with: their slots are free again
    std::atomic<bool> m_quit{false};
    std::vector<std::thread> m_workers;
};
