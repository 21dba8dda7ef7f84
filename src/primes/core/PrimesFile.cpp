// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileParser.h"

#include "main_window/core/SharedValues.h"
#include "messages/core/Localisation.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Text is handed to the file in pieces of this size: the whole text never sits in memory.
constexpr std::size_t WriteChunk = std::size_t{4} << 20;
constexpr qint64 ReadChunk = qint64{4} << 20;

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

} // namespace

bool PrimesFileWrite(const QString& path,
                     const PrimeTable& table,
                     int perLine,
                     const PrimesFileProgress& progress)
{
    if (perLine < 1)
        perLine = Shared::NbreNbPparLigneDefault;
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    const quint64 total = table.size();
    ProgressSteps steps(progress, total);
    std::vector<char> text(WriteChunk + 64);
    char* out = text.data();
    char* const flushAt = text.data() + WriteChunk;
    auto flush = [&]() {
        const auto bytes = static_cast<qint64>(out - text.data());
        out = text.data();
        return file.write(text.data(), bytes) == bytes;
    };

    const QByteArray header =
        Localisation::Txt_NbreDeNbPrem().toUtf8() + " : " + QByteArray::number(total) + "\r\n";
    if (file.write(header) != header.size())
        return false;
    quint64 index = 0;
    int column = 0;
    for (std::size_t c = 0; c < table.chunkCount(); ++c) {
        for (const quint64 prime : table.chunk(c)) {
            if (column == perLine) {
                *out++ = '\r';
                *out++ = '\n';
                column = 0;
            } else if (column > 0) {
                *out++ = '\t';
            }
            out = std::to_chars(out, out + 24, prime).ptr;
            ++column;
            if (out >= flushAt) {
                if (!flush())
                    return false;
                steps.at(index);
            }
            ++index;
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    if (!flush())
        return false;
    steps.at(total);
    return file.commit();
}

PrimesFileReadResult PrimesFileRead(const QString& path, quint64 budget, const PrimesFileProgress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PrimesFileParser parser(budget);
        return parser.Fail();
    }
    return ReadDevice(file, budget, progress);
}

PrimesFileReadResult PrimesFileReadBytes(QByteArrayView bytes, quint64 budget)
{
    PrimesFileParser parser(budget);
    parser.Feed(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    return parser.Finish();
}
