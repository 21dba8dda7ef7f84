// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"
#include "primes/core/PrimeTableWriter.h"

#include <QtGlobal>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

// Turns primes into text on worker threads and hands the text on in order, on the calling thread:
// the primes file and the listing. The primes are given in order (runs of the sieve, or a stretch
// of a table) and cut into pieces of a fixed number of primes; each piece is written into a text
// buffer of its own by whichever worker is free, and the buffers go to `sink` in the order of the
// primes. The text is exactly what one thread writing the primes one after the other gives.
//
// The buffers in flight are bounded by memory (TextBufferBytes), never by the cores: more cores
// give more workers over the same buffers. Without a worker (one core, threads refused) each piece
// is written on the calling thread.
class ParallelFigures {
  public:
    // How the primes stand in the text: `perLine` a line, `between` between two of a line,
    // `lineEnd` (one or two characters) after each line (and after the last prime, by Finish).
    struct Layout {
        quint64 perLine = 1;
        char between = '\t';
        std::string_view lineEnd = "\n";
        // The line end even when no prime was given (a file's empty list).
        bool closeEmpty = false;
    };
    // Takes a piece of text in order; false stops the writing (the output refused it).
    using Sink = std::function<bool(const char* text, std::size_t bytes)>;
    // Hears how many primes the sink took so far, after each piece it took.
    using Done = std::function<void(quint64 primes)>;

    // `largest` bounds every prime to come (it sizes the buffers). Every buffer is made here, where
    // a refusal (std::bad_alloc) can still be told.
    ParallelFigures(Layout layout, quint64 largest, Sink sink, Done done = {});
    ParallelFigures(const ParallelFigures&) = delete;
    ParallelFigures& operator=(const ParallelFigures&) = delete;
    ~ParallelFigures();

    // The next primes: a run of the sieve, or `count` primes of `table` from `index` on (the table
    // is only read, by the workers, until Finish). False once the sink refused a piece.
    bool Add(const PrimeRun& run);
    bool Add(const PrimeTable& table, quint64 index, quint64 count);
    // Hands every piece left to the sink, then the last line end (when a prime was given). True
    // when the sink took everything.
    bool Finish();
    quint64 primes() const { return m_primes; }

    // The memory the text buffers of a save or a listing may take together: a fixed amount, less
    // where the address space left (WorkerThreads::RoomFor) has no room for it.
    static std::size_t TextBufferBytes();

  private:
    struct Piece {
        quint64 index = 0; // of its first prime among all
        std::size_t count = 0;
        const PrimeTable* table = nullptr; // or else the run below
        quint64 first = 0;
        std::vector<quint8> halfGaps;
        std::vector<PrimeRun::Wide> wide;
        std::vector<char> text;
        std::size_t textBytes = 0;
        bool formatted = false;
    };
    Piece& NextFree();
    void Queue();
    bool WriteOldest();
    void Format(Piece& piece) const;
    void Work();

    Layout m_layout;
    const Sink m_sink;
    const Done m_done;
    std::size_t m_piecePrimes = 0;
    std::vector<Piece> m_pieces; // a ring: piece n in m_pieces[n % size]
    quint64 m_primes = 0;        // given so far
    quint64 m_written = 0;       // primes handed to the sink
    bool m_failed = false;

    std::mutex m_mutex;
    std::condition_variable m_queuedMore; // the workers wait on it
    std::condition_variable m_formatted;  // the calling thread waits on it
    quint64 m_queued = 0;                 // pieces given to the workers
    quint64 m_taken = 0;                  // pieces a worker took
    quint64 m_handed = 0;                 // pieces handed to the sink
    bool m_quit = false;
    std::vector<std::thread> m_workers;
};
