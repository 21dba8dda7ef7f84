// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/core/PrimesFileReplace.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "number/core/SharedValues.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileAccess.h"
#include "ui_services/core/NonBlockingOpen.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>

#include <sys/stat.h>

namespace {

// Enough for the header and a first line of 999 primes of 12 figures.
constexpr qint64 HeadBytes = 64 * 1024;
constexpr std::array<quint64, 4> FirstPrimes{2, 3, 5, 7};

// The count of this program's header line ("Nombre de Nombres Premiers : N", nothing after).
std::optional<quint64> HeaderCount(QByteArrayView line)
{
    // The prefix must be followed by 1 to 19 figures and nothing else. Without the equal-size test
    // a header with no figures would count as 0 primes, and with at most 19 figures the largest
    // count, 9 999 999 999 999 999 999, still fits in 64 bits, so the sum below cannot overflow.
    const QByteArray start = PrimesFileHeaderStart();
    if (!line.startsWith(start) || line.size() == start.size() || line.size() - start.size() > 19)
        return std::nullopt;
    quint64 count = 0;
    for (const char c : line.sliced(start.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        count = count * 10 + quint64(c - '0');
    }
    return count;
}

// The primes of the first line after the header (ended, so whole): their number, once the first
// of them are 2, 3, 5, 7.
std::optional<quint64> FirstLinePrimes(QByteArrayView line, quint64 count)
{
    const QList<QByteArray> fields = line.toByteArray().split('\t');
    // A line of fewer than four fields is compared only as far as it goes: "2", TAB, "3" under a
    // count of 2 gives 2. An empty line splits into one empty field, which is no number, so it
    // gives nothing.
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(FirstPrimes.size()); ++i) {
        bool ok = false;
        if (fields[i].toULongLong(&ok) != FirstPrimes[std::size_t(i)] || !ok)
            return std::nullopt;
    }
    // A line cannot hold more primes than the header announces.
    if (quint64(fields.size()) > count)
        return std::nullopt;
    return quint64(fields.size());
}

// The last value of the file: the figures after the last TAB or line end, the file's last CR LF
// left out.
std::optional<quint64> LastValue(QFile& file, qint64 size)
{
    // 32 bytes are enough for the 20 figures of the largest 64-bit value and its CR LF; a shorter
    // file is read from its start.
    if (!file.seek(std::max<qint64>(0, size - 32)))
        return std::nullopt;
    QByteArray tail = file.read(32);
    if (!tail.endsWith("\r\n"))
        return std::nullopt;
    // The line end goes first, otherwise its own LF would be the last separator found and no
    // figures would be left. A tail ending in "29", TAB, "31", CR LF gives 31; with no separator
    // at all the search gives -1, so the slice starts at 0.
    tail.chop(2);
    const qsizetype start = std::max(tail.lastIndexOf('\t'), tail.lastIndexOf('\n')) + 1;
    bool ok = false;
    const quint64 value = tail.sliced(start).toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

// The size to the byte of this program's file of `count` primes up to `last`, `perLine` a line.
bool IsWhole(qint64 size, quint64 count, quint64 perLine, std::optional<quint64> last)
{
    // With no primes there is no last value to look at, so `last` may be empty here.
    if (count == 0)
        return perLine == 0 && quint64(size) == PrimesFileBytes(0, 0, 10);
    // Checked before the size is computed: `last` is dereferenced below, and `perLine` is narrowed
    // to int.
    if (perLine < 1 || perLine > 999 || !last || *last > Shared::NbreMax)
        return false;
    return quint64(size) == PrimesFileBytes(*last, count, int(perLine));
}

// "50 847 534", as a file name shows a count.
QString GroupedCount(quint64 n)
{
    QString figures = QString::number(n);
    // Going from the right keeps the positions still to come valid: 50847534 becomes "50847 534"
    // at 5, then "50 847 534" at 2. Stopping above 0 keeps a space from leading a count such as
    // 534.
    for (qsizetype at = figures.size() - 3; at > 0; at -= 3)
        figures.insert(at, u' ');
    return figures;
}

} // namespace

PrimesFileThere PrimesFileThereNow(const QString& path)
{
    PrimesFileThere there;
    struct stat info {};
    // stat follows links, so what is described is the file a link ends at.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return there; // nothing there (or nothing that can be replaced either)
    there.size = info.st_size;
    // Foreign is the answer until the content proves otherwise: each early return below leaves it
    // so, including a file that cannot be opened.
    there.kind = PrimesFileThere::Kind::Foreign;
    if (S_ISREG(info.st_mode) && info.st_size == 0)
        there.kind = PrimesFileThere::Kind::Empty;
    // Looked at just above, so that a device is never opened; the open does not block either.
    QFile file;
    if (!S_ISREG(info.st_mode) || info.st_size == 0 ||
        OpenForReadingWithoutBlocking(file, path).outcome != NonBlockingOpen::Opened)
        return there;
    const QByteArray head = file.read(HeadBytes);
    const qsizetype headerEnd = head.indexOf("\r\n");
    const std::optional<quint64> count =
        headerEnd < 0 ? std::nullopt : HeaderCount(QByteArrayView(head).first(headerEnd));
    if (!count)
        return there;
    // The header alone makes it OwnFile. What fails from here on only leaves `whole` false, and
    // the count stays available to WhyKeepBeside.
    there.kind = PrimesFileThere::Kind::OwnFile;
    there.count = *count;
    const qsizetype lineStart = headerEnd + 2;
    const qsizetype lineEnd = head.indexOf("\r\n", lineStart);
    // No line end within the bytes read: the first line is cut short or too long to be judged, so
    // the file is not called whole.
    if (lineEnd < 0)
        return there;
    const QByteArrayView line = QByteArrayView(head).sliced(lineStart, lineEnd - lineStart);
    // A count of 0 goes with an empty line and gives 0 a line, the one value IsWhole takes for it;
    // FirstLinePrimes would refuse that line.
    const std::optional<quint64> perLine = *count == 0 && line.isEmpty() ? 0 : FirstLinePrimes(line, *count);
    there.whole = perLine && IsWhole(there.size, *count, *perLine, LastValue(file, there.size));
    return there;
}

KeptBecause WhyKeepBeside(const PrimesFileThere& there, quint64 newCount, KeepOldBeside asked)
{
    using Kind = PrimesFileThere::Kind;
    // Tested before the caller's ask, so even Always makes no copy of an empty file.
    if (there.kind == Kind::Nothing || there.kind == Kind::Empty)
        return KeptBecause::None;
    if (asked == KeepOldBeside::AlwaysAsDamaged)
        return KeptBecause::Damaged;
    if (asked == KeepOldBeside::Always)
        return KeptBecause::Asked;
    if (there.kind == Kind::Foreign)
        return KeptBecause::NotOurs;
    // Tested before `whole`, so a truncated file announcing 100 primes gives FewerPrimes against
    // 60 new ones and NotWhole against 100.
    if (there.count > newCount)
        return KeptBecause::FewerPrimes;
    if (!there.whole)
        return KeptBecause::NotWhole;
    return KeptBecause::None;
}

QString KeptBesideMark(KeptBecause why, const PrimesFileThere& there, QDate today)
{
    if (why == KeptBecause::Damaged)
        return Localisation::Txt_MotEndommage();
    QStringList parts{Localisation::Txt_MotAncien()};
    // The count goes into the name only when the size bears the header out.
    if (there.kind == PrimesFileThere::Kind::OwnFile && there.whole)
        parts << Fncts::FillTemplate(Localisation::Txt_MotNombres(), {GroupedCount(there.count)});
    if (today.isValid())
        parts << today.toString(Qt::ISODate);
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> PrimesFileForeignLinkTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return std::nullopt;
    const QString target = info.canonicalFilePath();
    // A link to nothing has an empty canonical path, and is no obstacle to creating the file.
    if (target.isEmpty() || PrimesFileThereNow(target).kind != PrimesFileThere::Kind::Foreign)
        return std::nullopt;
    return target;
}

QString PrimesFileForeignLinkText(const QString& path, const QString& target)
{
    return Fncts::FillTemplate(Localisation::Txt_FichNbPremLienEtranger(), {path, target});
}

// `replacement` is both the request (`keepOld`, `today`) and the report: `there` is filled on
// every path, so a caller can tell what was found even after a refusal. `error` is handed to
// KeepBeside alone and is not touched when a foreign link is refused.
bool KeepBesideIfLosing(
    const QString& target, bool throughLink, quint64 newCount, PrimesFileReplacement& replacement, int* error)
{
    replacement.there = PrimesFileThereNow(target);
    // Comes before the keeping rule, so a file reached through a link is left where it is, even
    // when the caller asked for Always.
    if (throughLink && replacement.there.kind == PrimesFileThere::Kind::Foreign) {
        replacement.foreignLinkTarget = target;
        return false;
    }
    replacement.keptBecause = WhyKeepBeside(replacement.there, newCount, replacement.keepOld);
    if (replacement.keptBecause == KeptBecause::None)
        return true;
    replacement.keptPath = KeepBeside(
        target, KeptBesideMark(replacement.keptBecause, replacement.there, replacement.today), error);
    // An empty path is how a failed copy shows; `notKept` then tells this refusal from that of a
    // foreign link.
    replacement.notKept = replacement.keptPath.isEmpty();
    return !replacement.notKept;
}
