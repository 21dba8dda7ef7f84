// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFile.h"
#include "primes/core/FiguresWriter.h"
#include "primes/core/PrimesFileParser.h"

#include "messages/core/Localisation.h"
#include "number/core/SharedValues.h"
#include "ui_services/core/DurableFile.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Text is handed to the file in pieces of this size: the whole text never sits in memory. Progress
// is reported between pieces, so they are small enough for a progress bar to move smoothly
// (a 500 MB file gives about 500 reports) and large enough to cost nothing in speed.
constexpr std::size_t WriteChunk = std::size_t{1} << 20;
constexpr qint64 ReadChunk = qint64{1} << 20;
// Primes are taken from the table in pieces of this many, decoded into a buffer that stays in
// the cache.
constexpr std::size_t ReadPiece = 4096;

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

PrimesFileReadResult ReadDevice(QIODevice& device, quint64 budget, const PrimesFileProgress& progress)
{
    PrimesFileParser parser(budget);
    ProgressSteps steps(progress, static_cast<quint64>(std::max<qint64>(device.size(), 0)));
    std::vector<char> buffer(static_cast<std::size_t>(ReadChunk));
    quint64 done = 0;
    for (;;) {
        const qint64 got = device.read(buffer.data(), ReadChunk);
        if (got < 0)
            return parser.Fail();
        if (got == 0)
            break;
        if (!parser.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            break;
        done += static_cast<quint64>(got);
        steps.at(done);
    }
    return parser.Finish();
}

// The replacement takes the replaced file's owner, group and permissions: a run as root must not
// hand another user's file to root. Each may be refused by the system; the data matter more.
void KeepOwnership(int fd, const QString& replaced)
{
    struct stat info {};
    if (fd < 0 || ::stat(QFile::encodeName(replaced).constData(), &info) != 0)
        return;
    // The owner first: changing it clears the set-id bits that the mode then puts back. When the
    // owner may not be given, the group alone may still be (a group the writer belongs to).
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
        // The new file stays the writer's.
    }
    if (::fchmod(fd, info.st_mode & 07777) != 0) {
        // The new file keeps the writer's default permissions.
    }
}

// Hands full pieces of text to the file on a thread of its own, so that the next piece is being
// formatted while the last one is written: the writer then keeps pace with the file system. Three
// pieces go round: the one being filled, the one waiting, the one being written.
class OverlappedWriter {
  public:
    OverlappedWriter(DurableFile& file, std::size_t pieceSize)
        : m_file(file), m_pieceSize(pieceSize), m_waiting(pieceSize), m_thread([this] { Run(); })
    {
    }
    ~OverlappedWriter() { Finish(); }
    OverlappedWriter(const OverlappedWriter&) = delete;
    OverlappedWriter& operator=(const OverlappedWriter&) = delete;

    // Gives the first `bytes` of `piece` to the file and puts an empty piece of the same size in
    // its place; false once a write has failed (nothing more is written then).
    bool Hand(std::vector<char>& piece, std::size_t bytes)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_full || m_failed; });
        if (m_failed)
            return false;
        piece.swap(m_waiting);
        m_waitingBytes = bytes;
        m_full = true;
        m_changed.notify_all();
        return true;
    }

    // Waits for the last write; true when every write succeeded.
    bool Finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

  private:
    void Run()
    {
        // The piece's size as the constructor was given it: m_waiting may already be swapped by
        // Hand, under the lock, while this thread starts.
        std::vector<char> writing(m_pieceSize);
        for (;;) {
            std::size_t bytes = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_full || m_done; });
                if (!m_full)
                    return;
                writing.swap(m_waiting);
                bytes = m_waitingBytes;
                m_full = false;
            }
            m_changed.notify_all();
            if (!m_file.write(QByteArrayView(writing.data(), static_cast<qsizetype>(bytes)))) {
                const std::lock_guard lock(m_mutex);
                m_failed = true;
                m_changed.notify_all();
                return;
            }
        }
    }

    DurableFile& m_file;
    const std::size_t m_pieceSize;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_waiting;
    std::size_t m_waitingBytes = 0;
    bool m_full = false;
    bool m_done = false;
    bool m_failed = false;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace

bool PrimesFileWrite(const QString& path,
                     const PrimeTable& table,
                     int perLine,
                     const PrimesFileProgress& progress,
                     QString* cause)
{
    const auto failed = [&](const DurableFile& file) {
        if (cause)
            *cause = file.errorText();
        return false;
    };
    if (perLine < 1)
        perLine = Shared::NbreNbPparLigneDefault;
    if (path.isEmpty())
        return false;
    const PrimesFilePathKind kind = PrimesFilePathKindOf(path);
    if (kind != PrimesFilePathKind::Regular && kind != PrimesFilePathKind::Missing)
        return false;
    DurableFile file(path);
    if (!file.open())
        return failed(file);
    if (kind == PrimesFilePathKind::Regular)
        KeepOwnership(file.handle(), path);

    const quint64 total = table.size();
    ProgressSteps steps(progress, total);
    const QByteArray header =
        Localisation::Txt_NbreDeNbPrem().toUtf8() + " : " + QByteArray::number(total) + "\r\n";
    if (!file.write(header))
        return failed(file);

    // Room past the flush mark for a line end and a prime's fixed-length copy: a piece is handed
    // over between two primes.
    std::vector<char> text(WriteChunk + 64);
    char* out = text.data();
    char* flushAt = text.data() + WriteChunk;
    OverlappedWriter writer(file, text.size());
    const auto writeFailed = [&] {
        writer.Finish();
        return failed(file);
    };
    FiguresWriter figures;
    quint64 index = 0;
    int column = 0;
    std::vector<quint64> piece(ReadPiece);
    while (index < total) {
        const std::size_t count = table.Read(index, piece);
        for (const quint64 prime : std::span<const quint64>(piece.data(), count)) {
            if (column == perLine) {
                *out++ = '\r';
                *out++ = '\n';
                column = 0;
            } else if (column > 0) {
                *out++ = '\t';
            }
            out = figures.Write(prime, out);
            ++column;
            if (out >= flushAt) {
                if (!writer.Hand(text, static_cast<std::size_t>(out - text.data())))
                    return writeFailed();
                out = text.data();
                flushAt = text.data() + WriteChunk;
                steps.at(index);
            }
            ++index;
        }
        if (count == 0)
            break;
    }
    *out++ = '\r';
    *out++ = '\n';
    if (!writer.Hand(text, static_cast<std::size_t>(out - text.data())) || !writer.Finish())
        return writeFailed();
    steps.at(total);
    return file.commit() || failed(file);
}

PrimesFileReadResult PrimesFileRead(const QString& path, quint64 budget, const PrimesFileProgress& progress)
{
    QFile file;
    PrimesFileStamp stamp;
    if (!OpenRegularFileForReading(file, path, &stamp)) {
        PrimesFileParser parser(budget);
        PrimesFileReadResult failed = parser.Fail();
        if (PrimesFilePathKindOf(path) == PrimesFilePathKind::NotRegular)
            failed.outcome = PrimesFileOutcome::NotRegularFile;
        return failed;
    }
    PrimesFileReadResult read = ReadDevice(file, budget, progress);
    read.stamp = stamp;
    return read;
}

PrimesFileReadResult PrimesFileReadBytes(QByteArrayView bytes, quint64 budget)
{
    PrimesFileParser parser(budget);
    parser.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    return parser.Finish();
}
