// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the rest of a user's system does to the program's files between two of the monkey's steps:
// the command-line tool (the real marvolentix-cli process) or another instance extending,
// shortening or replacing a primes file; a link put in place of the settings or of a primes file;
// the disk filling up; a writer killed with SIGKILL in the middle of its write. Each event says
// what it did; the monkey then takes the files as they are now as the user's.
//
// A full disk is the session's own file size limit (RLIMIT_FSIZE) brought down to a few
// kilobytes for a few steps: making a small full file system takes root (mount or a loop
// device), and every writer meets the limit at the same checked write as it would ENOSPC.
class OtherPrograms {
  public:
    using Pick = std::function<int(int)>;
    using Note = std::function<void(const QString&)>;
    // The primes file the program has chosen now, if any: the other programs work on it more often.
    using Chosen = std::function<std::optional<QString>()>;

    OtherPrograms(
        QString folder, QStringList primesFiles, QString settingsFile, Pick pick, Note note, Chosen chosen);

    // Another program changes a file: the tool extends a primes file, another instance writes a
    // shorter one, a user's text takes its place, a link is put in place of a file or taken away.
    void changeAFile();
    // The disk fills up for a few steps, then room comes back (tick() once a step).
    void fillTheDisk();
    void tick();
    // A writer is killed midway: the tool writing a primes file, or a settings write. The caller
    // restarts the program next; dead temporaries beside the settings file must then be gone.
    void killAWriter();

    // The file size limit of the session outside a full disk.
    static void RoomOnTheDisk();

  private:
    QString aPrimesFile();
    void toolExtends(const QString& path, quint64 limit);
    void shorterFileWritten(const QString& path);
    void linkInPlaceOfSettings();
    void linkInPlaceOfPrimesFile(const QString& path);

    QString m_folder;
    QStringList m_primesFiles;
    QString m_settings;
    Pick m_pick;
    Note m_note;
    Chosen m_chosen;
    int m_fullForSteps = 0;
};
