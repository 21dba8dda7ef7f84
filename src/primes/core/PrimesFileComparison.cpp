// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileComparison.h"

#include "primes/core/PrimesFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Compares a file, read once from front to back, with the text it should hold, and finds how many
// primes at its start are sound. Header, Piece and End each read on from where the last call left
// the file, so they must follow the order of the text. Because a prime is proved only by the
// separator after it, m_lastPrime carries a piece's last figures over to the next piece.
bool IsFigure(char c)
{
    return c >= '0' && c <= '9';
}

// The number whose figures end at `end` in `text`.
quint64 FiguresBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end;
    while (start > 0 && IsFigure(text[start - 1]))
        --start;
    quint64 value = 0;
    for (std::size_t i = start; i < end; ++i)
        value = value * 10 + static_cast<quint64>(text[i] - '0');
    return value;
}

} // namespace

// The device, the stop flag and the progress callback are held by reference or pointer, so they
// must outlive this object.
PrimesFileComparison::PrimesFileComparison(QIODevice& file,
                                           const std::atomic<bool>* stop,
                                           const PrimesFileProgress& progress)
    : m_file(file), m_stop(stop), m_progress(progress)
{
}

bool PrimesFileComparison::Header(quint64 count)
{
    const QByteArray header = PrimesFileHeaderLine(count);
    const std::optional<std::size_t> same =
        Compare(header.constData(), static_cast<std::size_t>(header.size()));
    // A wrong header: no prime is sound.
    if (same)
        m_outcome = Outcome::Damaged;
    return m_outcome == Outcome::Sound;
}

bool PrimesFileComparison::Piece(const char* text, std::size_t bytes)
{
    const std::optional<std::size_t> same = Compare(text, bytes);
    if (same) {
        Damage(*same, std::string_view(text, bytes));
        return false;
    }
    // Compare also returns nothing when stopped or when a read fails; only the outcome tells these
    // from equal bytes.
    if (m_outcome != Outcome::Sound)
        return false;
    // The last prime whose separator was compared: the one before the piece's last figures.
    const std::string_view piece(text, bytes);
    std::size_t end = piece.size();
    while (end > 0 && IsFigure(piece[end - 1]))
        --end;
    const quint64 last = end < piece.size() ? FiguresBefore(piece, piece.size()) : m_lastPrime;
    while (end > 0 && !IsFigure(piece[end - 1]))
        --end;
    // Set before m_lastPrime changes, as it may need the previous piece's prime. "\t7\r\n11" gives
    // 7 here and 11 as last; "\t11" has no earlier figures, so the previous prime, its TAB now
    // compared, becomes the sound one.
    m_lastSound = end > 0 ? FiguresBefore(piece, end) : m_lastPrime;
    m_lastPrime = last;
    return true;
}

void PrimesFileComparison::End(quint64 count)
{
    if (m_outcome != Outcome::Sound)
        return;
    m_soundCount = count;
    m_lastSound = m_lastPrime;
    char extra = 0;
    if (m_file.read(&extra, 1) != 0)
        m_outcome = Outcome::Damaged;
}

std::optional<std::size_t> PrimesFileComparison::Compare(const char* text, std::size_t bytes)
{
    if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) {
        m_outcome = Outcome::Stopped;
        return std::nullopt;
    }
    if (m_fileBytes.size() < bytes)
        m_fileBytes.resize(bytes);
    const auto wanted = static_cast<qint64>(bytes);
    qint64 got = 0;
    while (got < wanted) {
        const qint64 n = m_file.read(m_fileBytes.data() + got, wanted - got);
        if (n < 0) {
            m_outcome = Outcome::Unreadable;
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    // memcmp compares a word at a time; the byte that differs is looked for only once one does.
    const auto length = static_cast<std::size_t>(got);
    // The length goes first, since the buffer past `got` may hold an earlier piece's bytes. A file
    // ending after 5 equal bytes of 8 gives 5.
    if (length < bytes || std::memcmp(text, m_fileBytes.data(), bytes) != 0)
        return static_cast<std::size_t>(std::mismatch(text, text + length, m_fileBytes.data()).first - text);
    m_compared += bytes;
    if (m_progress)
        m_progress(m_compared, 0);
    return std::nullopt;
}

void PrimesFileComparison::Damage(std::size_t same, std::string_view piece)
{
    m_outcome = Outcome::Damaged;
    for (std::size_t i = 0; i < same; ++i) {
        if (piece[i] != '\t' && piece[i] != '\n')
            continue;
        ++m_soundCount;
        // A line end counts at its LF, with the figures ending before the CR. For "\t7\r\n11" and
        // same = 4, the TAB proves m_lastPrime and the LF proves 7: two more sound primes.
        const std::size_t figuresEnd = piece[i] == '\n' ? i - 1 : i;
        m_lastSound = figuresEnd > 0 && IsFigure(piece[figuresEnd - 1]) ? FiguresBefore(piece, figuresEnd)
                                                                        : m_lastPrime;
    }
}
