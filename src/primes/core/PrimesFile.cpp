// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFile.h"
#include "primes/core/ParallelFigures.h"
#include "primes/core/PrimesFileParser.h"
#include "primes/core/PrimesFileReadAsWritten.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/SharedValues.h"
#include "primes/core/PrimeCount.h"
#include "primes/core/PrimeSieve.h"
#include "ui_services/core/DurableFile.h"
#include "ui_services/core/WorkerThreads.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadChunk = qint64{1} << 20;
// The table's primes are given to the writing in stretches of this many, a stop heard between two.
constexpr quint64 ReadPiece = quint64{1} << 20;

class ProgressSteps {
  public:
    ProgressSteps(const PrimesFileProgress& progress, quint64 total)
        : m_progress(progress), m_total(total), m_step(std::max<quint64>(total / 500, 1))
    {
    }
    void at(quint64 done)
    {
        if (m_progress && done >= m_next) {
            m_progress(done, m_total);
            m_next = done - done % m_step + m_step;
        }
    }

  private:
    const PrimesFileProgress& m_progress;
    quint64 m_total;
    quint64 m_step;
    quint64 m_next = 0;
};

PrimesFileReadResult ReadDevice(QIODevice& device,
                                quint64 budget,
                                const PrimesFileProgress& progress,
                                const std::atomic<bool>* stop)
{
    // A file exactly as this program writes it is compared with the writer's text, made on every
    // core. Anything else, damage included, is read by the parser from the start, which tells
    // what and where.
    if (std::optional<PrimesFileReadResult> written = PrimesFileReadAsWritten(device, budget, progress, stop))
        return std::move(*written);
    PrimesFileParser parser(budget);
    if (!device.seek(0))
        return parser.Fail(EIO);
    ProgressSteps steps(progress, static_cast<quint64>(std::max<qint64>(device.size(), 0)));
    try {
        std::vector<char> buffer(static_cast<std::size_t>(ReadChunk));
        quint64 done = 0;
        for (;;) {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                parser.Stopped();
                break;
            }
            const qint64 got = device.read(buffer.data(), ReadChunk);
            if (got < 0)
                return parser.Fail(EIO);
            if (got == 0)
                break;
            if (!parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got))))
                break;
            done += static_cast<quint64>(got);
            steps.at(done);
        }
    } catch (const std::bad_alloc&) {
        parser.MemoryRefused();
    }
    return parser.Finish();
}

// The replacement takes the replaced file's owner, group and permissions (`replaced`, a regular
// file): a run as root must not hand another user's file to root. Each may be refused by the
// system; the data matter more.
void KeepOwnership(int fd, const PrimesFileLook& replaced)
{
    if (fd < 0)
        return;
    // The owner first: changing it clears the set-id bits that the mode then puts back. When the
    // owner may not be given, the group alone may still be (a group the writer belongs to).
    if (::fchown(fd, replaced.owner, replaced.group) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.group) != 0) {
        // The new file stays the writer's.
    }
    if (::fchmod(fd, replaced.mode & 07777) != 0) {
        // The new file keeps the writer's default permissions.
    }
}

constexpr quint64 LargestUnit = 1'000'000'000'000;

enum class Rounding { Nearest, Up, Down };

// The quotient `value / unit` rounded as asked, `remainder` being what is left of the division.
quint64 Rounded(quint64 quotient, quint64 remainder, quint64 unit, Rounding rounding)
{
    const bool up = rounding == Rounding::Up        ? remainder > 0
                    : rounding == Rounding::Nearest ? remainder * 2 >= unit
                                                    : false;
    return quotient + (up ? 1 : 0);
}

// A size told to the user in decimal units, the French way: one decimal below a hundred units
// ("1,1 Go", "10,8 Mo"), whole units above ("412 Go"), bytes alone below a kilobyte. The unit is
// the largest the size reaches once rounded ("999,96 Mo" is "1,0 Go").
struct SizeFigures {
    QString figures;
    quint64 unit = 1;
};

SizeFigures FiguresFor(quint64 bytes, Rounding rounding)
{
    quint64 unit = 1;
    while (unit < LargestUnit && bytes / unit >= 1000)
        unit *= 1000;
    for (;;) {
        const quint64 quotient = bytes / unit;
        const quint64 remainder = bytes % unit;
        const quint64 tenths =
            Rounded(quotient * 10 + remainder * 10 / unit, remainder * 10 % unit, unit, rounding);
        if (unit > 1 && tenths < 1000)
            return {QString::number(tenths / 10) + u',' + QString::number(tenths % 10), unit};
        const quint64 whole = Rounded(quotient, remainder, unit, rounding);
        if (whole < 1000 || unit >= LargestUnit)
            return {QString::number(whole), unit};
        unit *= 1000;
    }
}

QString UnitName(quint64 unit)
{
    return QString::fromLatin1(unit >= LargestUnit     ? "To"
                               : unit >= 1'000'000'000 ? "Go"
                               : unit >= 1'000'000     ? "Mo"
                               : unit >= 1'000         ? "Ko"
                                                       : "octets");
}

// A no-break space, so that the figure and its unit never stand on two lines.
QString WithUnit(const SizeFigures& size)
{
    return size.figures + QChar(0x00a0) + UnitName(size.unit);
}

// The free space of the file system that takes a file at `path` (a link's target's); nothing
// when it cannot be told.
std::optional<quint64> FreeBytesBeside(const QString& path, bool link)
{
    const QFileInfo info(path);
    const QString folder = link ? QFileInfo(info.symLinkTarget()).absolutePath() : info.absolutePath();
    struct statvfs space {};
    if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0)
        return std::nullopt;
    return static_cast<quint64>(space.f_bavail) * static_cast<quint64>(space.f_frsize);
}

// "412 Go" and "80" (or "80 Mo" when the free space is in another unit): the size rounded up,
// the free space down, so that a size that does not fit never reads as one that does.
QStringList SizeAndFreeTexts(quint64 bytes, quint64 free)
{
    const SizeFigures size = FiguresFor(bytes, Rounding::Up);
    const SizeFigures room = FiguresFor(free, Rounding::Down);
    return {WithUnit(size), room.unit == size.unit ? room.figures : WithUnit(room)};
}

// Why `bytes` cannot be written beside `path`: the free space of its file system is smaller (with
// the replaced file still there until the new one is complete). Nothing when it fits or the free
// space cannot be told.
std::optional<QString> NoRoomFor(const QString& path, bool link, quint64 bytes)
{
    const std::optional<quint64> free = FreeBytesBeside(path, link);
    if (!free || bytes <= *free)
        return std::nullopt;
    return Fncts::FillTemplate(Localisation::Txt_CausePlaceManque(), SizeAndFreeTexts(bytes, *free));
}

} // namespace

bool PrimesFileWrite(const QString& path,
                     const PrimeTable& table,
                     int perLine,
                     const PrimesFileProgress& progress,
                     QString* cause)
{
    return PrimesFileWrite(
        path, PrimesSource{&table, table.last(), table.size(), nullptr}, perLine, progress, cause);
}

QString PrimesFileRoomText(const QString& path, quint64 bytes)
{
    const std::optional<quint64> free = FreeBytesBeside(path, QFileInfo(path).isSymLink());
    if (!free)
        return {};
    return Fncts::FillTemplate(Localisation::Txt_TailleFichNbPrem(), SizeAndFreeTexts(bytes, *free));
}

QString PrimesFileSizeText(quint64 bytes)
{
    return WithUnit(FiguresFor(bytes, Rounding::Nearest));
}

QByteArray PrimesFileHeaderStart()
{
    return Localisation::Txt_NbreDeNbPrem().toUtf8() + " : ";
}

QByteArray PrimesFileHeaderLine(quint64 count)
{
    return PrimesFileHeaderStart() + QByteArray::number(count) + "\r\n";
}

quint64 PrimesFileBytes(quint64 upTo, quint64 count, int perLine)
{
    if (perLine < 1)
        perLine = Shared::NbreNbPparLigneDefault;
    const auto header = static_cast<quint64>(PrimesFileHeaderLine(count).size());
    if (count == 0)
        return header + 2;
    // The figures, counted by how many each prime has; then a TAB between two primes of a line and
    // CR LF after each line.
    quint64 figures = 0;
    quint64 below = 0; // primes with fewer figures
    quint64 power = 10;
    for (quint64 length = 1; below < count; ++length, power *= 10) {
        const quint64 upToLength = power - 1 >= upTo ? count : PrimeCount::Pi(power - 1);
        figures += (upToLength - below) * length;
        below = upToLength;
    }
    const quint64 lines = (count + static_cast<quint64>(perLine) - 1) / static_cast<quint64>(perLine);
    return header + figures + (count - lines) + 2 * lines;
}

std::optional<quint64> PrimesFileRangeEnd(const QString& path, quint64 headerCount, quint64 perLine)
try {
    if (headerCount < 4 || headerCount > PrimeCount::Pi(Shared::NbreMax) || perLine < 1 || perLine > 999)
        return std::nullopt;
    const quint64 last = PrimeCount::NthPrime(headerCount);
    const auto size = static_cast<quint64>(std::max<qint64>(QFileInfo(path).size(), 0));
    if (size != PrimesFileBytes(last, headerCount, static_cast<int>(perLine)))
        return std::nullopt;
    return last;
} catch (const std::bad_alloc&) {
    // The counts refused for want of memory (a reading that filled it): the range is not known.
    return std::nullopt;
}

namespace {

// One writing of a primes file: a temporary beside it, the header, the primes, then the
// temporary in the file's place. Each step gives false on failure, the cause said in `cause`
// and the file at `path` untouched.
class PrimesFileWriting {
  public:
    PrimesFileWriting(const QString& path,
                      const PrimesSource& source,
                      int perLine,
                      const PrimesFileProgress& progress,
                      QString* cause)
        : m_path(path), m_source(source), m_perLine(perLine), m_steps(progress, source.count), m_cause(cause),
          m_file(path)
    {
    }

    // Only a regular file, a link to one, or nothing yet is replaced, and only when the new file
    // fits beside it.
    bool MayStart(const PrimesFileLook& now)
    {
        if (now.kind != PrimesFilePathKind::Regular && now.kind != PrimesFilePathKind::Missing)
            return false;
        const std::optional<QString> noRoom =
            NoRoomFor(m_path, now.link, PrimesFileBytes(m_source.upTo, m_source.count, m_perLine));
        return !noRoom || FailedBecause(*noRoom);
    }

    // Someone else's file named by a link: refused before anything is written, and again at the
    // moment of replacing (the link's target may have changed meanwhile).
    bool NoForeignLink(const PrimesFileLook& now, PrimesFileReplacement& replacement)
    {
        m_throughLink = now.link;
        if (const std::optional<QString> foreign = PrimesFileForeignLinkTarget(m_path)) {
            replacement.there = PrimesFileThereNow(*foreign);
            replacement.foreignLinkTarget = *foreign;
        }
        return replacement.foreignLinkTarget.isEmpty() ||
               FailedBecause(PrimesFileForeignLinkText(m_path, replacement.foreignLinkTarget));
    }

    // The temporary, given the replaced file's owner, group and permissions.
    bool Open(const PrimesFileLook& now)
    {
        if (!m_file.open())
            return Failed();
        if (now.kind == PrimesFilePathKind::Regular)
            KeepOwnership(m_file.handle(), now);
        return true;
    }

    bool WriteHeader() { return m_file.write(PrimesFileHeaderLine(m_source.count)) || Failed(); }

    // The primes are turned into text on worker threads and written here, in order.
    bool WritePrimes()
    {
        const auto write = [&](const char* text, std::size_t bytes) {
            m_writeFailed = !m_file.write(QByteArrayView(text, static_cast<qsizetype>(bytes)));
            return !m_writeFailed;
        };
        ParallelFigures figures({static_cast<quint64>(m_perLine), '\t', "\r\n", true},
                                m_source.upTo,
                                write,
                                [&](quint64 written) { m_steps.at(written); });
        const SieveEnd sieved = m_source.table != nullptr ? AddTable(figures) : AddSieved(figures);
        if (m_writeFailed)
            return Failed();
        if (Stopped() || figures.primes() != m_source.count) {
            // Stopped, or the count did not match what was sieved: the old file stays as it was.
            return FailedBecause(Stopped()                        ? Localisation::Txt_CauseEnregInterrompu()
                                 : sieved == SieveEnd::MemoryFull ? FileErrorCause(ENOMEM)
                                                                  : QString());
        }
        if (!figures.Finish())
            return Failed();
        m_steps.at(m_source.count);
        return true;
    }

    // The rule, on the file as it is at the very moment it goes.
    bool Commit(PrimesFileReplacement& replacement)
    {
        int keepError = 0;
        const auto keepWhatWouldBeLost = [&] {
            return KeepBesideIfLosing(
                m_file.target(), m_throughLink, m_source.count, replacement, &keepError);
        };
        if (m_file.commit(keepWhatWouldBeLost))
            return true;
        if (!replacement.foreignLinkTarget.isEmpty())
            return FailedBecause(PrimesFileForeignLinkText(m_path, replacement.foreignLinkTarget));
        if (!replacement.notKept)
            return Failed();
        return FailedBecause(FileErrorCause(keepError != 0 ? keepError : EIO));
    }

  private:
    bool Stopped() const
    {
        return m_source.stop != nullptr && m_source.stop->load(std::memory_order_relaxed);
    }

    // In stretches, so that a stop is heard within a moment.
    SieveEnd AddTable(ParallelFigures& figures)
    {
        const quint64 total = m_source.count;
        for (quint64 index = 0; index < total && !m_writeFailed && !Stopped(); index += ReadPiece)
            figures.Add(*m_source.table, index, std::min<quint64>(ReadPiece, total - index));
        return SieveEnd::Completed;
    }

    // The sieve hands its primes run by run, in order, on every core; a run is given whole before
    // the next is asked for, so the memory stays that of a few chunks.
    SieveEnd AddSieved(ParallelFigures& figures)
    {
        return SieveRange(
            2, m_source.upTo, nullptr, [&](const PrimeRun& run) { return figures.Add(run) && !Stopped(); });
    }

    bool Failed() { return FailedBecause(m_file.errorText()); }

    bool FailedBecause(const QString& why)
    {
        if (m_cause)
            *m_cause = why;
        return false;
    }

    const QString& m_path;
    const PrimesSource& m_source;
    int m_perLine;
    ProgressSteps m_steps;
    QString* m_cause;
    DurableFile m_file;
    bool m_writeFailed = false;
    bool m_throughLink = false;
};

} // namespace

bool PrimesFileWrite(const QString& path,
                     const PrimesSource& source,
                     int perLine,
                     const PrimesFileProgress& progress,
                     QString* cause,
                     PrimesFileReplacement* replacement,
                     const PrimesFileLook* lookedAt)
{
    PrimesFileReplacement byDefault;
    // Memory or a thread refused: the temporary is gone with its DurableFile, the file untouched.
    try {
        if (path.isEmpty())
            return false;
        const PrimesFileLook now = lookedAt != nullptr ? *lookedAt : PrimesFileLookAt(path);
        PrimesFileWriting writing(
            path, source, perLine < 1 ? Shared::NbreNbPparLigneDefault : perLine, progress, cause);
        PrimesFileReplacement& rule = replacement ? *replacement : byDefault;
        return writing.NoForeignLink(now, rule) && writing.MayStart(now) && writing.Open(now) &&
               writing.WriteHeader() && writing.WritePrimes() && writing.Commit(rule);
    } catch (const std::bad_alloc&) {
    } catch (const std::system_error&) {
    }
    if (cause)
        *cause = FileErrorCause(ENOMEM);
    return false;
}

PrimesFileReadResult PrimesFileRead(const QString& path,
                                    quint64 budget,
                                    const PrimesFileProgress& progress,
                                    const std::atomic<bool>* stop)
{
    QFile file;
    PrimesFileStamp stamp;
    if (!OpenRegularFileForReading(file, path, &stamp)) {
        const int openError = errno;
        const int error = openError != 0 ? openError : EIO;
        PrimesFileParser parser(budget);
        PrimesFileReadResult failed = parser.Fail(error);
        if (PrimesFilePathKindOf(path) == PrimesFilePathKind::NotRegular)
            failed.outcome = PrimesFileOutcome::NotRegularFile;
        failed.cause = PrimesFileReadProblem(path, openError);
        return failed;
    }
    PrimesFileReadResult read = ReadDevice(file, budget, progress, stop);
    read.stamp = stamp;
    if (read.outcome == PrimesFileOutcome::ReadError && !read.damaged && !read.memoryFull && !read.stopped)
        read.cause = Localisation::Txt_CauseErreurES();
    return read;
}

PrimesFileReadResult PrimesFileReadBytes(QByteArrayView bytes, quint64 budget)
{
    PrimesFileParser parser(budget);
    try {
        parser.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::bad_alloc&) {
        parser.MemoryRefused();
    }
    return parser.Finish();
}
