// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <span>
#include <vector>

// The prime table of the program (the main window's Nbres_Premiers): every prime from 2 up to
// the largest one found so far, ascending, with no gap. It always begins with 2, 3, 5, 7, its last
// element is odd, and it only grows at its end: only NbresPremCalc and the primes file reader
// append to it (through PrimeTableWriter), each only the primes that follow the last one.
//
// Storage: about one byte a prime, so that the memory of a desktop reaches ten times further than
// with whole 64-bit values. The primes go in blocks of 64 bytes: the block's first prime in full,
// then the gaps to the next 56 primes, each halved into one byte (gaps between odd primes are
// even; the first gap above 510 lies beyond 10^12). A gap that does not fit is written 0 and its
// prime is kept whole in a short side list. The first block holds 1 in place of 2, so that the
// gap to 3 is even like the others. Rank access decodes at most one block; the walk (Walk) and
// the chunked reading (Read) decode gap after gap.
//
// The blocks lie in chunks of ChunkBytes (one huge page), so that growing never copies the table;
// only the first chunk starts small and doubles up to a whole chunk, so a small table stays small.
// The chunks and the side list together may not pass the memory budget: the extension then stops
// and says so.
//
// Threads: one computation at a time. While a computation runs on a worker thread, no other thread
// reads the table; the user-interface thread only sets the stop flag (see CalcStop).
class PrimeTable {
  public:
    static constexpr std::size_t BlockBytes = 64;
    static constexpr std::size_t BlockPrimes = 57;
    static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
    static constexpr std::size_t ChunkBlocks = ChunkBytes / BlockBytes;
    // Primes a whole chunk holds.
    static constexpr std::size_t ChunkSize = ChunkBlocks * BlockPrimes;
    // Values the table can hold: the sieve's arithmetic stays exact below 2^62.
    static constexpr quint64 MaxValue = quint64{1} << 62;

    // The default table 2, 3, 5, 7.
    PrimeTable();
    PrimeTable(PrimeTable&&) noexcept;
    PrimeTable& operator=(PrimeTable&&) noexcept;
    PrimeTable(const PrimeTable&) = delete;
    PrimeTable& operator=(const PrimeTable&) = delete;
    ~PrimeTable();

    quint64 size() const { return m_size; }
    // The prime of rank index + 1 (index < size()).
    quint64 operator[](quint64 index) const;
    quint64 last() const { return m_last; }

    class Walk;
    // The chunked reading: copies the primes from index `from` on into `out`, as many as fit and
    // the table holds; returns how many.
    std::size_t Read(quint64 from, std::span<quint64> out) const;

    // The first `count` primes (fewer in a shorter table) as whole values, decoded once and kept
    // until the table is reset: the decomposition divides by the same small primes number after
    // number, and a division costs little more than decoding its divisor. Not for two threads at
    // once (like appending); appending does not move it.
    std::span<const quint64> Head(std::size_t count);

    // Back to 2, 3, 5, 7, freeing the rest (the budget is kept).
    void reset();

    // Memory budget of the table in bytes; the default is half the physical memory.
    quint64 memoryBudget() const { return m_budget; }
    void setMemoryBudget(quint64 bytes) { m_budget = bytes; }
    static quint64 DefaultMemoryBudget();
    // Bytes the table holds now (whole chunks, the side list and the decoded head).
    quint64 bytesReserved() const;

    // A copy of the whole table (tests, small tables).
    std::vector<quint64> toVector() const;

  private:
    friend class PrimeTableWriter;
    struct Block {
        quint64 first;
        quint8 gaps[BlockPrimes - 1];
    };
    static_assert(sizeof(Block) == BlockBytes);
    struct Escape {
        quint64 index;
        quint64 value;
    };
    struct Chunk {
        Block* blocks = nullptr;
        std::size_t capacity = 0; // in blocks
        Chunk() = default;
        Chunk(Chunk&& other) noexcept;
        Chunk& operator=(Chunk&& other) noexcept;
        ~Chunk();
        // Grows the capacity to `wanted` blocks, keeping `used` of them; false when memory is
        // refused. Large chunks are asked for in huge pages where the system offers them, since
        // filling gigabytes page by page costs more than the sieve itself.
        bool Reserve(std::size_t wanted, std::size_t used);
    };
    const Block& BlockAt(quint64 block) const
    {
        return m_chunks[block / ChunkBlocks].blocks[block % ChunkBlocks];
    }
    // The value of a prime whose gap did not fit in its byte.
    quint64 Escaped(quint64 index) const;

    std::vector<Chunk> m_chunks;
    std::vector<Escape> m_escapes;
    std::vector<quint64> m_head;
    quint64 m_size = 0;
    quint64 m_last = 0;
    // The last value as stored (1 for 2): the next gap is counted from it.
    quint64 m_lastStored = 0;
    quint64 m_budget;
};

// The table in ascending order from a rank, one prime after the other:
//     for (PrimeTable::Walk walk(table, 1); !walk.AtEnd(); walk.Next()) ... walk.value() ...
// The walk covers the table as it was when the walk began; appending to the table ends its use
// (the first chunk may move), like an iterator of a vector.
class PrimeTable::Walk {
  public:
    Walk(const PrimeTable& table, quint64 index);

    bool AtEnd() const { return m_index >= m_end; }
    quint64 index() const { return m_index; }
    quint64 value() const { return m_value + quint64(m_value == 1); }
    void Next()
    {
        if (++m_index >= m_end)
            return;
        if (++m_slot < BlockPrimes) {
            const quint8 gap = m_block->gaps[m_slot - 1];
            m_value = gap != 0 ? m_value + 2 * quint64{gap} : m_table->Escaped(m_index);
        } else {
            Enter(m_index / BlockPrimes);
        }
    }

  private:
    void Enter(quint64 block);

    const PrimeTable* m_table;
    const Block* m_block = nullptr;
    quint64 m_index;
    quint64 m_end;
    quint64 m_value = 0;
    std::size_t m_slot = 0;
};
