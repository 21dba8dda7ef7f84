// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileCheck.h"

#include <QIODevice>

#include <atomic>
#include <optional>
#include <string_view>
#include <vector>

// The writer's text, as ParallelFigures hands it in order, compared with the bytes of a file read
// from its start: the header first, then the primes' text piece by piece, then the end of the file.
// The primes before the first wrong byte are sound.
class PrimesFileComparison {
  public:
    using Outcome = PrimesFileCheckResult::Outcome;

    PrimesFileComparison(QIODevice& file, const std::atomic<bool>* stop, const PrimesFileProgress& progress);

    // The header announcing `count` primes; false when it is not the file's (no prime is sound).
    bool Header(quint64 count);
    // A piece of the primes' text: each prime's figures come after the separator that ends the
    // prime before (a TAB, or CR LF at a line's end), and the last line end comes alone.
    bool Piece(const char* text, std::size_t bytes);
    // The primes handed so far: all of them but the last have their separator compared.
    void Primes(quint64 handed) { m_soundCount = handed - 1; }
    // The end of the text, `count` primes: the file has no byte more.
    void End(quint64 count);

    PrimesFileCheckResult Result() const { return {m_outcome, m_soundCount, m_lastSound}; }

  private:
    // Reads as many bytes as `text` holds and compares; where the first difference lies (the
    // file's end included), or nothing when all are the same or the outcome is decided otherwise.
    std::optional<std::size_t> Compare(const char* text, std::size_t bytes);
    // The first wrong byte lies `same` bytes into `piece`: the primes whose separator lies whole
    // before it are sound.
    void Damage(std::size_t same, std::string_view piece);

    QIODevice& m_file;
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
