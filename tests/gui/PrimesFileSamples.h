// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "main_window/ui/WinMain.h"
#include "primes/core/NbresPremCalc.h"
#include "primes/core/PrimesFile.h"
#include "primes/ui/PrimeJobs.h"
#include "support/gui/FileBytes.h"

#include <QByteArray>
#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

// Primes files as the program writes them, and the table a window holds, for the file tests.

// The default table 2, 3, 5, 7.
inline const QByteArray DefaultFileText = "Nombre de Nombres Premiers : 4\r\n2\t3\t5\t7\r\n";

// The table extended to `limit` (10 a line).
inline QByteArray PrimesFileText(quint64 limit)
{
    PrimeTable table;
    std::atomic<bool> stop{false};
    NbresPremCalc(table, limit, CalcStop{stop});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.txt"));
    if (!PrimesFileWrite(path, table, 10))
        return {};
    return ReadAll(path);
}

// The mark of an old file kept beside today: "ancien, 2027-01-04", or with the count of primes of
// a whole primes file, "ancien, 168 nombres, 2027-01-04".
inline QString AncienMark(const QString& count = {})
{
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    return count.isEmpty() ? QStringLiteral("ancien, ") + date
                           : QStringLiteral("ancien, ") + count + QStringLiteral(" nombres, ") + date;
}

// The window's table extended to `limit` (as a decomposition needing primes up to it does), the
// commands held meanwhile; fails the test when a job runs.
inline void ExtendTable(WinMain& w, quint64 limit)
{
    const bool extended = w.Jobs().WithTableModal([limit](PrimeJobs::TableAndFile held) {
        std::atomic<bool> stop{false};
        NbresPremCalc(held.table, limit, CalcStop{stop});
    });
    QVERIFY(extended);
}

inline quint64 TableSize(WinMain& w)
{
    const PrimeTable* table = w.Jobs().Table();
    return table != nullptr ? table->size() : 0;
}
