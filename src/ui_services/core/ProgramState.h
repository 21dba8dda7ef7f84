// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the program's windows share while it runs, beyond their own controls: the application
// object owns the one value and hands it by reference to the windows that read or change it. Most
// of it comes from the settings file at the opening and goes back to it at the quit.
struct ProgramState {
    // The primes file, by its absolute path; none until the user chooses one.
    std::optional<QString> FichNbPrems;
    // Left, top, width and height of the prime list window; empty until known.
    QList<qint16> WinNBP;
    // Primes per line of the primes file, shown and changed in the prime list window.
    qint16 NbreNbPparLigne = 10;
    // The prime table's memory budget as the settings file gives it: 0 for the machine's default.
    quint64 MemoryBudget = 0;
    // Check for a newer version at start-up.
    bool AutoCheckUpdt = false;
    // The donation page was visited, or the user said so: no donation reminder at start-up.
    bool DejaDonne = false;
    // The quit sequence has begun: every close of a window now belongs to it.
    bool DrapOkQuit = false;
    // The system asked the program to end (a signal, the session's end): the quit asks nothing,
    // and keeps the new primes in the primes file when one is usable.
    bool QuitFromSystem = false;
    // The moment of this launch, set when the main window opens.
    std::optional<QDateTime> DateDuJour;
    // The launch moment recorded at the previous quit.
    std::optional<QDateTime> DateDerLaunch;
    // A new file that the save command could not write while no primes file was usable: the quit
    // still offers the new primes, proposing it again. Never written to the settings.
    std::optional<QString> UnsavedTo;

    // The primes file is set and usable (a link must lead somewhere): the only file the new
    // primes may go to, and the one the file button shows.
    bool PrimesFileUsable() const;
};
