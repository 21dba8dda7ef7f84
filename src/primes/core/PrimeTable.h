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
// Storage: chunks of ChunkSize primes, so that growing never copies the table (a table of 10^10
// primes holds 3.6 GB; a doubling reallocation would need twice that at once). Only the first
// chunk starts small and doubles up to ChunkSize, so a small table stays small. The chunks
// together may not pass the memory budget: the extension then stops and says so.
//
// Threads: one computation at a time. While a computation runs on a worker thread, no other thread
// reads the table; the user-interface thread only sets the stop flag (see CalcStop).
class PrimeTable {
  public:
    static constexpr std::size_t ChunkSize = std::size_t{1} << 20;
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
    quint64 operator[](quint64 index) const { return m_chunks[index / ChunkSize].data[index % ChunkSize]; }
    quint64 last() const { return (*this)[m_size - 1]; }

    // The table read in pieces, in order: chunk(0), chunk(1), ... (for fast writing of the file).
    std::size_t chunkCount() const { return m_chunks.size(); }
    std::span<const quint64> chunk(std::size_t index) const
    {
        return {m_chunks[index].data, m_chunks[index].size};
    }

    // Back to 2, 3, 5, 7, freeing the rest (the budget is kept).
    void reset();

    // Memory budget of the table in bytes; the default is half the physical memory.
    quint64 memoryBudget() const { return m_budget; }
    void setMemoryBudget(quint64 bytes) { m_budget = bytes; }
    static quint64 DefaultMemoryBudget();
    // Bytes the table holds now (whole chunks).
    quint64 bytesReserved() const;

    // A copy of the whole table (tests, small tables).
    std::vector<quint64> toVector() const;

  private:
    friend class PrimeTableWriter;
    // A block of primes; large blocks are asked for in huge pages where the system offers them,
    // since filling gigabytes page by page costs more than the sieve itself.
    struct Chunk {
        quint64* data = nullptr;
        std::size_t size = 0;
        std::size_t capacity = 0;
        Chunk() = default;
        Chunk(Chunk&& other) noexcept;
        Chunk& operator=(Chunk&& other) noexcept;
        ~Chunk();
        // Grows the capacity to `wanted`, keeping the content; false when memory is refused.
        bool Reserve(std::size_t wanted);
    };
    std::vector<Chunk> m_chunks;
    quint64 m_size = 0;
    quint64 m_budget;
};
