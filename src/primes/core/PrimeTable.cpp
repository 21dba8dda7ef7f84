// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimeTable.h"
#include "primes/core/PrimeTableWriter.h"

#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Stores ascending primes compactly: a block holds its first prime whole and the later ones as
// bytes of half the gap from the prime before. A zero byte marks a gap without a byte; that
// prime's whole value sits in a list of escapes sorted by index. Blocks live in chunks that the
// writer grows within a memory budget, and appending happens only at the end, so a refused append
// leaves a usable prefix. Reading goes forward from a block's start, adding gaps or replacing the
// value by an escape. The prime 2 is stored as 1, which the readers turn back into 2.
constexpr std::array<quint64, 4> DefaultPrimes{2, 3, 5, 7};
// The first chunk starts with this many blocks (a kilobyte) and doubles.
constexpr std::size_t FirstBlocks = 16;

} // namespace

PrimeTable::PrimeTable() : m_budget(DefaultMemoryBudget())
{
    // These four become a block with first = 1 and gap bytes 1, 1, 1, so the size is 4 and the
    // last prime 7.
    PrimeTableWriter(*this).Append(DefaultPrimes);
}

// Size and last values are zeroed in the source along with its lists, so a moved-from table is
// consistently empty, without even the four default primes. The budget is copied and stays with
// both.
PrimeTable::PrimeTable(PrimeTable&& other) noexcept
    : m_chunks(std::move(other.m_chunks)), m_escapes(std::move(other.m_escapes)),
      m_head(std::move(other.m_head)), m_size(std::exchange(other.m_size, 0)),
      m_last(std::exchange(other.m_last, 0)), m_lastStored(std::exchange(other.m_lastStored, 0)),
      m_budget(other.m_budget)
{
    other.m_chunks.clear();
    other.m_escapes.clear();
    other.m_head.clear();
}

PrimeTable& PrimeTable::operator=(PrimeTable&& other) noexcept
{
    if (this != &other) {
        m_chunks = std::move(other.m_chunks);
        m_escapes = std::move(other.m_escapes);
        m_head = std::move(other.m_head);
        m_size = std::exchange(other.m_size, 0);
        m_last = std::exchange(other.m_last, 0);
        m_lastStored = std::exchange(other.m_lastStored, 0);
        m_budget = other.m_budget;
        other.m_chunks.clear();
        other.m_escapes.clear();
        other.m_head.clear();
    }
    return *this;
}

PrimeTable::~PrimeTable() = default;

// Taking the pointer and leaving null behind keeps one owner for the blocks, so they are freed
// once. The blocks themselves do not move when the chunk does.
PrimeTable::Chunk::Chunk(Chunk&& other) noexcept
    : blocks(std::exchange(other.blocks, nullptr)), capacity(std::exchange(other.capacity, 0))
{
}

PrimeTable::Chunk& PrimeTable::Chunk::operator=(Chunk&& other) noexcept
{
    if (this != &other) {
        std::free(blocks);
        blocks = std::exchange(other.blocks, nullptr);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

PrimeTable::Chunk::~Chunk()
{
    std::free(blocks);
}

// Moves the chunk to a larger allocation, copying its first `used` blocks. On failure the old
// blocks and capacity are untouched; on success pointers into the old blocks are dead. `wanted`
// must be at least `used`.
bool PrimeTable::Chunk::Reserve(std::size_t wanted, std::size_t used)
{
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    const std::size_t bytes = wanted * BlockBytes;
    void* fresh = nullptr;
    // A size that is a whole number of 2 MB pages is aligned to them, so that the kernel can back
    // it with huge pages. The madvise is only a hint, and its result does not matter.
    if (bytes % HugePage == 0) {
        fresh = std::aligned_alloc(HugePage, bytes);
#ifdef MADV_HUGEPAGE
        if (fresh != nullptr)
            madvise(fresh, bytes, MADV_HUGEPAGE);
#endif
    } else {
        fresh = std::aligned_alloc(BlockBytes, bytes);
    }
    if (fresh == nullptr)
        return false;
    if (used > 0)
        std::memcpy(fresh, blocks, used * BlockBytes);
    std::free(blocks);
    blocks = static_cast<Block*>(fresh);
    capacity = wanted;
    return true;
}

// Binary search, which relies on the escapes being appended in ascending index. 0 means no escape
// at that index, as 0 is no prime.
quint64 PrimeTable::Escaped(quint64 index) const
{
    const auto found = std::lower_bound(
        m_escapes.begin(), m_escapes.end(), index, [](const Escape& e, quint64 i) { return e.index < i; });
    return found != m_escapes.end() && found->index == index ? found->value : 0;
}

// The index must be below the size; it is not checked here. Index 3 of the default table gives 1 +
// 2 * (1 + 1 + 1) = 7.
quint64 PrimeTable::operator[](quint64 index) const
{
    const quint64 block = index / BlockPrimes;
    const Block& b = BlockAt(block);
    const std::size_t slot = index % BlockPrimes;
    quint64 value = b.first;
    // Without a zero byte before the slot, the value is the first prime plus twice the sum of the
    // bytes, a simple loop with no escape to look up.
    if (std::memchr(b.gaps, 0, slot) == nullptr) {
        quint64 halves = 0;
        for (std::size_t k = 0; k < slot; ++k)
            halves += b.gaps[k];
        value += 2 * halves;
    } else {
        // An escape replaces the running value instead of adding to it, and the later gaps count
        // from there. Byte k leads to slot k + 1, hence the index searched.
        for (std::size_t k = 0; k < slot; ++k)
            value = b.gaps[k] != 0 ? value + 2 * quint64{b.gaps[k]} : Escaped(block * BlockPrimes + k + 1);
    }
    // Only the stored form of 2 can be 1 here, so this changes index 0 alone.
    return value + quint64(value == 1);
}

// Gaps decode only forwards, so the walk enters at the start of the target's block and steps up to
// it, fewer than BlockPrimes steps. An index at or past the size enters no block. The end is the
// size at construction.
PrimeTable::Walk::Walk(const PrimeTable& table, quint64 index)
    : m_table(&table), m_index(index), m_end(table.size())
{
    if (m_index >= m_end)
        return;
    const quint64 target = m_index;
    m_index = target - target % BlockPrimes;
    Enter(m_index / BlockPrimes);
    while (m_index < target)
        Next();
}

void PrimeTable::Walk::Enter(quint64 block)
{
    // The walk keeps a pointer into the chunk's storage, so it must not be used after an append
    // that makes the chunk grow, which frees the old blocks.
    m_block = &m_table->BlockAt(block);
    m_slot = 0;
    m_value = m_block->first;
}

// Returns how many values were written: fewer than `out` holds when the table ends first, 0 when
// `from` is past the end. Only the first value needs the indexed lookup; the rest follow from it.
std::size_t PrimeTable::Read(quint64 from, std::span<quint64> out) const
{
    if (from >= m_size || out.empty())
        return 0;
    const auto wanted = static_cast<std::size_t>(std::min<quint64>(out.size(), m_size - from));
    quint64 value = (*this)[from];
    out[0] = value;
    if (value == 2)
        value = 1; // as stored, for the gap to 3
    std::size_t count = 1;
    quint64 index = from + 1;
    // Block after block, a plain loop over the gap bytes.
    while (count < wanted) {
        const Block& block = BlockAt(index / BlockPrimes);
        std::size_t slot = index % BlockPrimes;
        // A block's first prime has no gap byte and is copied whole. Block 0 does not come through
        // here, as index is at least 1, so the stored 1 cannot leak out.
        if (slot == 0) {
            value = block.first;
            out[count++] = value;
            ++slot;
            ++index;
        }
        // Stops at the block's end or when the output is full. For four values from index 0, slot
        // is 1 and three are missing, so end is 4 and gaps 0 to 2 give 3, 5 and 7.
        const std::size_t end = std::min(BlockPrimes, slot + (wanted - count));
        for (; slot < end; ++slot, ++index) {
            const quint8 gap = block.gaps[slot - 1];
            value = gap != 0 ? value + 2 * quint64{gap} : Escaped(index);
            out[count++] = value;
        }
    }
    return count;
}

// Decodes only what earlier calls have not: with 4 known and 10 wanted, indices 4 to 9 are read.
// The cache stays right because appends do not change existing primes and Clear empties it. A
// later, longer call may reallocate and invalidate the returned span.
std::span<const quint64> PrimeTable::Head(std::size_t count)
{
    const auto wanted = static_cast<std::size_t>(std::min<quint64>(count, m_size));
    if (m_head.size() < wanted) {
        const std::size_t known = m_head.size();
        m_head.resize(wanted);
        Read(known, std::span(m_head).subspan(known));
    }
    return std::span<const quint64>(m_head).first(wanted);
}

quint64 PrimeTable::bytesReserved() const
{
    // Capacities rather than sizes, since the budget limits what is held, used or not.
    quint64 bytes = m_escapes.capacity() * sizeof(Escape) + m_head.capacity() * sizeof(quint64);
    for (const auto& piece : m_chunks)
        bytes += piece.capacity * BlockBytes;
    return bytes;
}

void PrimeTable::reset()
{
    PrimeTableWriter writer(*this);
    // Clearing sets the size to 0, which exempts the next first block from the budget in NewBlock.
    // The budget itself is kept.
    writer.Clear();
    writer.Append(DefaultPrimes);
}

quint64 PrimeTable::DefaultMemoryBudget()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return quint64{1} << 30;
    // Half the physical memory, so 8 GB on a machine with 16; one gigabyte when the system does
    // not tell.
    return quint64(pages) * quint64(pageSize) / 2;
}

std::vector<quint64> PrimeTable::toVector() const
{
    std::vector<quint64> out(m_size);
    Read(0, out);
    return out;
}

// Makes room for the block that starts at the current size, so it is called only when the size is
// a multiple of BlockPrimes. False leaves the stored primes as they were.
bool PrimeTableWriter::NewBlock()
{
    auto& chunks = m_table.m_chunks;
    const quint64 block = m_table.m_size / PrimeTable::BlockPrimes;
    const std::size_t inChunk = block % PrimeTable::ChunkBlocks;
    if (inChunk == 0 && block / PrimeTable::ChunkBlocks == chunks.size()) {
        try {
            chunks.emplace_back();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    PrimeTable::Chunk& piece = chunks.back();
    if (inChunk < piece.capacity)
        return true;
    // The first chunk doubles from a small size; later ones are taken whole at once.
    const std::size_t wanted =
        chunks.size() > 1 ? PrimeTable::ChunkBlocks
                          : std::min(PrimeTable::ChunkBlocks, std::max(FirstBlocks, 2 * piece.capacity));
    // Counts only the growth, as the chunk's present capacity is already in bytesReserved. The
    // first chunk goes 16, 32, 64 blocks and so on, up to ChunkBlocks.
    const quint64 bytes = m_table.bytesReserved() + (wanted - piece.capacity) * PrimeTable::BlockBytes;
    // Within the budget, and within the address space left under a limit with room to spare.
    const bool allowed =
        m_table.m_size == 0 || (bytes <= m_table.m_budget &&
                                WorkerThreads::RoomFor((wanted - piece.capacity) * PrimeTable::BlockBytes));
    if (allowed && piece.Reserve(wanted, inChunk))
        return true;
    // A chunk that got no storage is taken out again, so that the list holds only chunks with
    // blocks.
    if (piece.capacity == 0)
        chunks.pop_back();
    return false;
}

// Indices must arrive in ascending order for Escaped to find them. The list is doubled by hand (4,
// 8, 16) so that the budget is checked before the vector allocates.
bool PrimeTableWriter::NewEscape(quint64 index, quint64 value)
{
    auto& escapes = m_table.m_escapes;
    if (escapes.size() == escapes.capacity()) {
        const std::size_t wanted = std::max<std::size_t>(4, 2 * escapes.capacity());
        const quint64 bytes =
            m_table.bytesReserved() + (wanted - escapes.capacity()) * sizeof(PrimeTable::Escape);
        if (bytes > m_table.m_budget)
            return false;
        try {
            escapes.reserve(wanted);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    escapes.push_back({index, value});
    return true;
}

PrimeTable::Block* PrimeTableWriter::BlockForNext(std::size_t& slot)
{
    const quint64 blockIndex = m_table.m_size / PrimeTable::BlockPrimes;
    slot = m_table.m_size % PrimeTable::BlockPrimes;
    if (slot == 0 && !NewBlock())
        return nullptr;
    // Looked up after NewBlock, which may have moved the chunk's blocks.
    return &m_table.m_chunks[blockIndex / PrimeTable::ChunkBlocks]
                .blocks[blockIndex % PrimeTable::ChunkBlocks];
}

// Takes primes that ascend from the table's last one, and returns how many went in. A smaller
// number than given means memory was refused, and the table then ends exactly at that prefix.
std::size_t PrimeTableWriter::Append(std::span<const quint64> primes)
{
    PrimeTable& t = m_table;
    std::size_t taken = 0;
    while (taken < primes.size()) {
        const quint64 blockStart = t.m_size - t.m_size % PrimeTable::BlockPrimes;
        std::size_t slot = 0;
        PrimeTable::Block* const next = BlockForNext(slot);
        if (next == nullptr)
            break;
        PrimeTable::Block& block = *next;
        quint64 stored = t.m_lastStored;
        if (slot == 0) {
            // 1 stands for 2: the gap to 3 is then even like every other.
            stored = primes[taken] == 2 ? 1 : primes[taken];
            block.first = stored;
            ++taken;
            slot = 1;
        }
        // Locals through the loop: the byte stores may alias the table's own fields.
        quint64 index = blockStart + slot;
        bool full = false;
        for (; slot < PrimeTable::BlockPrimes && taken < primes.size(); ++slot, ++taken, ++index) {
            const quint64 p = primes[taken];
            const quint64 gap = p - stored;
            if (const quint8 half = PrimeRun::HalfGap(gap); half != 0) {
                block.gaps[slot - 1] = half;
            } else {
                // The escape is recorded before the prime counts as taken: when refused, index
                // still points at this prime and the size set below leaves it out.
                if (!NewEscape(index, p)) {
                    full = true;
                    break;
                }
                block.gaps[slot - 1] = 0;
            }
            stored = p;
        }
        t.m_size = index;
        t.m_lastStored = stored;
        t.m_last = stored == 1 ? 2 : stored;
        if (full)
            break;
    }
    return taken;
}

// `count` must be at least 1: a run of 3 primes is the first one, 2 gaps, and the wide entries of
// rank below 3. The result views the same storage as this run.
PrimeRun PrimeRun::Prefix(std::size_t count) const
{
    const auto wideIn =
        std::partition_point(wide.begin(), wide.end(), [count](const Wide& w) { return w.rank < count; });
    return {first, halfGaps.first(count - 1), wide.first(static_cast<std::size_t>(wideIn - wide.begin()))};
}

PrimeRunOf::PrimeRunOf(std::span<const quint64> values)
{
    if (values.empty())
        return;
    m_first = values.front();
    m_halfGaps.reserve(values.size() - 1);
    for (std::size_t rank = 1; rank < values.size(); ++rank) {
        const quint8 half = PrimeRun::HalfGap(values[rank] - values[rank - 1]);
        m_halfGaps.push_back(half);
        if (half == 0)
            m_wide.push_back({rank, values[rank]});
    }
}

std::size_t PrimeTableWriter::Append(const PrimeRun& run)
{
    // The run does not know its gap from the table's last prime, so its first prime goes in as a
    // value.
    if (Append(std::span<const quint64>(&run.first, 1)) == 0)
        return 0;
    if (run.halfGaps.empty())
        return 1;
    PrimeTable& t = m_table;
    const std::span<const quint8> gaps = run.halfGaps;
    const PrimeRun::Wide* const wideEnd = run.wide.data() + run.wide.size();
    PrimeRun::Walk walk(run);
    // The next prime of the run is rank k + 1; gaps[k] leads to it.
    std::size_t k = 0;
    bool full = false;
    while (k < gaps.size() && !full) {
        std::size_t slot = 0;
        PrimeTable::Block* const next = BlockForNext(slot);
        if (next == nullptr)
            break;
        PrimeTable::Block& block = *next;
        if (slot == 0) {
            // The prime opening a block is stored whole, so its gap byte is dropped and even a
            // wide gap needs no escape.
            walk.Step(k++);
            block.first = walk.value();
            slot = 1;
            ++t.m_size;
        }
        const std::size_t length = std::min(PrimeTable::BlockPrimes - slot, gaps.size() - k);
        // The gaps from k on lead to ranks k + 1 to k + length. With k = 10 and length = 20 these
        // are 11 to 30, so a next wide gap at rank 31 still allows the plain copy.
        if (walk.wide() == wideEnd || walk.wide()->rank > k + length) {
            // No wide gap here: the bytes as they are, the walk moved by their sum.
            std::memcpy(block.gaps + slot - 1, gaps.data() + k, length);
            walk.Skip(k, length);
            t.m_size += length;
            k += length;
        } else {
            for (const std::size_t end = k + length; k < end; ++k, ++slot) {
                // Tried before the walk steps, so that on refusal the walk's value is still the
                // last prime stored, which becomes the table's last below.
                if (gaps[k] == 0 && !NewEscape(t.m_size, walk.wide()->value)) {
                    full = true;
                    break;
                }
                walk.Step(k);
                block.gaps[slot - 1] = gaps[k];
                ++t.m_size;
            }
        }
    }
    t.m_lastStored = walk.value();
    t.m_last = walk.value();
    // The first prime and one for each of the k gaps taken.
    return k + 1;
}

// Sizes the first chunk in one go to spare the doubling and its copies. It is only a hint: when
// the budget or the allocator refuses, the chunk stays as it is and grows during the appends.
void PrimeTableWriter::Reserve(quint64 count)
{
    auto& chunks = m_table.m_chunks;
    if (chunks.size() != 1 || chunks.front().capacity >= PrimeTable::ChunkBlocks)
        return;
    PrimeTable::Chunk& piece = chunks.front();
    const quint64 blocks = (count + PrimeTable::BlockPrimes - 1) / PrimeTable::BlockPrimes;
    const auto wanted = static_cast<std::size_t>(std::min<quint64>(blocks, PrimeTable::ChunkBlocks));
    // Rounded up, so that a partly filled last block is copied too.
    const std::size_t used =
        static_cast<std::size_t>((m_table.m_size + PrimeTable::BlockPrimes - 1) / PrimeTable::BlockPrimes);
    if (wanted > piece.capacity &&
        m_table.bytesReserved() + (wanted - piece.capacity) * PrimeTable::BlockBytes <= m_table.m_budget)
        piece.Reserve(wanted, used);
}

// Leaves a table of size 0, without the default primes; reset puts those back. Shrinking the
// emptied lists asks for their memory back, which bytesReserved would otherwise still count.
void PrimeTableWriter::Clear()
{
    m_table.m_chunks.clear();
    m_table.m_escapes.clear();
    m_table.m_escapes.shrink_to_fit();
    m_table.m_head.clear();
    m_table.m_head.shrink_to_fit();
    m_table.m_size = 0;
    m_table.m_last = 0;
    m_table.m_lastStored = 0;
}
