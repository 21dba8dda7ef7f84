// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonkeySystem.h"

#include "PrimesFileSamples.h"
#include "support/KilledWriter.h"
#include "support/gui/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>

namespace {

// 256 MB: about twenty million primes in a file.
constexpr rlim_t SessionFileSizeLimit = rlim_t{256} << 20;

void SetFileSizeLimit(rlim_t bytes)
{
    // Only the soft limit moves. The hard one stays unlimited because a process without privileges
    // may raise its soft limit no higher than the hard one, and the room has to come back after a
    // full disk.
    const rlimit limit{bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The monkey's own writes, as another program's on a disk with room: the session's limit stands
// for the program and the tool only.
void WriteWithRoom(const QString& path, const QByteArray& bytes)
{
    // The limit in force is saved, not assumed: during a full disk it may be 1024 bytes, and the
    // disk must be just as full again after this write.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    SetFileSizeLimit(SessionFileSizeLimit);
    WriteAll(path, bytes);
    ::setrlimit(RLIMIT_FSIZE, &saved);
}

const QByteArray NotesText = "Mes notes importantes\r\nNe pas oublier le pain.\r\n";

} // namespace

OtherPrograms::OtherPrograms(
    QString folder, QStringList primesFiles, QString settingsFile, Pick pick, Note note, Chosen chosen)
    : m_folder(std::move(folder)), m_primesFiles(std::move(primesFiles)), m_settings(std::move(settingsFile)),
      m_pick(std::move(pick)), m_note(std::move(note)), m_chosen(std::move(chosen))
{
    // The link events copy and rename files into this folder, and neither QFile call creates a
    // missing one.
    QDir().mkpath(m_folder + QStringLiteral("/dotfiles"));
    WriteWithRoom(m_folder + QStringLiteral("/notes.txt"), NotesText);
}

void OtherPrograms::RoomOnTheDisk()
{
    SetFileSizeLimit(SessionFileSizeLimit);
}

QString OtherPrograms::aPrimesFile()
{
    // Drawn in any case, so that the events that follow do not hang on the program's choice.
    const bool theChosenOne = m_pick(100) < 60;
    // A chosen file that is not among the session's own is passed over for a draw from the list.
    // The chosen one can come up in that draw too: with two files and even draws, it is taken 60 +
    // 40 / 2 = 80 times in 100.
    if (const std::optional<QString> chosen = m_chosen();
        theChosenOne && chosen && m_primesFiles.contains(*chosen))
        return *chosen;
    return m_primesFiles[m_pick(static_cast<int>(m_primesFiles.size()))];
}

void OtherPrograms::changeAFile()
{
    const QString path = aPrimesFile();
    const int kind = m_pick(100);
    if (kind < 35)
        toolExtends(path, 1000 + static_cast<quint64>(m_pick(3000000)));
    else if (kind < 55)
        shorterFileWritten(path);
    else if (kind < 65) {
        m_note(QStringLiteral("system: a text of the user replaces %1").arg(path));
        // Removing first takes away a link itself and leaves the file it points to.
        QFile::remove(path);
        WriteWithRoom(path, "Liste de courses : du pain, du sel.\r\n");
    } else if (kind < 80)
        linkInPlaceOfSettings();
    else
        linkInPlaceOfPrimesFile(path);
}

void OtherPrograms::toolExtends(const QString& path, quint64 limit)
{
    QProcess tool;
    // The child process inherits the file size limit, so during a full disk the tool runs short of
    // room as the program does; the exit code in the note tells how it ended.
    tool.start(QStringLiteral(MARVO_CLI_PATH),
               {QStringLiteral("premiers"), QString::number(limit), QStringLiteral("--fichier"), path});
    tool.waitForFinished(120000);
    m_note(QStringLiteral("system: the tool writes the primes up to %1 into %2 (exit %3)")
               .arg(limit)
               .arg(path)
               .arg(tool.exitCode()));
}

void OtherPrograms::shorterFileWritten(const QString& path)
{
    const quint64 limit = 30 + static_cast<quint64>(m_pick(20000));
    m_note(
        QStringLiteral("system: another instance writes the primes up to %1 into %2").arg(limit).arg(path));
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    RoomOnTheDisk();
    const QByteArray text = PrimesFileText(limit);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Replaced whole, as that instance's writer does.
    const QString temporary = path + QStringLiteral(".autre");
    // Written beside the target, so that the rename stays within one folder. QFile::rename refuses
    // an existing destination, hence the removal before it.
    WriteWithRoom(temporary, text);
    QFile::remove(path);
    QFile::rename(temporary, path);
}

void OtherPrograms::linkInPlaceOfSettings()
{
    const QFileInfo info(m_settings);
    if (info.isSymLink()) {
        m_note(QStringLiteral("system: the link in place of the settings file is taken away"));
        // The settings path is then left empty: a copy made in dotfiles stays there.
        QFile::remove(m_settings);
        return;
    }
    const bool toNotes = m_pick(2) == 0;
    const QString target = toNotes ? m_folder + QStringLiteral("/notes.txt")
                                   : m_folder + QStringLiteral("/dotfiles/Marvolentix Prefs.txt");
    m_note(QStringLiteral("system: the settings file becomes a link to %1").arg(target));
    if (!toNotes) {
        // QFile::copy does not overwrite, so a copy left by an earlier link has to go first.
        QFile::remove(target);
        QFile::copy(m_settings, target);
    }
    QFile::remove(m_settings);
    QFile::link(target, m_settings);
}

void OtherPrograms::linkInPlaceOfPrimesFile(const QString& path)
{
    const QFileInfo info(path);
    const QString moved = m_folder + QStringLiteral("/dotfiles/") + info.fileName();
    if (info.isSymLink()) {
        m_note(QStringLiteral("system: the link in place of %1 is taken away").arg(path));
        QFile::remove(path);
        // The moved file comes back whichever target the link had, the notes or the file itself.
        if (QFileInfo::exists(moved))
            QFile::rename(moved, path);
        return;
    }
    const bool toNotes = m_pick(2) == 0;
    m_note(QStringLiteral("system: %1 moves to dotfiles and a link to %2 takes its place")
               .arg(path, toNotes ? QStringLiteral("the notes") : QStringLiteral("it")));
    QFile::remove(moved);
    // With no file to move, an empty one is made, so that a link to it does not dangle.
    if (info.exists())
        QFile::rename(path, moved);
    else
        WriteWithRoom(moved, {});
    QFile::link(toNotes ? m_folder + QStringLiteral("/notes.txt") : moved, path);
}

void OtherPrograms::fillTheDisk()
{
    static constexpr rlim_t Room[] = {1024, 16 * 1024, 256 * 1024};
    const rlim_t room = Room[m_pick(3)];
    // Between 1 and 6 steps. A second call during a full disk replaces both the room and the
    // count.
    m_fullForSteps = 1 + m_pick(6);
    m_note(QStringLiteral("system: the disk fills up (%1 bytes a file) for %2 steps")
               .arg(room)
               .arg(m_fullForSteps));
    SetFileSizeLimit(room);
}

void OtherPrograms::tick()
{
    // The first test keeps the count from going below zero. After a draw of 3, the third tick
    // raises the limit again.
    if (m_fullForSteps > 0 && --m_fullForSteps == 0) {
        m_note(QStringLiteral("system: room on the disk again"));
        RoomOnTheDisk();
    }
}

void OtherPrograms::killAWriter()
{
    if (m_pick(2) == 0) {
        const QString dead = KillWriterMidway(m_settings, "Monnaie :@: ");
        m_note(QStringLiteral("system: a settings write is killed midway (kill -9)%1")
                   .arg(dead.isEmpty() ? QStringLiteral(", before it began") : QString()));
        return;
    }
    const QString path = aPrimesFile();
    const quint64 limit = 5000000 + static_cast<quint64>(m_pick(45000000));
    const int afterMs = m_pick(1500);
    QProcess tool;
    tool.start(QStringLiteral(MARVO_CLI_PATH),
               {QStringLiteral("premiers"), QString::number(limit), QStringLiteral("--fichier"), path});
    // The delay counts from a running process. It may be 0 ms, and a tool that ends sooner cuts
    // the wait short.
    tool.waitForStarted();
    tool.waitForFinished(afterMs);
    tool.kill(); // SIGKILL
    // The process must be gone before the caller looks at the files, or it could still be changing
    // them.
    tool.waitForFinished(10000);
    m_note(
        QStringLiteral("system: the tool writing the primes up to %1 into %2 is killed after %3 ms (kill -9)")
            .arg(limit)
            .arg(path)
            .arg(afterMs));
}
