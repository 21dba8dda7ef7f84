// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a large prime table again and again the way the program does (the file's lock, the
// checks before replacing, the atomic replacement), for the kill test
// (scripts/check-primes-kill.sh):
//   primes_save_loop once  FILE   one save of the smaller table, so that the file exists
//   primes_save_loop loop  FILE   saves the two tables in turn forever, printing each save's start
//                                 and end
//   primes_save_loop check FILE   exit 0 when the file is exactly one of the two tables as the
//                                 writer makes it, printing which; 1 otherwise
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileLock.h"
#include "primes/core/PrimesFileSave.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

namespace {

constexpr quint64 SmallLimit = 25'000'000;
constexpr quint64 LargeLimit = 50'000'000;
constexpr int PerLine = 10;

PrimeTable TableTo(quint64 limit)
{
    PrimeTable table;
    std::atomic<bool> stop{false};
    NbresPremCalc(table, limit, CalcStop{stop});
    return table;
}

bool Save(const QString& path, const PrimeTable& table)
{
    PrimesFileLock lock(path);
    if (lock.Lock(std::chrono::milliseconds(5000)) == PrimesFileLock::Result::Busy)
        return false;
    PrimesFileSaveRequest request;
    request.path = path;
    request.perLine = PerLine;
    request.readStamp = PrimesFileStampOf(path);
    return PrimesFileSave(request, table).outcome == PrimesFileSaveOutcome::Written;
}

QByteArray HashOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return file.size() > 0 ? hash.result() : QByteArray();
}

QByteArray HashOfTable(const PrimeTable& table)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("expected.txt"));
    return PrimesFileWrite(path, table, PerLine) ? HashOfFile(path) : QByteArray();
}

int Check(const QString& path)
{
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "missing\n");
        return 1;
    }
    const QByteArray found = HashOfFile(path);
    if (found.isEmpty()) {
        std::fprintf(stderr, "empty\n");
        return 1;
    }
    if (found == HashOfTable(TableTo(SmallLimit))) {
        std::printf("small table\n");
        return 0;
    }
    if (found == HashOfTable(TableTo(LargeLimit))) {
        std::printf("large table\n");
        return 0;
    }
    std::fprintf(
        stderr, "partial or foreign file (%lld bytes)\n", static_cast<long long>(QFile(path).size()));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: primes_save_loop once|loop|check FILE\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == QStringLiteral("check"))
        return Check(path);
    const PrimeTable small = TableTo(SmallLimit);
    if (mode == QStringLiteral("once"))
        return Save(path, small) ? 0 : 1;
    if (mode != QStringLiteral("loop"))
        return 2;
    const PrimeTable large = TableTo(LargeLimit);
    for (quint64 n = 1;; ++n) {
        std::printf("save %llu start\n", static_cast<unsigned long long>(n));
        std::fflush(stdout);
        if (!Save(path, n % 2 == 1 ? large : small))
            return 1;
        std::printf("save %llu done\n", static_cast<unsigned long long>(n));
        std::fflush(stdout);
    }
}
