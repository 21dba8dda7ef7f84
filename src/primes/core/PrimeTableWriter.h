// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"

#include <vector>

// Consecutive primes the way the table keeps them: the first in full, then each next one as half
// its gap to the one before in a byte; a gap too wide for its byte is 0 there and the prime is
// listed whole in `wide`, by its rank in the run.
struct PrimeRun {
    struct Wide {
        std::size_t rank;
        quint64 value;
    };
    quint64 first = 0;
    std::span<const quint8> halfGaps; // one fewer than the primes
    std::span<const Wide> wide;       // ascending ranks
    std::size_t size() const { return halfGaps.size() + 1; }
    // The first `count` primes of the run (1 <= count <= size()).
    PrimeRun Prefix(std::size_t count) const;

    // Half of `gap` when a byte holds it (an even gap from 2 to 510), otherwise 0.
    static constexpr quint8 HalfGap(quint64 gap)
    {
        return (gap & 1) == 0 && gap - 2 <= 2 * 255 - 2 ? static_cast<quint8>(gap / 2) : 0;
    }

    // The run's primes from the first on, one step at a time.
    class Walk {
      public:
        explicit Walk(const PrimeRun& run) : m_run(run), m_value(run.first), m_wide(run.wide.data()) {}
        quint64 value() const { return m_value; }
        // Moves to the prime after gap `g` (the gaps in order, from 0).
        void Step(std::size_t g)
        {
            const quint8 half = m_run.halfGaps[g];
            m_value = half != 0 ? m_value + 2 * quint64{half} : (m_wide++)->value;
        }
        // Moves over the gaps from `g` on, `count` of them, none too wide for its byte, at once.
        void Skip(std::size_t g, std::size_t count)
        {
            quint64 sum = 0;
            for (const quint8 half : m_run.halfGaps.subspan(g, count))
                sum += half;
            m_value += 2 * sum;
        }
        // Where the list of whole primes has come to.
        const Wide* wide() const { return m_wide; }

      private:
        const PrimeRun& m_run;
        quint64 m_value;
        const Wide* m_wide;
    };
};

// A run made from whole values, ascending, holding its own bytes.
class PrimeRunOf {
  public:
    explicit PrimeRunOf(std::span<const quint64> values);
    PrimeRun run() const { return {m_first, m_halfGaps, m_wide}; }

  private:
    quint64 m_first = 0;
    std::vector<quint8> m_halfGaps;
    std::vector<PrimeRun::Wide> m_wide;
};

// The one way to append to a PrimeTable, used by the extension and the file reader only: they
// pass exactly the primes that follow the table's last one.
class PrimeTableWriter {
  public:
    explicit PrimeTableWriter(PrimeTable& table) : m_table(table) {}

    // Appends the primes in order, as many as the memory budget allows; returns how many it took.
    std::size_t Append(std::span<const quint64> primes);
    // The same for a run of primes after the last one, its gaps copied as they are.
    std::size_t Append(const PrimeRun& run);
    // Prepares room for `count` primes in all when the table is still within its first chunk, so
    // that a small table reaching a known size does not grow step by step. Only a hint.
    void Reserve(quint64 count);
    // Empties the table completely (the reader refills it from 2).
    void Clear();

  private:
    // Room for the block that starts at the table's end; false at the budget or out of memory.
    bool NewBlock();
    // The block that takes the next prime, at `slot` in it (a new block at 0); null when no room.
    PrimeTable::Block* BlockForNext(std::size_t& slot);
    // Keeps whole the prime of rank index + 1, whose gap does not fit a byte.
    bool NewEscape(quint64 index, quint64 value);

    PrimeTable& m_table;
};
