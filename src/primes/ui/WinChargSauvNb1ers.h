// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"
#include "ui_services/ui/MovableModal.h"

#include <QString>

#include <atomic>
#include <functional>

class PrimeJobs;
struct ProgramState;
class QLabel;
class QProgressBar;

// The small progress window of the primes file: the whole prime table is read from or written to
// the file while it shows a bar. The file work runs on a thread of its own (the core reader and
// writer, which report their progress into atomics); the UI thread meanwhile runs this modal
// window, moves the bar and repaints. The table is handed over by PrimeJobs::WithTableModal, so
// no computation or command runs meanwhile. The window stays at least 6 ticks on screen.
//
// The file is locked (PrimesFileLock) while it is read or written, and a save only replaces a file
// that has not changed on disk since it was read (another program extending it meanwhile). What
// the table does not hold whole (a damaged file, one cut short by the memory budget, someone
// else's text) is kept beside first, by the quit's save and the save command alike
// (PrimesFileSavePlanFor); the replacement is atomic, the old file staying whole until the new
// one is complete. Every message names the file, the cause and what was kept.
class WinChargSauvNb1ers : public MovableModal {
    Q_OBJECT

  public:
    // Replaces the table by the content of the primes file (FichNbPrems), read under a progress
    // window; or, with no window, by 2, 3, 5, 7 (PrimesFromFile 0) when the file is unset, missing
    // or unusable. Tells the user about a file that is not a primes file (and clears FichNbPrems
    // when the user no longer wants it) or that could not be read whole (the sound beginning is
    // kept). Does nothing while a job runs.
    static void LoadNb1ers(PrimeJobs& jobs, ProgramState& state, QWidget* parent = nullptr);

    // Where a save goes: to the file read or written before, replaced only if nothing changed it
    // since; or to a place the user has just chosen in the save dialog, a file there being
    // replaced as it is now.
    enum class Target { AsKnown, ChosenNow };
    // Writes the whole table to FichNbPrems, NbreNbPparLigne primes a line; PrimesFromFile becomes
    // the table's size only once the file is complete. Errors are told to the user; returns
    // whether the file was written. Does nothing (false) while a job runs.
    static bool SaveNb1ers(PrimeJobs& jobs,
                           const ProgramState& state,
                           QWidget* parent = nullptr,
                           Target target = Target::AsKnown);

    QProgressBar* ProgBarNb1ers = nullptr;
    QLabel* StaticTextFormNbre = nullptr;

    // Escape: stops a save under way (the old file stays whole).
    void reject() override;

  private:
    explicit WinChargSauvNb1ers(QWidget* parent);

    // The window's width: 400, or more for the window manager to show the whole of `title` (the
    // toolkit adds the program's name) beside the title bar's icon and buttons.
    static int WidthForTitle(const QWidget& window, const QString& title);

    void Event_Opening(const QString& title);
    // Runs `work` on the file thread while this window lives; returns once it has ended.
    void RunOffUiThread(const std::function<void(const PrimesFileProgress&)>& work);
    // The end of both operations: closable again, at least 6 ticks on screen, then closed.
    void Finish();

    qint64 m_openedAt = 0;
    // Raised by Escape; the file thread's writer looks at it between pieces.
    std::atomic<bool> m_stop{false};
};

namespace Seams {
// Runs on the file thread before it reads or writes, so that a test can see the window while the
// work lasts.
inline Seam<void()> BeforeFileWork;
} // namespace Seams
