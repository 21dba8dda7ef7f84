// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/PrimesFile.h"
#include "primes/core/PrimesFileLoad.h"
#include "ui_services/ui/MovableModal.h"

#include <QString>

#include <functional>
#include <memory>

class Busy;
class PrimeJobs;
struct ProgramState;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QTimer;

// The small progress window of the primes file: the whole prime table is read from or written to
// the file while it shows a bar. The file work is a job of the program's runner (Busy::Run): the
// core reader and writer run off the UI thread and report their progress into atomics, which the
// window shows; the window is a view of the job, open from its start and closed at its end, after
// at least 6 ticks on screen. What a read or a save leaves the program with (the table, what counts
// as saved, what is told) is decided in the primes core (PrimesFileLoadFor, PrimesFileSaveEndFor);
// the window carries it out and asks. The caller goes on from the job's end (`then`). The table is the
// file work's from the start to the end (PrimeJobs::BeginFileWork), so no computation or command
// runs meanwhile. Escape stops either; a quit (Ctrl+Q here, the system) stops a load, whose table
// keeps what was read, and waits for a save. A file larger than the memory budget that its size
// vouches for is read again in the background afterwards (PrimeJobs::CheckFileInBackground).
//
// The file is locked (PrimesFileLock) while it is read or written, and a save only replaces a file
// that has not changed on disk since it was read (another program extending it meanwhile). What
// the table does not hold whole (a damaged file, one cut short by the memory budget, someone
// else's text) is kept beside first, by the quit's save and the save command alike
// (PrimesFileSavePlanFor), and below that the writer keeps any file that would lose primes at the
// moment of replacing it (PrimesFileReplace.h); the replacement is atomic, the old file staying
// whole until the new one is complete. Every message names the file, the cause and what was kept,
// with the counts of primes before and after.
class WinChargSauvNb1ers : public MovableModal {
    Q_OBJECT

  public:
    // Replaces the table by the content of the primes file (FichNbPrems), read under a progress
    // window; or, with no window and before returning, by 2, 3, 5, 7 (PrimesFromFile 0) when the
    // file is unset, missing or unusable. Tells the user about a file that is not a primes file
    // (and clears FichNbPrems when the user no longer wants it) or that could not be read whole
    // (the sound beginning is kept). Does nothing while a job runs. `then` runs once it has ended.
    static void LoadNb1ers(PrimeJobs& jobs,
                           ProgramState& state,
                           QWidget* parent = nullptr,
                           std::function<void()> then = {});

    // Writes the whole table to FichNbPrems, NbreNbPparLigne primes a line; PrimesFromFile becomes
    // the table's size only once the file is complete. The file read before is replaced only as
    // it was read, also when the user has just chosen it again in the save dialog. Errors are told
    // to the user. `then` runs once it has ended, told whether the file was written (false at once
    // while a job runs).
    static void SaveNb1ers(PrimeJobs& jobs,
                           const ProgramState& state,
                           QWidget* parent = nullptr,
                           std::function<void(bool written)> then = {});

    QProgressBar* ProgBarNb1ers = nullptr;
    QLabel* StaticTextFormNbre = nullptr;

    // Escape: stops a save under way (the old file stays whole) or a load (the table keeps what
    // was read).
    void reject() override;
    // A quit stops a load, told nothing; a save goes on to its end, so that the quit keeps what
    // it writes.
    void StopForQuit() override;

  protected:
    // Ctrl+Q: the program's quit, as from the menu (which stops a load, and waits for a save).
    void keyPressEvent(QKeyEvent* event) override;
    // The window system's close during a load is Escape; during a save it is refused.
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Work;

    WinChargSauvNb1ers(Busy& busy, QWidget* parent);

    // The window's width: 400, or more for the window manager to show the whole of `title` (the
    // toolkit adds the program's name) beside the title bar's icon and buttons.
    static int WidthForTitle(const QWidget& window, const QString& title);

    void Event_Opening(const QString& title);
    // Runs `work` on the runner; `done` runs on the UI thread once it has ended.
    void RunJob(std::function<void(const PrimesFileProgress&)> work, std::function<void()> done);
    void MoveBar();
    // The end of both operations: closable again, at least 6 ticks on screen, then closed and
    // gone; `then` runs after the close.
    void Finish(std::function<void()> then);
    // Finish, then the file work ends and `then` runs.
    void EndFileWork(PrimeJobs& jobs, std::function<void()> then);

    Busy& m_busy;
    qint64 m_openedAt = 0;
    bool m_loading = false;
    QTimer* m_refresh = nullptr;
    // What the file thread reports and what it reads (the stop), shared with it.
    std::shared_ptr<Work> m_work;
};

namespace Seams {
// Runs on the file thread before it reads or writes, so that a test can see the window while the
// work lasts.
inline Seam<void()> BeforeFileWork;
} // namespace Seams
