// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the settings file through the program's own writer, for the kill test
// (scripts/check-prefs-kill.sh):
//   prefs_write_loop once  FOLDER   one write, so that the file exists
//   prefs_write_loop loop  FOLDER   writes forever, each file a little different from the last
//   prefs_write_loop check FOLDER   exit 0 when the file is exactly one that the writer makes,
//                                   printing the write number it holds; 1 otherwise
#include "app/core/PrefsFile.h"
#include "app/core/PrefsWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

const QDateTime Launch(QDate(2026, 12, 13), QTime(10, 0, 0));

// Write n: its number in the currency name, and a length that varies from write to write.
Prefs Numbered(quint64 n)
{
    Prefs prefs = PrefsDefaults(Launch);
    prefs.winMain = std::array<qint32, 4>{20, 60, 600, 400};
    prefs.words.majuscule = prefs.listeVisible = prefs.words.traitUnion = false;
    prefs.words.monnaie =
        QStringLiteral("écrit %1 ").arg(n) + QString(static_cast<qsizetype>(n % 4000), u'é');
    prefs.fichierNbres1ers = QStringLiteral("/\\tmp\\premiers %1.txt").arg(n);
    return prefs;
}

int Check(const QString& folder)
{
    QFile file(QDir(folder).filePath(PrefsFileName.toString()));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing: %s\n", qPrintable(file.fileName()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "empty\n");
        return 1;
    }
    const PrefsLoadResult read = PrefsLoadFile(folder, Launch);
    const QString monnaie = read.parsed.prefs.words.monnaie;
    const quint64 n = monnaie.section(u' ', 1, 1).toULongLong();
    if (read.parsed.error || PrefsText(Numbered(n)).toUtf8() != bytes) {
        std::fprintf(stderr, "partial or foreign file (%lld bytes)\n", static_cast<long long>(bytes.size()));
        return 1;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(n));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (mode == u"check")
        return Check(folder);
    for (quint64 n = 1;; ++n) {
        if (PrefsSaveFile(folder, Numbered(n)) != PrefsSaveOutcome::Written)
            return 1;
        if (mode == u"once")
            return 0;
    }
}
