// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileParser.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimesFileFigures.h"

#include "messages/core/Localisation.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr std::array<quint64, 4> FirstPrimes{2, 3, 5, 7};
// The header is looked for in the first line's first bytes only; a longer first line is primes.
constexpr std::size_t HeaderSearch = 4096;
// Values wait in batches of this size for the sieve to check them.
constexpr std::size_t PendingBatch = std::size_t{1} << 20;
// A value too large for the table: it never matches a prime.
constexpr quint64 Unholdable = std::numeric_limits<quint64>::max();

bool IsDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}
bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

PrimesFileParser::PrimesFileParser(quint64 budget) : m_budget(budget)
{
    m_table.setMemoryBudget(budget);
}

PrimesFileParser::~PrimesFileParser()
{
    if (m_checker.joinable())
        m_checker.join();
}

const char* PrimesFileParser::FastFields(const char* p, const char* end)
{
    // The 16 bytes looked at for figures, and a line end after 15 figures, stay inside the piece.
    constexpr std::ptrdiff_t Margin = 24;
    while (end - p >= Margin && m_mode == Mode::FieldStart) {
        // A leading 0 (a value of 0 ends the line) and anything unusual go to the state machine.
        if (static_cast<unsigned char>(*p - '1') > 8)
            break;
        quint64 value = 0;
        const int figures = PrimesFileFigures::Read(p, value);
        if (figures >= 16)
            break; // 16 figures or more: read by the state machine
        const char* const q = p + figures;
        const char separator = *q;
        const bool lineEnd = IsLineEnd(separator);
        if (separator != '\t' && !lineEnd)
            break; // a field that goes on: read again by the state machine
        if (m_verdict == Verdict::Reading && m_head.size() == FirstPrimes.size()) {
            // Value() without its rare cases, for the millions of values after the first four.
            ++m_lineValues;
            ++m_values;
            m_pending.push_back(value);
            m_pendingMax = std::max(m_pendingMax, value);
            if (m_pending.size() >= PendingBatch)
                CheckPending();
        } else {
            Value(value);
        }
        if (lineEnd) {
            // CR LF is one line end and an empty line, which adds nothing.
            p = q + (separator == '\r' && q[1] == '\n' ? 2 : 1);
            LineEnd();
        } else {
            p = q + 1;
        }
    }
    return p;
}

bool PrimesFileParser::Feed(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    if (m_mode == Mode::FirstLine) {
        const char* stop = p;
        while (stop < end && !IsLineEnd(*stop) && m_firstLine.size() + std::size_t(stop - p) < HeaderSearch)
            ++stop;
        m_firstLine.append(p, stop);
        if (stop == end && m_firstLine.size() < HeaderSearch)
            return true; // the first line goes on in the next piece
        std::string_view line = m_firstLine;
        if (line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        const auto colon = line.find(" : ");
        m_mode = Mode::FieldStart;
        // Zeros where text should be are what a crash or a disk fault leaves in a file.
        m_headerIsOurs = line.find('\0') != std::string_view::npos;
        if (colon != std::string_view::npos) {
            m_hasHeader = true;
            m_headerIsOurs =
                m_headerIsOurs || line.starts_with(Localisation::Txt_NbreDeNbPrem().toStdString());
            for (std::size_t i = colon + 3;
                 i < line.size() && IsDigit(line[i]) && m_headerCount < Unholdable / 10;
                 ++i)
                m_headerCount = m_headerCount * 10 + quint64(line[i] - '0');
            m_mode = Mode::SkipLine;
        } else {
            const std::string firstLine(line);
            m_firstLine.clear();
            if (!Feed(firstLine))
                return false;
        }
        m_firstLine.clear();
        m_firstLine.shrink_to_fit();
        p = stop;
    }

    while (p < end && m_mode != Mode::Done) {
        switch (m_mode) {
        case Mode::FieldStart:
            p = FastFields(p, end);
            if (m_mode != Mode::FieldStart)
                break;
            while (p < end && *p == ' ')
                ++p;
            if (p == end)
                break;
            if (!IsDigit(*p)) {
                m_mode = Mode::SkipLine; // reads as 0: the rest of the line is ignored
                break;
            }
            m_digits = 0;
            m_overflow = false;
            m_mode = Mode::Digits;
            [[fallthrough]];
        case Mode::Digits:
            while (p < end && IsDigit(*p)) {
                const auto digit = quint64(*p - '0');
                if (m_digits > (Unholdable - digit) / 10)
                    m_overflow = true;
                else
                    m_digits = m_digits * 10 + digit;
                ++p;
            }
            if (p == end)
                break;
            if (!m_overflow && m_digits == 0) {
                m_mode = Mode::SkipLine;
                break;
            }
            m_mode = Mode::SkipField;
            Value(m_overflow ? Unholdable : m_digits);
            break;
        case Mode::SkipField:
            while (p < end && *p != '\t' && !IsLineEnd(*p))
                ++p;
            if (p == end)
                break;
            if (*p == '\t') {
                ++p;
                m_mode = Mode::FieldStart;
            } else {
                m_mode = Mode::SkipLine;
            }
            break;
        case Mode::SkipLine:
            while (p < end && !IsLineEnd(*p))
                ++p;
            if (p == end)
                break;
            ++p;
            LineEnd();
            m_mode = Mode::FieldStart;
            break;
        case Mode::FirstLine:
        case Mode::Done:
            break;
        }
    }
    return m_mode != Mode::Done;
}

void PrimesFileParser::LineEnd()
{
    if (m_lineValues == 0)
        return;
    if (m_valueLines++ == 0)
        m_firstLineValues = m_lineValues;
    m_lineValues = 0;
}

void PrimesFileParser::Value(quint64 value)
{
    ++m_lineValues;
    if (m_verdict != Verdict::Reading)
        return;
    ++m_values;
    if (m_head.size() < FirstPrimes.size()) {
        if (value != FirstPrimes[m_head.size()]) {
            m_verdict = Verdict::NotPrimesFile;
            m_mode = Mode::Done;
            return;
        }
        m_head.push_back(value);
        return;
    }
    m_pending.push_back(value);
    m_pendingMax = std::max(m_pendingMax, value);
    if (m_pending.size() >= PendingBatch)
        CheckPending();
}

void PrimesFileParser::CheckPending()
{
    if (!WaitForCheck())
        return;
    std::swap(m_pending, m_checking);
    const quint64 highest = m_pendingMax;
    m_pending.clear();
    m_pendingMax = 0;
    m_checker = std::thread([this, highest] { m_checkVerdict = Check(m_checking, highest); });
}

void PrimesFileParser::CheckLastBatch()
{
    if (!WaitForCheck() || m_pending.empty())
        return;
    m_verdict = Check(m_pending, m_pendingMax);
    if (m_verdict != Verdict::Reading)
        m_mode = Mode::Done;
    m_pending.clear();
    m_pendingMax = 0;
}

bool PrimesFileParser::WaitForCheck()
{
    if (m_checker.joinable())
        m_checker.join();
    if (m_checkVerdict != Verdict::Reading) {
        m_verdict = m_checkVerdict;
        m_mode = Mode::Done;
        m_pending.clear();
        return false;
    }
    return true;
}

PrimesFileParser::Verdict PrimesFileParser::Check(const std::vector<quint64>& batch, quint64 highest)
{
    if (batch.empty())
        return Verdict::Reading;
    std::size_t cursor = 0;
    const SieveAccept accept = [&](std::span<const quint64> block) {
        std::size_t matched = 0;
        while (matched < block.size() && cursor < batch.size() && batch[cursor] == block[matched]) {
            ++matched;
            ++cursor;
        }
        return matched;
    };
    const SieveEnd end = SieveExtend(m_table, std::min(highest, PrimeTable::MaxValue), nullptr, accept);
    if (end == SieveEnd::MemoryFull)
        return Verdict::MemoryFull;
    return cursor < batch.size() ? Verdict::ReadError : Verdict::Reading;
}

PrimesFileReadResult PrimesFileParser::Finish()
{
    if (m_mode == Mode::FirstLine) {
        // The whole text is one line without a line end.
        m_mode = Mode::FieldStart;
        std::string firstLine;
        firstLine.swap(m_firstLine);
        std::string_view line = firstLine;
        if (line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (line.find(" : ") == std::string_view::npos)
            Feed(line);
    }
    if (m_mode == Mode::Digits && (m_overflow || m_digits != 0))
        Value(m_overflow ? Unholdable : m_digits);
    if (m_verdict == Verdict::Reading)
        CheckLastBatch();
    else if (m_checker.joinable())
        m_checker.join();
    LineEnd();

    PrimesFileReadResult result;
    result.table.setMemoryBudget(m_budget);
    // With one line only, the writer's count is that line's or more: the usual 10 then.
    result.perLine = m_valueLines > 1 ? m_firstLineValues : std::max<quint64>(m_firstLineValues, 10);
    if (m_verdict == Verdict::NotPrimesFile) {
        // Under this program's own header, wrong first values are damage, not someone else's file.
        result.outcome = m_headerIsOurs ? PrimesFileOutcome::ReadError : PrimesFileOutcome::NotPrimesFile;
        result.damaged = m_headerIsOurs;
        return result;
    }
    if (m_values == 0) {
        result.outcome = PrimesFileOutcome::Empty;
        return result;
    }
    if (m_head.size() < FirstPrimes.size()) {
        result.outcome = PrimesFileOutcome::ReadError;
        result.damaged = true;
        return result;
    }
    result.valuesRead = m_table.size();
    result.table = std::move(m_table);
    result.memoryFull = m_verdict == Verdict::MemoryFull;
    const bool sound = m_verdict == Verdict::Reading && (!m_hasHeader || m_headerCount == m_values);
    result.outcome = sound ? PrimesFileOutcome::Table : PrimesFileOutcome::ReadError;
    result.damaged = !sound && !result.memoryFull;
    result.countInFile = sound ? result.valuesRead : 0;
    return result;
}

PrimesFileReadResult PrimesFileParser::Fail()
{
    PrimesFileReadResult result;
    result.table.setMemoryBudget(m_budget);
    result.outcome = PrimesFileOutcome::ReadError;
    return result;
}
