// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/NbresPremCalc.h"

#include <QFile>

#include <atomic>

// What the primes file tests start from and look at.
namespace PrimesFileFixtures {

// A table of every prime up to `limit`, computed by the program's own extension.
inline PrimeTable TableUpTo(quint64 limit)
{
    std::atomic<bool> stopFlag{false};
    PrimeTable table;
    NbresPremCalc(table, limit, CalcStop{stopFlag});
    return table;
}

// The file's bytes, or nothing when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace PrimesFileFixtures
