// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileParser.h"
#include "primes/core/PrimeSieve.h"
#include "primes/core/PrimesFileFigures.h"

#include "messages/core/Localisation.h"
#include "ui_services/core/WorkerThreads.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <optional>
#include <system_error>

namespace {

constexpr std::array<quint64, 4> FirstPrimes{2, 3, 5, 7};
// The header is looked for in the first line's first bytes only; a longer first line is primes.
constexpr std::size_t HeaderSearch = 4096;
// The first capacity of a batch: a small file needs no more.
constexpr std::size_t FirstBatchCapacity = 4096;
// The least reach of one step of the check's sieve: below it, a step costs its setting up.
constexpr quint64 MinSieveStep = quint64{1} << 16;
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
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || IsLineEnd(c);
}
bool IsOwnHeader(std::string_view line)
{
    return line.starts_with(Localisation::Txt_NbreDeNbPrem().toStdString());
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

namespace {

// The 16 bytes looked at for figures, and a line end after 15 figures, stay inside the piece.
constexpr std::ptrdiff_t Margin = 24;

} // namespace

const char* PrimesFileParser::FastValues(const char* p, const char* end)
{
    if (m_pending.full() && !MakeRoom())
        return p;
    // The loop's state lives in locals: stores to members would be reloaded after every value.
    quint64* out = m_pending.values.get() + m_pending.size;
    quint64* outEnd = m_pending.values.get() + m_pending.capacity;
    quint64 highest = m_pending.highest;
    quint64 lineValues = m_lineValues;
    const auto saveState = [&] {
        const auto added = static_cast<std::size_t>(out - m_pending.values.get()) - m_pending.size;
        m_values += added;
        m_pending.size += added;
        m_pending.highest = highest;
        m_lineValues = lineValues;
    };
    // Neighbouring primes have as many figures: each field is read as being as long as the one
    // before, so that where it ends is known before its figures are read (the processor then reads
    // field after field without waiting). A field of another length goes back to FastFields.
    const int length = m_fieldLength;
    while (end - p >= Margin) {
        quint64 value = 0;
        if (!PrimesFileFigures::ReadExactly(length, p, value))
            break;
        if (p[length] == '\t') [[likely]] {
            p += length + 1;
            ++lineValues;
        } else if (p[length] == '\r' && p[length + 1] == '\n') {
            p += length + 2;
            if (m_valueLines++ == 0)
                m_firstLineValues = lineValues + 1;
            lineValues = 0;
        } else {
            break;
        }
        *out++ = value;
        highest = std::max(highest, value);
        if (out == outEnd) {
            saveState();
            if (!MakeRoom())
                return p;
            out = m_pending.values.get() + m_pending.size;
            outEnd = m_pending.values.get() + m_pending.capacity;
            highest = m_pending.highest;
        }
    }
    saveState();
    return p;
}

const char* PrimesFileParser::FastFields(const char* p, const char* end)
{
    while (end - p >= Margin && m_mode == Mode::FieldStart) {
        if (m_verdict == Verdict::Reading && m_head.size() == FirstPrimes.size()) {
            p = FastValues(p, end);
            if (end - p < Margin || m_mode != Mode::FieldStart)
                break;
        }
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
        Value(value);
        m_fieldLength = figures;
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
        const std::optional<const char*> lineEnd = TakeFirstLine(p, end);
        if (!lineEnd)
            return true; // the first line goes on in the next piece
        if (!ReadFirstLine())
            return false;
        p = *lineEnd;
    }
    while (p < end && m_mode != Mode::Done)
        p = Step(p, end);
    return m_mode != Mode::Done;
}

std::optional<const char*> PrimesFileParser::TakeFirstLine(const char* p, const char* end)
{
    const char* stop = p;
    while (stop < end && !IsLineEnd(*stop) && m_firstLine.size() + std::size_t(stop - p) < HeaderSearch)
        ++stop;
    m_firstLine.append(p, stop);
    if (stop == end && m_firstLine.size() < HeaderSearch)
        return std::nullopt;
    return stop;
}

bool PrimesFileParser::ReadFirstLine()
{
    std::string_view line = m_firstLine;
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    m_mode = Mode::FieldStart;
    // Zeros where text should be are what a crash or a disk fault leaves in a file.
    m_headerIsOurs = line.find('\0') != std::string_view::npos;
    const auto colon = line.find(" : ");
    if (colon != std::string_view::npos) {
        ReadHeader(line, colon);
    } else {
        const std::string firstLine(line);
        m_firstLine.clear();
        if (!Feed(firstLine))
            return false;
    }
    m_firstLine.clear();
    m_firstLine.shrink_to_fit();
    return true;
}

void PrimesFileParser::ReadHeader(std::string_view line, std::size_t colon)
{
    m_hasHeader = true;
    m_content = !IsOwnHeader(line);
    m_headerIsOurs = m_headerIsOurs || !m_content;
    for (std::size_t i = colon + 3; i < line.size() && IsDigit(line[i]) && m_headerCount < Unholdable / 10;
         ++i)
        m_headerCount = m_headerCount * 10 + quint64(line[i] - '0');
    m_mode = Mode::SkipLine;
}

const char* PrimesFileParser::Step(const char* p, const char* end)
{
    switch (m_mode) {
    case Mode::FieldStart:
        return FieldStart(p, end);
    case Mode::Digits:
        return Digits(p, end);
    case Mode::SkipField:
        return SkipField(p, end);
    case Mode::SkipLine:
        return SkipLine(p, end);
    case Mode::FirstLine:
    case Mode::Done:
        break;
    }
    return end;
}

const char* PrimesFileParser::FieldStart(const char* p, const char* end)
{
    p = FastFields(p, end);
    if (m_mode != Mode::FieldStart)
        return p;
    while (p < end && *p == ' ')
        ++p;
    if (p == end)
        return p;
    if (!IsDigit(*p)) {
        if (!NulIsDamage(*p))
            m_mode = Mode::SkipLine; // reads as 0: the rest of the line is ignored
        return p;
    }
    m_content = true;
    m_digits = 0;
    m_overflow = false;
    m_mode = Mode::Digits;
    return p;
}

const char* PrimesFileParser::Digits(const char* p, const char* end)
{
    while (p < end && IsDigit(*p)) {
        const auto digit = quint64(*p - '0');
        if (m_digits > (Unholdable - digit) / 10)
            m_overflow = true;
        else
            m_digits = m_digits * 10 + digit;
        ++p;
    }
    if (p == end)
        return p;
    if (!m_overflow && m_digits == 0) {
        m_mode = Mode::SkipLine;
        return p;
    }
    m_mode = Mode::SkipField;
    Value(m_overflow ? Unholdable : m_digits);
    return p;
}

const char* PrimesFileParser::SkipField(const char* p, const char* end)
{
    for (; p < end && *p != '\t' && !IsLineEnd(*p) && !NulIsDamage(*p); ++p)
        m_content = m_content || !IsBlank(*p);
    if (p == end || m_mode == Mode::Done)
        return p;
    if (*p == '\t') {
        ++p;
        m_mode = Mode::FieldStart;
    } else {
        m_mode = Mode::SkipLine;
    }
    return p;
}

const char* PrimesFileParser::SkipLine(const char* p, const char* end)
{
    for (; p < end && !IsLineEnd(*p) && !NulIsDamage(*p); ++p)
        m_content = m_content || !IsBlank(*p);
    if (p == end || m_mode == Mode::Done)
        return p;
    ++p;
    LineEnd();
    m_mode = Mode::FieldStart;
    return p;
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
    Push(value);
}

bool PrimesFileParser::MakeRoom()
{
    if (m_pending.capacity >= BatchSize) {
        CheckPending();
        if (m_mode == Mode::Done)
            return false;
    }
    if (m_pending.full() && !m_pending.Grow()) {
        MemoryRefused();
        return false;
    }
    return true;
}

void PrimesFileParser::MemoryRefused()
{
    EndReading(Verdict::MemoryFull);
}

void PrimesFileParser::Stopped()
{
    EndReading(Verdict::Stopped);
}

void PrimesFileParser::EndReading(Verdict verdict)
{
    // What waits is checked first, so that every sound value read is kept.
    if (m_mode != Mode::Done && m_verdict == Verdict::Reading)
        CheckLastBatch();
    else if (m_checker.joinable())
        m_checker.join();
    if (m_verdict == Verdict::Reading)
        m_verdict = verdict;
    m_mode = Mode::Done;
    m_pending.Clear();
}

bool PrimesFileParser::NulIsDamage(char c)
{
    if (c != '\0' || !m_headerIsOurs)
        return false;
    m_content = true;
    EndReading(Verdict::ReadError);
    return true;
}

void PrimesFileParser::CheckPending()
{
    if (!WaitForCheck())
        return;
    std::swap(m_pending, m_checking);
    m_pending.Clear();
    std::optional<std::thread> checker =
        WorkerThreads::Affordable(1, 0) == 0 ? std::nullopt : WorkerThreads::Start([this] {
            m_checkVerdict = CheckWithin(m_checking.view(), m_checking.highest);
        });
    if (checker)
        m_checker = std::move(*checker);
    else // No second thread: the batch is checked here, before the next one is read.
        m_checkVerdict = CheckWithin(m_checking.view(), m_checking.highest);
}

PrimesFileParser::Verdict PrimesFileParser::CheckWithin(std::span<const quint64> batch, quint64 highest)
{
    try {
        return Check(batch, highest);
    } catch (const std::bad_alloc&) {
        return Verdict::MemoryFull;
    } catch (const std::system_error&) {
        return Verdict::MemoryFull;
    }
}

void PrimesFileParser::CheckLastBatch()
{
    if (!WaitForCheck() || m_pending.size == 0)
        return;
    m_verdict = CheckWithin(m_pending.view(), m_pending.highest);
    if (m_verdict != Verdict::Reading)
        m_mode = Mode::Done;
    m_pending.Clear();
}

bool PrimesFileParser::WaitForCheck()
{
    if (m_checker.joinable())
        m_checker.join();
    if (m_checkVerdict != Verdict::Reading) {
        m_verdict = m_checkVerdict;
        m_mode = Mode::Done;
        m_pending.Clear();
        return false;
    }
    return true;
}

bool PrimesFileParser::Batch::Grow()
{
    const std::size_t wanted = capacity == 0 ? FirstBatchCapacity : std::min(2 * capacity, BatchSize);
    if (wanted <= capacity)
        return true;
    // Not value-initialised: a batch is written before it is read.
    std::unique_ptr<quint64[]> grown(new (std::nothrow) quint64[wanted]);
    if (!grown)
        return false;
    std::copy_n(values.get(), size, grown.get());
    values = std::move(grown);
    capacity = wanted;
    return true;
}

PrimesFileParser::Verdict PrimesFileParser::Check(std::span<const quint64> batch, quint64 highest)
{
    if (batch.empty())
        return Verdict::Reading;
    std::size_t cursor = 0;
    // The sieve's run, prime after prime, against the values of the batch from the cursor on.
    const SieveAccept accept = [&](const PrimeRun& run) {
        PrimeRun::Walk walk(run);
        for (std::size_t g = 0;; walk.Step(g++)) {
            if (cursor == batch.size() || batch[cursor] != walk.value())
                return g;
            ++cursor;
            if (g + 1 == run.size())
                return run.size();
        }
    };
    // In steps that at most double the table's reach: a value far beyond the next primes (a stray
    // figure, a damaged line) is then rejected by a short sieve, not after sieving up to it. A
    // sound batch spans much less than the table's reach, so it takes one step.
    const quint64 target = std::min(highest, PrimeTable::MaxValue);
    SieveEnd end = SieveEnd::Completed;
    for (quint64 reach = m_table.last();
         end == SieveEnd::Completed && reach < target && cursor < batch.size();) {
        reach = std::min(target, 2 * reach + MinSieveStep);
        end = SieveExtend(m_table, reach, nullptr, accept);
    }
    if (end == SieveEnd::MemoryFull)
        return Verdict::MemoryFull;
    return cursor < batch.size() ? Verdict::ReadError : Verdict::Reading;
}

PrimesFileReadResult PrimesFileParser::Finish()
{
    // The whole text is one line without a line end: read as if it had one, header or values.
    if (m_mode == Mode::FirstLine)
        Feed("\n");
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
    result.headerCount = m_hasHeader ? m_headerCount : 0;
    if (m_verdict == Verdict::Stopped) {
        // Whatever the rest holds, what was read is kept: the sound values, or else 2, 3, 5, 7.
        result.outcome = PrimesFileOutcome::ReadError;
        result.stopped = true;
        if (m_head.size() == FirstPrimes.size()) {
            result.valuesRead = m_table.size();
            result.table = std::move(m_table);
        }
        return result;
    }
    if (m_verdict == Verdict::NotPrimesFile) {
        // Under this program's own header, wrong first values are damage, not someone else's file.
        result.outcome = m_headerIsOurs ? PrimesFileOutcome::ReadError : PrimesFileOutcome::NotPrimesFile;
        result.damaged = m_headerIsOurs;
        return result;
    }
    if (m_values == 0) {
        // Only blanks (or this program's header over them) is an empty primes file. Text without
        // a number is someone else's file, or damage under this program's own header.
        if (!m_content)
            result.outcome = PrimesFileOutcome::Empty;
        else
            result.outcome = m_headerIsOurs ? PrimesFileOutcome::ReadError : PrimesFileOutcome::NotPrimesFile;
        result.damaged = m_content && m_headerIsOurs;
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
    result.stopped = m_verdict == Verdict::Stopped;
    const bool sound = m_verdict == Verdict::Reading && (!m_hasHeader || m_headerCount == m_values);
    result.outcome = sound ? PrimesFileOutcome::Table : PrimesFileOutcome::ReadError;
    result.damaged = !sound && !result.memoryFull && !result.stopped;
    result.countInFile = sound ? result.valuesRead : 0;
    return result;
}

PrimesFileReadResult PrimesFileParser::Fail(int error)
{
    PrimesFileReadResult result;
    result.table.setMemoryBudget(m_budget);
    result.outcome = PrimesFileOutcome::ReadError;
    result.systemError = error;
    return result;
}
