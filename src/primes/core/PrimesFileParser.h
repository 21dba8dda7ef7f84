// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

// Reads the primes file's text piece by piece, in any cut, and checks the values as they come:
// - the first line is a header when it holds " : " (the count follows it), otherwise primes;
// - fields are separated by TABs and read as their leading decimal digits; a field reading 0
//   (empty, not a number) ends its line; CR, LF and CR LF all end a line;
// - the first four values must be 2, 3, 5, 7; every later value must be the next prime, which a
//   sieve over the table read so far tells; the first value that is not ends the reading;
// - a NUL byte in this program's own file (its header) is damage, and ends the reading.
//
// Memory: a refused allocation or thread ends the reading as the memory budget does (MemoryFull),
// with the values checked so far kept; nothing is thrown.
//
// Speed: the usual fields (figures then a TAB or a line end) are read by a short loop, the rest by
// the state machine. The values wait in batches; while the parser fills one batch, the sieve checks
// the one before on a second thread, which also appends it to the table.
class PrimesFileParser {
  public:
    explicit PrimesFileParser(quint64 budget);
    PrimesFileParser(const PrimesFileParser&) = delete;
    PrimesFileParser& operator=(const PrimesFileParser&) = delete;
    ~PrimesFileParser();

    // Takes the next piece of text; false once reading may stop (the outcome is decided).
    bool Feed(std::string_view text);
    // The outcome once the whole text was fed.
    PrimesFileReadResult Finish();
    // The outcome of a file that could not be read; `error` is the system's error number.
    PrimesFileReadResult Fail(int error = 0);
    // Memory was refused while reading (an allocation failed): the reading ends there, as at the
    // memory budget, keeping the values checked so far.
    void MemoryRefused();
    // The reading was stopped (Escape, a quit): it ends there, keeping the values checked so far.
    void Stopped();

  private:
    enum class Mode { FirstLine, FieldStart, Digits, SkipField, SkipLine, Done };
    enum class Verdict { Reading, Table, NotPrimesFile, ReadError, MemoryFull, Stopped };

    // The first line, gathered over the pieces: the end of the line in this piece, or nothing
    // while it goes on in the next one.
    std::optional<const char*> TakeFirstLine(const char* p, const char* end);
    // Reads the first line gathered: a header, or the first values. False once the reading ended.
    bool ReadFirstLine();
    // The header's count, after the " : " at `colon`; the rest of the line is skipped.
    void ReadHeader(std::string_view line, std::size_t colon);
    // One step of the state machine from p on, in the current mode; returns where it stopped.
    const char* Step(const char* p, const char* end);
    // The modes' steps: the start of a field (through the fast loops), its figures, the rest of a
    // field read, the rest of a line ignored.
    const char* FieldStart(const char* p, const char* end);
    const char* Digits(const char* p, const char* end);
    const char* SkipField(const char* p, const char* end);
    const char* SkipLine(const char* p, const char* end);
    void Value(quint64 value);
    void LineEnd();
    // Ends the reading with `verdict`, the values waiting checked first so that every sound value
    // read is kept.
    void EndReading(Verdict verdict);
    // A NUL byte, which text never holds: in this program's own file, what a crash or a disk
    // fault leaves, so damage told at once rather than after the rest of a huge file.
    bool NulIsDamage(char c);
    // Reads the well-formed fields from p on; returns where the state machine goes on.
    const char* FastFields(const char* p, const char* end);
    // FastFields for the millions of values after the first four, as long as each field has the
    // length of the one before; its counts kept in registers.
    const char* FastValues(const char* p, const char* end);
    // Hands the batch of values to the checking thread, after the batch before it is checked.
    void CheckPending();
    // Checks the last batch on this thread.
    void CheckLastBatch();
    // Check, with a refused allocation or thread taken as a full memory.
    Verdict CheckWithin(std::span<const quint64> batch, quint64 highest);
    // Waits for the checking thread; false when its batch broke the rules (the reading ends).
    bool WaitForCheck();
    // Sieves up to `highest` and appends the values of `batch` that are the next primes.
    Verdict Check(std::span<const quint64> batch, quint64 highest);

    // Values waiting to be checked, in a buffer that grows to a whole batch.
    struct Batch {
        std::unique_ptr<quint64[]> values;
        std::size_t size = 0;
        std::size_t capacity = 0;
        quint64 highest = 0;
        std::span<const quint64> view() const { return {values.get(), size}; }
        bool full() const { return size == capacity; }
        // Room for more values: the capacity doubles up to a whole batch. False when memory is
        // refused.
        bool Grow();
        void Clear()
        {
            size = 0;
            highest = 0;
        }
    };
    void Push(quint64 value)
    {
        if (m_pending.full() && !MakeRoom())
            return;
        m_pending.values[m_pending.size++] = value;
        m_pending.highest = std::max(m_pending.highest, value);
    }
    // Room for the next value: a whole batch goes to the check, a smaller one grows; false once
    // the reading has ended.
    bool MakeRoom();
    static constexpr std::size_t BatchSize = std::size_t{1} << 20;

    quint64 m_budget;
    Mode m_mode = Mode::FirstLine;
    Verdict m_verdict = Verdict::Reading;
    std::string m_firstLine;
    bool m_hasHeader = false;
    // The file is this program's own: its header ("Nombre de Nombres Premiers : N"), or zeros in
    // the first line. Wrong values in it are damage.
    bool m_headerIsOurs = false;
    quint64 m_headerCount = 0;
    // Something besides blanks, line ends and this program's own header was read: a file holding
    // no number is then someone else's text, not an empty primes file.
    bool m_content = false;
    quint64 m_digits = 0;
    // Figures of the last field read by FastFields: FastValues takes the next ones to be as long.
    int m_fieldLength = 0;
    bool m_overflow = false;
    quint64 m_values = 0;
    // Layout: values on the current line, on the first line of values, lines of values ended.
    quint64 m_lineValues = 0;
    quint64 m_firstLineValues = 0;
    quint64 m_valueLines = 0;
    std::vector<quint64> m_head;
    Batch m_pending;
    // The batch being checked by m_checker, and its outcome (read once the thread is joined).
    Batch m_checking;
    std::thread m_checker;
    Verdict m_checkVerdict = Verdict::Reading;
    PrimeTable m_table;
};
