// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeyOracle.h"

#include "primes/core/PrimesFile.h"
#include "support/gui/FileBytes.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

// Detects files under a folder whose contents were lost between two looks. look records the size,
// hash, prime count and settings form of each file, and check compares the stored record with a
// new one. A changed or missing file is a loss unless it was empty, kept at least its number of
// primes, stayed settings text or has an identical copy in its folder. Both check and
// acceptCurrent replace the record, so each comparison starts from the previous look.
bool Temporary(const QString& name)
{
    return name.contains(QStringLiteral(".tmp-")) || name.endsWith(QStringLiteral(".lock"));
}

bool SettingsText(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // Turning each CR into LF lets one split serve all line ends; a CR LF pair only adds a blank
    // line, which is accepted.
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');
    return std::all_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.trimmed().isEmpty() || line.contains(" :@: ");
    });
}

QString Described(qint64 primes, qint64 size)
{
    return primes >= 0 ? QStringLiteral("%1 primes").arg(primes)
                       : QStringLiteral("%1 bytes that are not a primes file").arg(size);
}

} // namespace

QHash<QString, UserFiles::Seen> UserFiles::look(const QHash<QString, Seen>& known) const
{
    QHash<QString, Seen> now;
    QDirIterator files(m_folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (Temporary(QFileInfo(path).fileName()))
            continue;
        const QByteArray bytes = ReadAll(path);
        // A prime count of -1 means that no table was read, which keeps it apart from a readable
        // table holding 0 primes.
        Seen seen{bytes.size(), qHash(bytes), -1, SettingsText(bytes)};
        // With the same size and hash the earlier entry is reused, which spares parsing the primes
        // again.
        if (const auto old = known.constFind(path);
            old != known.cend() && old->size == seen.size && old->hash == seen.hash) {
            now.insert(path, *old);
            continue;
        }
        if (!bytes.isEmpty()) {
            const PrimesFileReadResult read = PrimesFileReadBytes(bytes);
            // A read that ran out of memory leaves the count at -1.
            if (read.outcome == PrimesFileOutcome::Table && !read.memoryFull)
                seen.primes = static_cast<qint64>(read.table.size());
        }
        now.insert(path, seen);
    }
    return now;
}

void UserFiles::acceptCurrent()
{
    m_seen = look(m_seen);
}

QString UserFiles::check()
{
    const QHash<QString, Seen> now = look(m_seen);
    QString lost;
    // Stops at the first loss. A file going from 1000 primes to 1200 passes, while one falling to
    // 900 goes on to the later tests.
    for (auto old = m_seen.cbegin(); old != m_seen.cend() && lost.isEmpty(); ++old) {
        const auto current = now.constFind(old.key());
        if (current != now.cend() && current->size == old->size && current->hash == old->hash)
            continue;
        if (old->size == 0)
            continue; // nothing to lose
        // A primes file of this program that still holds all its primes, and more.
        if (current != now.cend() && old->primes >= 0 && current->primes >= old->primes)
            continue;
        if (current != now.cend() && old->settings && current->settings)
            continue;
        const QString folder = QFileInfo(old.key()).absolutePath();
        bool copied = false;
        // A copy counts only under another name in the same folder, with equal size and hash.
        for (auto other = now.cbegin(); other != now.cend() && !copied; ++other)
            copied = other.key() != old.key() && QFileInfo(other.key()).absolutePath() == folder &&
                     other->size == old->size && other->hash == old->hash;
        if (!copied)
            lost = QStringLiteral("%1 held %2 and now %3, with no copy beside it")
                       .arg(old.key(),
                            Described(old->primes, old->size),
                            current == now.cend()
                                ? QStringLiteral("is gone")
                                : QStringLiteral("holds ") + Described(current->primes, current->size));
    }
    // Stored even when a loss was found, so the same loss is not reported again.
    m_seen = now;
    return lost.isEmpty() ? lost : QStringLiteral("a file of the user lost data: ") + lost;
}
