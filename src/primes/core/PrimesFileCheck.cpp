// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileCheck.h"

#include "primes/core/FiguresWriter.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimesFileAccess.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t Piece = std::size_t{1} << 20;

// The writer's text, piece by piece, compared with the file's bytes as it grows.
class Comparison {
  public:
    Comparison(QFile& file, int perLine, const std::atomic<bool>* stop, const PrimesFileProgress& progress)
        : m_file(file), m_perLine(perLine), m_stop(stop), m_progress(progress)
    {
        m_text.reserve(Piece + 64);
        m_fileBytes.resize(Piece + 64);
    }

    using Outcome = PrimesFileCheckResult::Outcome;

    bool Header(quint64 count)
    {
        const QByteArray header = PrimesFileHeaderLine(count);
        m_text.insert(m_text.end(), header.begin(), header.end());
        return Compare();
    }

    // One prime and the separator after it (a TAB, or CR LF at the end of a line or of the file).
    bool Prime(quint64 prime, bool last)
    {
        char figures[32];
        char* end = m_figures.Write(prime, figures);
        m_text.insert(m_text.end(), static_cast<const char*>(figures), static_cast<const char*>(end));
        ++m_column;
        if (m_column == m_perLine || last) {
            m_text.push_back('\r');
            m_text.push_back('\n');
            m_column = 0;
        } else {
            m_text.push_back('\t');
        }
        // The primes whose text ends in this piece, to tell which one a wrong byte falls in.
        m_ends.push_back({m_compared + m_text.size(), prime});
        ++m_index;
        return m_text.size() < Piece || Compare();
    }

    // Compares what waits; false once the outcome is known (damage, a stop, a read error).
    bool Compare()
    {
        if (m_stop != nullptr && m_stop->load(std::memory_order_relaxed)) {
            m_outcome = Outcome::Stopped;
            return false;
        }
        const auto wanted = static_cast<qint64>(m_text.size());
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = m_file.read(m_fileBytes.data() + got, wanted - got);
            if (n < 0) {
                m_outcome = Outcome::Unreadable;
                return false;
            }
            if (n == 0)
                break;
            got += n;
        }
        const auto same = static_cast<std::size_t>(
            std::mismatch(m_text.begin(), m_text.begin() + got, m_fileBytes.begin()).first - m_text.begin());
        if (same < m_text.size()) {
            Damage(m_compared + same);
            return false;
        }
        m_compared += m_text.size();
        m_soundCount = m_index;
        if (!m_ends.empty())
            m_lastSound = m_ends.back().prime;
        m_text.clear();
        m_ends.clear();
        if (m_progress)
            m_progress(m_compared, 0);
        return true;
    }

    // The end of the text: the file has no byte more.
    void End()
    {
        if (m_outcome != Outcome::Sound || !Compare())
            return;
        char extra = 0;
        if (m_file.read(&extra, 1) != 0)
            Damage(m_compared);
    }

    PrimesFileCheckResult Result() const { return {m_outcome, m_soundCount, m_lastSound}; }

  private:
    struct PrimeEnd {
        quint64 end; // the byte after its separator
        quint64 prime;
    };

    void Damage(quint64 at)
    {
        m_outcome = Outcome::Damaged;
        for (const PrimeEnd& e : m_ends) {
            if (e.end > at)
                break;
            ++m_soundCount;
            m_lastSound = e.prime;
        }
    }

    QFile& m_file;
    int m_perLine;
    const std::atomic<bool>* m_stop;
    const PrimesFileProgress& m_progress;
    FiguresWriter m_figures;
    std::vector<char> m_text;
    std::vector<char> m_fileBytes;
    std::vector<PrimeEnd> m_ends;
    int m_column = 0;
    quint64 m_index = 0;
    quint64 m_compared = 0;
    quint64 m_soundCount = 0;
    quint64 m_lastSound = 0;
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
        Comparison comparison(file, perLine, stop, progress);
        if (!comparison.Header(count))
            return comparison.Result();
        quint64 index = 0;
        const SieveEnd sieved = SieveRange(2, upTo, nullptr, [&](const PrimeRun& run) {
            PrimeRun::Walk walk(run);
            if (!comparison.Prime(walk.value(), ++index == count))
                return false;
            for (std::size_t g = 0; g < run.halfGaps.size(); ++g) {
                walk.Step(g);
                if (!comparison.Prime(walk.value(), ++index == count))
                    return false;
            }
            return true;
        });
        if (sieved == SieveEnd::Completed && index == count)
            comparison.End();
        else if (sieved == SieveEnd::MemoryFull)
            return {Outcome::Unreadable, 0, 0};
        return comparison.Result();
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    return {Outcome::Unreadable, 0, 0};
}
