// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeTable.h"
#include "primes/core/PrimeTableWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::array<quint64, 4> DefaultPrimes{2, 3, 5, 7};

} // namespace

PrimeTable::PrimeTable() : m_budget(DefaultMemoryBudget())
{
    PrimeTableWriter(*this).Append(DefaultPrimes);
}

PrimeTable::PrimeTable(PrimeTable&& other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_size(other.m_size), m_budget(other.m_budget)
{
    other.m_chunks.clear();
    other.m_size = 0;
}

PrimeTable& PrimeTable::operator=(PrimeTable&& other) noexcept
{
    if (this != &other) {
        m_chunks = std::move(other.m_chunks);
        m_size = other.m_size;
        m_budget = other.m_budget;
        other.m_chunks.clear();
        other.m_size = 0;
    }
    return *this;
}

PrimeTable::~PrimeTable() = default;

PrimeTable::Chunk::Chunk(Chunk&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)),
      capacity(std::exchange(other.capacity, 0))
{
}

PrimeTable::Chunk& PrimeTable::Chunk::operator=(Chunk&& other) noexcept
{
    if (this != &other) {
        std::free(data);
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

PrimeTable::Chunk::~Chunk()
{
    std::free(data);
}

bool PrimeTable::Chunk::Reserve(std::size_t wanted)
{
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    // From one huge page on, whole huge pages: the rounding costs no more memory than the page.
    if (wanted * sizeof(quint64) >= HugePage)
        wanted = std::min(PrimeTable::ChunkSize,
                          (wanted * sizeof(quint64) + HugePage - 1) / HugePage * HugePage / sizeof(quint64));
    const std::size_t bytes = wanted * sizeof(quint64);
    void* fresh = nullptr;
    if (bytes % HugePage == 0) {
        fresh = std::aligned_alloc(HugePage, bytes);
#ifdef MADV_HUGEPAGE
        if (fresh != nullptr)
            madvise(fresh, bytes, MADV_HUGEPAGE);
#endif
    } else {
        fresh = std::malloc(bytes);
    }
    if (fresh == nullptr)
        return false;
    if (size > 0)
        std::memcpy(fresh, data, size * sizeof(quint64));
    std::free(data);
    data = static_cast<quint64*>(fresh);
    capacity = wanted;
    return true;
}

quint64 PrimeTable::bytesReserved() const
{
    quint64 bytes = 0;
    for (const auto& piece : m_chunks)
        bytes += piece.capacity * sizeof(quint64);
    return bytes;
}

void PrimeTable::reset()
{
    PrimeTableWriter writer(*this);
    writer.Clear();
    writer.Append(DefaultPrimes);
}

quint64 PrimeTable::DefaultMemoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return quint64{1} << 30;
    return quint64(pages) * quint64(pageSize) / 2;
}

std::vector<quint64> PrimeTable::toVector() const
{
    std::vector<quint64> out;
    out.reserve(m_size);
    for (std::size_t c = 0; c < chunkCount(); ++c) {
        const auto piece = chunk(c);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    return out;
}

std::size_t PrimeTableWriter::Append(std::span<const quint64> primes)
{
    auto& chunks = m_table.m_chunks;
    std::size_t taken = 0;
    while (taken < primes.size()) {
        if (chunks.empty() || chunks.back().size == PrimeTable::ChunkSize)
            chunks.emplace_back();
        PrimeTable::Chunk& piece = chunks.back();
        if (piece.size == piece.capacity) {
            // The first chunk doubles from a small size; later ones are taken whole at once.
            const std::size_t wanted =
                chunks.size() > 1
                    ? PrimeTable::ChunkSize
                    : std::min(PrimeTable::ChunkSize, std::max<std::size_t>(1024, 2 * piece.capacity));
            const quint64 bytes = m_table.bytesReserved() + (wanted - piece.capacity) * sizeof(quint64);
            const bool allowed = m_table.m_size == 0 || bytes <= m_table.m_budget;
            if (!allowed || !piece.Reserve(wanted)) {
                if (piece.size == 0)
                    chunks.pop_back();
                break;
            }
        }
        const std::size_t count = std::min(primes.size() - taken, piece.capacity - piece.size);
        std::memcpy(piece.data + piece.size, primes.data() + taken, count * sizeof(quint64));
        piece.size += count;
        m_table.m_size += count;
        taken += count;
    }
    return taken;
}

void PrimeTableWriter::Reserve(quint64 count)
{
    auto& chunks = m_table.m_chunks;
    if (chunks.size() != 1 || chunks.front().capacity >= PrimeTable::ChunkSize)
        return;
    PrimeTable::Chunk& piece = chunks.front();
    const auto wanted = static_cast<std::size_t>(std::min<quint64>(count, PrimeTable::ChunkSize));
    if (wanted > piece.capacity &&
        m_table.bytesReserved() + (wanted - piece.capacity) * sizeof(quint64) <= m_table.m_budget)
        piece.Reserve(wanted);
}

void PrimeTableWriter::Clear()
{
    m_table.m_chunks.clear();
    m_table.m_size = 0;
}
