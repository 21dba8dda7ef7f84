// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileCheck.h"

#include "messages/core/Localisation.h"
#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimesFileAccess.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The writer's text, as ParallelFigures hands it in order, compared with the file's bytes.
class Comparison {
  public:
    Comparison(QFile& file, const std::atomic<bool>* stop, const PrimesFileProgress& progress)
        : m_file(file), m_stop(stop), m_progress(progress)
    {
    }

    using Outcome = PrimesFileCheckResult::Outcome;

    bool Header(quint64 count)
    {
        const QByteArray header = PrimesFileHeaderLine(count);
        const std::optional<std::size_t> same =
            Compare(header.constData(), static_cast<std::size_t>(header.size()));
        // A wrong header: no prime is sound.
        if (same)
            m_outcome = Outcome::Damaged;
        return m_outcome == Outcome::Sound;
    }

    // A piece of the primes' text: each prime's figures come after the separator that ends the
    // prime before (a TAB, or CR LF at a line's end), and the last line end comes alone.
    bool Piece(const char* text, std::size_t bytes)
    {
        const std::optional<std::size_t> same = Compare(text, bytes);
        if (same) {
            Damage(*same, std::string_view(text, bytes));
            return false;
        }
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
        m_lastSound = end > 0 ? FiguresBefore(piece, end) : m_lastPrime;
        m_lastPrime = last;
        return true;
    }

    // The primes handed so far: all of them but the last have their separator compared.
    void Primes(quint64 handed) { m_soundCount = handed - 1; }

    // The end of the text, `count` primes: the file has no byte more.
    void End(quint64 count)
    {
        if (m_outcome != Outcome::Sound)
            return;
        m_soundCount = count;
        m_lastSound = m_lastPrime;
        char extra = 0;
        if (m_file.read(&extra, 1) != 0)
            m_outcome = Outcome::Damaged;
    }

    PrimesFileCheckResult Result() const { return {m_outcome, m_soundCount, m_lastSound}; }

  private:
    static bool IsFigure(char c) { return c >= '0' && c <= '9'; }

    // The number whose figures end at `end` in `text`.
    static quint64 FiguresBefore(std::string_view text, std::size_t end)
    {
        std::size_t start = end;
        while (start > 0 && IsFigure(text[start - 1]))
            --start;
        quint64 value = 0;
        for (std::size_t i = start; i < end; ++i)
            value = value * 10 + static_cast<quint64>(text[i] - '0');
        return value;
    }

    // Reads as many bytes as `text` holds and compares; where the first difference lies (the
    // file's end included), or nothing when all are the same or the outcome is decided otherwise.
    std::optional<std::size_t> Compare(const char* text, std::size_t bytes)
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
        const auto same =
            static_cast<std::size_t>(std::mismatch(text, text + got, m_fileBytes.data()).first - text);
        if (same < bytes)
            return same;
        m_compared += bytes;
        if (m_progress)
            m_progress(m_compared, 0);
        return std::nullopt;
    }

    // The first wrong byte lies `same` bytes into `piece`: the primes whose separator lies whole
    // before it are sound.
    void Damage(std::size_t same, std::string_view piece)
    {
        m_outcome = Outcome::Damaged;
        for (std::size_t i = 0; i < same; ++i) {
            if (piece[i] != '\t' && piece[i] != '\n')
                continue;
            ++m_soundCount;
            const std::size_t figuresEnd = piece[i] == '\n' ? i - 1 : i;
            m_lastSound = figuresEnd > 0 && IsFigure(piece[figuresEnd - 1]) ? FiguresBefore(piece, figuresEnd)
                                                                            : m_lastPrime;
        }
    }

    QFile& m_file;
    const std::atomic<bool>* m_stop;
    const PrimesFileProgress& m_progress;
    std::vector<char> m_fileBytes;
    quint64 m_compared = 0;
    quint64 m_soundCount = 0;
    quint64 m_lastSound = 0;
    // The last prime of the pieces compared so far, whose separator is still to come.
    quint64 m_lastPrime = 0;
    Outcome m_outcome = Outcome::Sound;
};

} // namespace

PrimesFileCheckResult PrimesFileCheck(const QString& path,
                                      quint64 upTo,
                                      quint64 count,
                                      int perLine,
                                      const std::atomic<bool>* stop,
                                      const PrimesFileProgress& progress)
{
    using Outcome = PrimesFileCheckResult::Outcome;
    QFile file;
    if (perLine < 1 || !OpenRegularFileForReading(file, path))
        return {Outcome::Unreadable, 0, 0};
    try {
        Comparison comparison(file, stop, progress);
        if (!comparison.Header(count))
            return comparison.Result();
        // The text is made on worker threads as the writer makes it, and compared here in order.
        ParallelFigures figures(
            {static_cast<quint64>(perLine), '\t', "\r\n", true},
            upTo,
            [&](const char* text, std::size_t bytes) { return comparison.Piece(text, bytes); },
            [&](quint64 handed) { comparison.Primes(handed); });
        const SieveEnd sieved =
            SieveRange(2, upTo, nullptr, [&](const PrimeRun& run) { return figures.Add(run); });
        if (sieved == SieveEnd::MemoryFull)
            return {Outcome::Unreadable, 0, 0};
        if (sieved == SieveEnd::Completed && figures.primes() == count && figures.Finish())
            comparison.End(count);
        return comparison.Result();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    return {Outcome::Unreadable, 0, 0};
}
