// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "primes/core/KnownPrimes.h"
#include "primes/core/PrimeTable.h"
#include "primes/core/PrimesFileAccess.h"
#include "primes/ui/PrimesFileBackgroundCheck.h"
#include "ui_services/ui/Busy.h"
#include "ui_services/ui/Seam.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

// The owner of the prime table and of the one background job that may use it. The main window
// owns it and hands it by reference to the windows that need the table or a job. A job runs on
// the program's one runner (Busy::Run), which holds the commands from its start to the moment its
// result is taken over (TakeJobResult), once no dialog is up; how is told once, in WinMain.h ("How
// a background job comes back"). The stop request is raised and cleared only here.
class PrimeJobs : public QObject {
    Q_OBJECT

  public:
    // The job under way.
    enum class Job { None, Decomposition };

    // `busy` runs the jobs, holds the commands meanwhile and keeps the stop request.
    explicit PrimeJobs(Busy& busy, QObject* parent = nullptr);
    // Stops a running job and waits for its thread.
    ~PrimeJobs() override;

    // A job runs, or its result is being shown.
    bool CalculEnCours() const { return m_calculEnCours; }

    // Decomposes n (1 <= n <= NbreMax) unless a job runs: false then. `onWorker`: on the worker
    // thread (JobStarted, later DecompositionDone); otherwise at once, under a half-second deadline
    // (DecompositionDone before returning).
    bool StartDecomposition(quint64 n, bool onWorker);

    // Escape: asks the running job to stop at its next division. False when no job runs or a
    // stop was already asked.
    bool RequestStop();
    // Clears a stop left raised by the last job; nothing while a job runs.
    void ClearStop();
    // A stop was asked of the last job (or of the one running).
    bool StopRequested() const;
    // Closing: stops a running job and waits for its end; a result not yet taken over is dropped.
    void StopAndWait();
    // The program ends without its event loop: stops a running job, waits for it and takes its
    // result over at once, as the event loop would have done (CalculEnCours is false afterwards).
    void StopAndFinish();

    // The table for reading: on the UI thread while the worker thread is not running (also while
    // a job's result is being taken over). Otherwise null, after an internal error.
    const PrimeTable* Table() const;
    // How many of the table's primes came from the primes file (64 bits: a table to 10^12 may
    // hold more than 2^32 primes).
    quint64 PrimesFromFile() const { return m_primesFromFile; }
    // The primes the program answers for (the list window, the quit's new primes, the file): the
    // table's range, grown by the list window's limit; counted and sieved, never held. On the UI
    // thread, while no job runs.
    const KnownPrimes& Known();
    // The known primes that the primes file does not hold yet (what a quit offers to save);
    // negative only after an internal error. Same conditions as Known().
    qint64 NewPrimesCount();
    // The list window's limit: the range grows to `upTo` at once (prime counting, well under a
    // second up to 10^12); it never shrinks, but for a file found damaged (below). Nothing while a
    // job runs.
    void ExtendKnown(quint64 upTo);
    // The file just read (knownFile) is trusted by its size beyond the table, up to `fileEnd`
    // (`count` primes, `perLine` a line): it is read again and checked in the background
    // (PrimesFileBackgroundCheck). Damage found makes it a damaged file read, once no job runs:
    // the range ends at its last sound prime (unless the list window took it further), only the
    // primes up to it count as the file's (what the list window took beyond is new), and a save
    // keeps it beside; `told` then tells the user how many of the file's primes were kept.
    // Nothing comes of a check whose file was written or read again meanwhile; a file work stops
    // it.
    using DamageTold = std::function<void(const QString& path, quint64 kept)>;
    void CheckFileInBackground(quint64 fileEnd, quint64 count, int perLine, DamageTold told);
    // A check asked for the file known and not yet ended (a file work stopped it): a save over that
    // file runs it first, so that the damage it would find is told and the file kept beside
    // (TakeCheckVerdict). Any other file work's end starts it again while the file is still the one
    // known.
    struct FileCheckAsked {
        KnownPrimesFile file;
        quint64 fileEnd = 0;
        quint64 count = 0;
        int perLine = 0;
        DamageTold told;
    };
    std::optional<FileCheckAsked> UncheckedFile() const;
    // The verdict of that check, run by the save: damage found makes the file a damaged file read,
    // as when the check finds it in the background.
    void TakeCheckVerdict(const FileCheckAsked& asked, const PrimesFileCheckResult& result);
    // The damage found in the background is being told (its message is up).
    bool TellingDamage() const { return m_tellingDamage; }
    // What the primes file code needs while it reads or writes the table: the table, how many of
    // its primes the file holds, and what is known of the file it came from or went to.
    struct TableAndFile {
        PrimeTable& table;
        quint64& primesFromFile;
        KnownPrimesFile& knownFile;
    };
    // Hands the table to the primes file code, the commands held meanwhile (a job hold, announced);
    // false, doing nothing, while a job runs.
    bool WithTableModal(const std::function<void(TableAndFile held)>& use);
    // The same across events, for the primes file's jobs: from BeginFileWork (false, doing
    // nothing, while a job runs) to EndFileWork the table is the file code's (FileWork), no job
    // may start and the commands are held.
    bool BeginFileWork();
    TableAndFile FileWork();
    void EndFileWork();
    // The runner the file work uses, and the owner of the commands' state.
    Busy& ProgramBusy() { return m_busy; }
    // The prime table's memory budget in bytes (a setting of the program); the budget is only
    // changed while no job runs, and 0 stands for the table's default.
    void SetMemoryBudget(quint64 bytes);
    // Back to 2, 3, 5, 7, all of them counted as loaded (the opening's default table).
    void Reset();

  signals:
    // A background job starts: the commands are held from now on.
    void JobStarted(PrimeJobs::Job job);
    // A background job has ended; the commands are back. Its result follows.
    void JobEnded(PrimeJobs::Job job);
    // The factors of n (see DecompPremCalc), while CalculEnCours is still true.
    void DecompositionDone(quint64 n, const std::vector<quint64>& factors);
    // CalculEnCours has become false: a job or the file work has ended.
    void Idle();
    // The range known or the primes counted as the file's changed outside the list window (damage
    // found in the background): what shows them is to show them again.
    void KnownChanged();
    // The damage found in the background has been told (its message closed, answered or not).
    void DamageToldEnded();

  private:
    // On the runner's thread: the decomposition of the job's number.
    void RunJobWork();
    // The job's end on the UI thread, once its work has ended and no dialog is up: the commands
    // are back (the runner released them), the result is announced.
    void TakeJobResult();
    void StartWorker(Job job);
    // The primes of a damaged file before its first wrong byte: how many, and the largest.
    struct SoundPart {
        quint64 count = 0;
        quint64 lastPrime = 0;
    };
    void TakeLateDamage(const KnownPrimesFile& checked, quint64 fileEnd, SoundPart sound, DamageTold told);
    // After a file work: the check asked for the file known, stopped by the work, starts again.
    void CheckAgainWhenUnchecked();

    Busy& m_busy;
    PrimeTable m_table;
    KnownPrimes m_known;
    quint64 m_primesFromFile = 4;
    KnownPrimesFile m_knownFile;
    PrimesFileBackgroundCheck* m_fileCheck = nullptr;
    std::optional<FileCheckAsked> m_checkAsked;
    bool m_calculEnCours = false;
    bool m_fileWork = false;
    bool m_tellingDamage = false;
    quint64 m_sizeBeforeFileWork = 0;
    Busy::Hold m_fileWorkHold;
    // The busy pointer while a job runs.
    Busy::Pointer m_busyPointer;
    Job m_running = Job::None; // set on the UI thread before the work starts
    quint64 m_jobArgument = 0; // the number to decompose
    std::vector<quint64> Nbre_Decompose;
};

namespace Seams {
// Runs on the worker thread at the start of each background decomposition, so that a test can
// hold a job running.
inline Seam<void()> BeforeDecompositionJob;
} // namespace Seams
