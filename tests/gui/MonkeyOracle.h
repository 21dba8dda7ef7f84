// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

// The monkey's oracle of the user's files: every regular file under a folder (the primes files,
// the user's notes, the copies the program keeps), seen between steps. What the program did to
// them since the last look must lose nothing: a primes file may only grow, a settings file (kept
// in a folder of dotfiles) is the program's to rewrite, and any other change
// (fewer primes, a file that held no primes of this program replaced, a file gone) needs a copy of
// the old bytes in the same folder. The monkey's own events (another program's doing) are taken
// as they are (acceptCurrent).
class UserFiles {
  public:
    explicit UserFiles(QString folder) : m_folder(std::move(folder)) {}
    // The files as they are now are the user's.
    void acceptCurrent();
    // What the program lost since the last look, or nothing; the files as they are now are then
    // the ones watched.
    QString check();

  private:
    struct Seen {
        qint64 size = 0;
        size_t hash = 0;
        // Primes in the file when it reads as a sound table of this program; -1 otherwise.
        qint64 primes = -1;
        // A settings file of this program (empty, or made of "key :@: value" lines), which it
        // rewrites as its own.
        bool settings = false;
    };
    QHash<QString, Seen> look(const QHash<QString, Seen>& known) const;

    QString m_folder;
    QHash<QString, Seen> m_seen;
};
