// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"

#include <string_view>
#include <vector>

// Reads the primes file's text piece by piece, in any cut, and checks the values as they come:
// - the first line is a header when it holds " : " (the count follows it), otherwise primes;
// - fields are separated by TABs and read as their leading decimal digits; a field reading 0
//   (empty, not a number) ends its line; CR, LF and CR LF all end a line;
// - the first four values must be 2, 3, 5, 7; every later value must be the next prime, which a
//   sieve over the table read so far tells; the first value that is not ends the reading.
class PrimesFileParser {
  public:
    explicit PrimesFileParser(quint64 budget);

    // Takes the next piece of text; false once reading may stop (the outcome is decided).
    bool Feed(std::string_view text);
    // The outcome once the whole text was fed.
    PrimesFileReadResult Finish();
    // The outcome of a file that could not be read.
    PrimesFileReadResult Fail();

  private:
    enum class Mode { FirstLine, FieldStart, Digits, SkipField, SkipLine, Done };
    enum class Verdict { Reading, Table, NotPrimesFile, ReadError, MemoryFull };

    void Value(quint64 value);
    void LineEnd();
    void CheckPending();

    quint64 m_budget;
    Mode m_mode = Mode::FirstLine;
    Verdict m_verdict = Verdict::Reading;
    std::string m_firstLine;
    bool m_hasHeader = false;
    // The file is this program's own: its header ("Nombre de Nombres Premiers : N"), or zeros in
    // the first line. Wrong values in it are damage.
    bool m_headerIsOurs = false;
    quint64 m_headerCount = 0;
    quint64 m_digits = 0;
    bool m_overflow = false;
    quint64 m_values = 0;
    // Layout: values on the current line, on the first line of values, lines of values ended.
    quint64 m_lineValues = 0;
    quint64 m_firstLineValues = 0;
    quint64 m_valueLines = 0;
    std::vector<quint64> m_head;
    std::vector<quint64> m_pending;
    quint64 m_pendingMax = 0;
    PrimeTable m_table;
};
