// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/ParallelFigures.h"
#include "primes/core/FiguresWriter.h"

#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Primes a piece holds: its text is a few hundred kilobytes, large for a write and small for the
// caches, and a short listing still gives every worker a piece.
constexpr std::size_t PiecePrimes = std::size_t{1} << 14;
// The text buffers together, whatever the cores; the least they may shrink to under a tight
// address space.
constexpr std::size_t BufferBytes = std::size_t{12} << 20;
constexpr std::size_t LeastBufferBytes = std::size_t{1} << 20;
// More pieces would only take memory: they are written far faster than this many can wait.
constexpr std::size_t MostPieces = 256;
// A table's primes are decoded into a buffer of this many, which stays in the cache.
constexpr std::size_t DecodedPrimes = 2048;
// Room made beforehand for the primes of a piece kept whole (see PrimeRun).
constexpr std::size_t WideAPiece = 16;
// FiguresWriter may write this far past a number's end.
constexpr std::size_t WriteSlack = 32;

std::size_t FigureCount(quint64 n)
{
    std::size_t length = 1;
    for (; n >= 10; n /= 10)
        ++length;
    return length;
}

} // namespace

std::size_t ParallelFigures::TextBufferBytes()
{
    std::size_t bytes = BufferBytes;
    while (bytes > LeastBufferBytes && !WorkerThreads::RoomFor(bytes))
        bytes /= 2;
    return bytes;
}

ParallelFigures::ParallelFigures(Layout layout, quint64 largest, Sink sink, Done done)
    : m_layout(layout), m_sink(std::move(sink)), m_done(std::move(done))
{
    if (m_layout.perLine < 1)
        m_layout.perLine = 1;
    if (m_layout.lineEnd.empty() || m_layout.lineEnd.size() > 2)
        m_layout.lineEnd = "\n";
    const std::size_t perPrime = FigureCount(largest) + std::max<std::size_t>(m_layout.lineEnd.size(), 1);
    const std::size_t textBytes = PiecePrimes * perPrime + WriteSlack;
    const std::size_t pieceBytes = textBytes + PiecePrimes;
    const std::size_t pieces = std::clamp<std::size_t>(TextBufferBytes() / pieceBytes, 2, MostPieces);
    m_piecePrimes = PiecePrimes;
    m_pieces.resize(pieces);
    for (Piece& piece : m_pieces) {
        piece.text.resize(textBytes);
        piece.halfGaps.reserve(PiecePrimes);
        // Gaps too wide for a byte come only far above 10^11, a few a piece at most.
        piece.wide.reserve(WideAPiece);
    }
    const unsigned wanted = static_cast<unsigned>(std::min<std::size_t>(WorkerThreads::Cores(), pieces - 1));
    const unsigned workers = WorkerThreads::Affordable(wanted, 0);
    m_workers.reserve(workers);
    for (unsigned w = 0; w < workers; ++w) {
        std::optional<std::thread> worker = WorkerThreads::Start([this] { Work(); });
        if (!worker)
            break; // fewer workers, or none: the calling thread writes what is left
        m_workers.push_back(std::move(*worker));
    }
}

ParallelFigures::~ParallelFigures()
{
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_queuedMore.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

ParallelFigures::Piece& ParallelFigures::NextFree()
{
    while (!m_failed && m_queued - m_handed == m_pieces.size())
        m_failed = !WriteOldest();
    return m_pieces[m_queued % m_pieces.size()];
}

void ParallelFigures::Queue()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_queued;
    }
    m_queuedMore.notify_one();
}

bool ParallelFigures::Add(const PrimeRun& run)
{
    PrimeRun::Walk walk(run);
    const PrimeRun::Wide* const wideEnd = run.wide.data() + run.wide.size();
    for (std::size_t start = 0; start < run.size() && !m_failed;) {
        const std::size_t count = std::min(m_piecePrimes, run.size() - start);
        Piece& piece = NextFree();
        if (m_failed)
            break;
        piece.table = nullptr;
        piece.index = m_primes;
        piece.count = count;
        piece.first = walk.value();
        const auto gaps = run.halfGaps.subspan(start, count - 1);
        piece.halfGaps.assign(gaps.begin(), gaps.end());
        piece.wide.clear();
        for (const PrimeRun::Wide* wide = walk.wide(); wide != wideEnd && wide->rank < start + count; ++wide)
            piece.wide.push_back({wide->rank - start, wide->value});
        Queue();
        m_primes += count;
        // On to the next piece's first prime, at once over gaps that all fit their byte.
        const std::size_t steps = std::min(count, run.size() - 1 - start);
        if (walk.wide() == wideEnd || walk.wide()->rank > start + steps)
            walk.Skip(start, steps);
        else
            for (std::size_t g = start; g < start + steps; ++g)
                walk.Step(g);
        start += count;
    }
    return !m_failed;
}

bool ParallelFigures::Add(const PrimeTable& table, quint64 index, quint64 count)
{
    for (quint64 done = 0; done < count && !m_failed;) {
        const auto size = static_cast<std::size_t>(std::min<quint64>(m_piecePrimes, count - done));
        Piece& piece = NextFree();
        if (m_failed)
            break;
        piece.table = &table;
        piece.index = m_primes;
        piece.first = index + done; // the rank in the table of its first prime
        piece.count = size;
        Queue();
        m_primes += size;
        done += size;
    }
    return !m_failed;
}

bool ParallelFigures::WriteOldest()
{
    Piece& piece = m_pieces[m_handed % m_pieces.size()];
    if (m_workers.empty()) {
        Format(piece);
    } else {
        std::unique_lock lock(m_mutex);
        m_formatted.wait(lock, [&] { return piece.formatted; });
    }
    const bool taken = m_sink(piece.text.data(), piece.textBytes);
    {
        const std::lock_guard lock(m_mutex);
        piece.formatted = false;
        ++m_handed;
        // With no worker, the piece counts as taken once written.
        m_taken = std::max(m_taken, m_handed);
    }
    if (!taken)
        return false;
    m_written += piece.count;
    if (m_done)
        m_done(m_written);
    return true;
}

bool ParallelFigures::Finish()
{
    while (!m_failed && m_handed < m_queued)
        m_failed = !WriteOldest();
    if (m_failed)
        return false;
    if (m_primes == 0 && !m_layout.closeEmpty)
        return true;
    return m_sink(m_layout.lineEnd.data(), m_layout.lineEnd.size());
}

void ParallelFigures::Format(Piece& piece) const
{
    char* out = piece.text.data();
    FiguresWriter figures;
    quint64 column = piece.index % m_layout.perLine;
    bool first = piece.index == 0;
    const auto put = [&](quint64 prime) {
        if (!first) {
            if (column == 0) {
                // One or two characters: a call to copy them would cost more than the figures.
                out[0] = m_layout.lineEnd[0];
                out[1] = m_layout.lineEnd.back();
                out += m_layout.lineEnd.size();
            } else {
                *out++ = m_layout.between;
            }
        }
        first = false;
        out = figures.Write(prime, out);
        if (++column == m_layout.perLine)
            column = 0;
    };
    if (piece.table != nullptr) {
        std::array<quint64, DecodedPrimes> decoded;
        for (std::size_t done = 0; done < piece.count;) {
            const std::size_t wanted = std::min(DecodedPrimes, piece.count - done);
            const std::size_t got =
                piece.table->Read(piece.first + done, std::span<quint64>(decoded.data(), wanted));
            if (got == 0)
                break;
            for (std::size_t i = 0; i < got; ++i)
                put(decoded[i]);
            done += got;
        }
    } else {
        const PrimeRun run{piece.first, piece.halfGaps, piece.wide};
        PrimeRun::Walk walk(run);
        put(walk.value());
        for (std::size_t g = 0; g < run.halfGaps.size(); ++g) {
            walk.Step(g);
            put(walk.value());
        }
    }
    piece.textBytes = static_cast<std::size_t>(out - piece.text.data());
}

void ParallelFigures::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queuedMore.wait(lock, [this] { return m_quit || m_taken < m_queued; });
        if (m_quit)
            return;
        Piece& piece = m_pieces[m_taken++ % m_pieces.size()];
        lock.unlock();
        Format(piece);
        lock.lock();
        piece.formatted = true;
        m_formatted.notify_one();
    }
}
