// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeTable.h"
#include "primes/core/PrimeTableWriter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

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

std::span<const quint64> PrimeTable::chunk(std::size_t index) const
{
    const quint64 start = quint64{index} * ChunkSize;
    const quint64 count = std::min<quint64>(ChunkSize, m_size - start);
    return {m_chunks[index].get(), static_cast<std::size_t>(count)};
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
    std::size_t taken = 0;
    while (taken < primes.size()) {
        const std::size_t offset = m_table.m_size % PrimeTable::ChunkSize;
        if (offset == 0 && m_table.m_size / PrimeTable::ChunkSize == m_table.m_chunks.size()) {
            // A new chunk; the first one is needed whatever the budget.
            const quint64 bytes = m_table.bytesReserved() + PrimeTable::ChunkSize * sizeof(quint64);
            if (!m_table.m_chunks.empty() && bytes > m_table.m_budget)
                break;
            quint64* fresh = new (std::nothrow) quint64[PrimeTable::ChunkSize];
            if (fresh == nullptr)
                break;
            m_table.m_chunks.emplace_back(fresh);
        }
        const std::size_t count = std::min(primes.size() - taken, PrimeTable::ChunkSize - offset);
        std::memcpy(m_table.m_chunks.back().get() + offset, primes.data() + taken, count * sizeof(quint64));
        m_table.m_size += count;
        taken += count;
    }
    return taken;
}

void PrimeTableWriter::Clear()
{
    m_table.m_chunks.clear();
    m_table.m_size = 0;
}
