// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimeTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class QObject;

// What the monkey checks after every step, apart from the driving itself.

// The three panels of the main window against their cores for the text of the number field: the
// words, the base panel's two fields and the decomposition, each computed here with the core
// functions the panels call. The controls are found by their names under `window`. Returns what
// differs, or nothing. `table` is the checker's own prime table, grown as needed.
QString PanelsDisagree(const QObject* window, PrimeTable& table);

// The files the program may write, watched between steps: a file whose bytes changed since the
// last look must be whole (a primes file reads back as a sound table, the settings file reads back
// without a problem), and no temporary file of a replacement may be left beside them once the
// program is at rest.
class WrittenFiles {
  public:
    void watchPrimes(const QString& path);
    void watchSettings(const QString& path);
    // Forgets what was seen (the bytes on disk now are taken as known).
    void acceptCurrent();
    // Returns what is wrong, or nothing.
    QString check();

  private:
    QHash<QString, QByteArray> m_seen;
    QStringList m_primes;
    QString m_settings;
};
