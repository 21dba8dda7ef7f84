// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/PrimeJobs.h"

#include "messages/core/InternalError.h"
#include "messages/core/Ticks.h"
#include "primes/core/Decomposition.h"
#include "ui_services/ui/Busy.h"

#include <QThread>

#include <algorithm>
#include <utility>

namespace {
constexpr qint64 TimedPathTicks = 30; // half a second
} // namespace

PrimeJobs::PrimeJobs(Busy& busy, QObject* parent) : QObject(parent), m_busy(busy)
{
    setObjectName(QStringLiteral("PrimeJobs"));
    Nbre_Decompose = {0};
    m_fileCheck = new PrimesFileBackgroundCheck(this);
}

PrimeJobs::~PrimeJobs()
{
    m_fileCheck->Stop();
    StopAndWait();
}

bool PrimeJobs::StartDecomposition(quint64 n, bool onWorker)
{
    if (m_calculEnCours)
        return false;
    m_calculEnCours = true;
    m_busy.StopFlag() = false;
    // Bounded by the square root, a number of the program needs at most the 78 498 primes below
    // 10^6: under a millisecond of divisions when the table holds them, a few more to extend it.
    // A job on the worker would cost more than that in its handover alone (the held commands
    // greyed and restored, "…", a busy cursor: two repaints of the whole window at each keystroke),
    // so a typed number is decomposed at once; only "Décomposer" takes the worker, with no deadline.
    if (onWorker) {
        m_jobArgument = n;
        StartWorker(Job::Decomposition);
        return true;
    }
    CalcStop stop{m_busy.StopFlag()};
    stop.timed = true;
    stop.TicksFinCalc = Ticks::Now() + TimedPathTicks;
    Nbre_Decompose = DecompPremCalc(m_table, n, stop);
    emit DecompositionDone(n, Nbre_Decompose);
    m_calculEnCours = false;
    return true;
}

void PrimeJobs::StartWorker(Job job)
{
    emit JobStarted(job);
    m_running = job;
    // The runner holds the commands (announced at once) and starts the work.
    m_busy.Run(
        this, [this] { RunJobWork(); }, [this] { TakeJobResult(); });
    m_busyPointer = m_busy.ShowBusyPointer();
}

// The runner's thread: no widget, no timer of the UI thread; the runner hears of its end.
void PrimeJobs::RunJobWork()
{
    if (Seams::BeforeDecompositionJob.IsSet())
        Seams::BeforeDecompositionJob();
    const CalcStop stop{m_busy.StopFlag()};
    Nbre_Decompose = DecompPremCalc(m_table, m_jobArgument, stop);
}

void PrimeJobs::TakeJobResult()
{
    const Job job = std::exchange(m_running, Job::None);
    if (job == Job::None)
        return;
    // The runner has released the job's hold: the commands are back, announced.
    emit JobEnded(job);
    m_busyPointer.Release();
    emit DecompositionDone(m_jobArgument, Nbre_Decompose);
    m_calculEnCours = false;
    emit Idle();
}

bool PrimeJobs::RequestStop()
{
    if (!m_calculEnCours || m_busy.StopRequested())
        return false;
    m_busy.StopFlag() = true;
    return true;
}

void PrimeJobs::ClearStop()
{
    if (!m_calculEnCours)
        m_busy.StopFlag() = false;
}

bool PrimeJobs::StopRequested() const
{
    return m_busy.StopRequested();
}

void PrimeJobs::StopAndWait()
{
    // The file work's thread reads or writes the table: it is waited for.
    if (m_fileWork)
        m_busy.DropJob();
    if (m_running == Job::None)
        return;
    if (m_busy.WorkRunning())
        m_busy.StopFlag() = true;
    // The runner's wait orders everything the work wrote (the factors, the table) before what
    // follows here (the table's release at the window's end).
    m_busy.DropJob();
    m_running = Job::None;
}

void PrimeJobs::StopAndFinish()
{
    if (!m_calculEnCours || m_running == Job::None)
        return;
    if (m_busy.WorkRunning())
        m_busy.StopFlag() = true;
    m_busy.DeliverNow();
}

const PrimeTable* PrimeJobs::Table() const
{
    if (QThread::currentThread() != thread() || (m_running != Job::None && m_busy.WorkRunning())) {
        ShowInternalError(QStringLiteral("PrimeJobs::Table, the table is read during a job"));
        return nullptr;
    }
    return &m_table;
}

bool PrimeJobs::WithTableModal(const std::function<void(TableAndFile)>& use)
{
    if (!BeginFileWork())
        return false;
    use(FileWork());
    EndFileWork();
    return true;
}

bool PrimeJobs::BeginFileWork()
{
    if (m_calculEnCours || QThread::currentThread() != thread())
        return false;
    // The file is read or written again: what a check of it under way finds no longer holds.
    m_fileCheck->Stop();
    m_calculEnCours = true;
    m_fileWork = true;
    m_sizeBeforeFileWork = m_table.size();
    m_fileWorkHold = m_busy.HoldCommands(Busy::HoldKind::Job);
    return true;
}

PrimeJobs::TableAndFile PrimeJobs::FileWork()
{
    return {m_table, m_primesFromFile, m_knownFile};
}

void PrimeJobs::EndFileWork()
{
    if (!m_fileWork)
        return;
    m_fileWorkHold.Release();
    // A file read replaced the table: the range known is the new table's, and a check asked for
    // the file read before is no longer wanted (the read asks its own).
    if (m_table.size() != m_sizeBeforeFileWork) {
        m_known.Reset();
        m_checkAsked.reset();
    }
    m_fileWork = false;
    m_calculEnCours = false;
    // The file work stopped a check of a file it left as it was: its verdict is still wanted.
    CheckAgainWhenUnchecked();
    emit Idle();
}

const KnownPrimes& PrimeJobs::Known()
{
    if (!m_calculEnCours && m_table.last() > m_known.upTo())
        m_known.Extend(m_table.last());
    return m_known;
}

qint64 PrimeJobs::NewPrimesCount()
{
    // 64 bits: a table to 10^11 holds more than 2^31 new primes.
    return static_cast<qint64>(Known().count()) - static_cast<qint64>(m_primesFromFile);
}

void PrimeJobs::ExtendKnown(quint64 upTo)
{
    if (m_calculEnCours)
        return;
    m_known.Extend(upTo);
}

void PrimeJobs::CheckFileInBackground(quint64 fileEnd, quint64 count, int perLine, DamageTold told)
{
    const FileCheckAsked asked{m_knownFile, fileEnd, count, perLine, std::move(told)};
    m_checkAsked = asked;
    m_fileCheck->Start(
        asked.file.path, fileEnd, count, perLine, [this, asked](const PrimesFileCheckResult& result) {
            TakeCheckVerdict(asked, result);
        });
}

std::optional<PrimeJobs::FileCheckAsked> PrimeJobs::UncheckedFile() const
{
    if (!m_checkAsked || m_checkAsked->file.path != m_knownFile.path ||
        m_checkAsked->file.stamp != m_knownFile.stamp)
        return std::nullopt;
    return m_checkAsked;
}

void PrimeJobs::TakeCheckVerdict(const FileCheckAsked& asked, const PrimesFileCheckResult& result)
{
    if (result.outcome == PrimesFileCheckResult::Outcome::Stopped)
        return;
    m_checkAsked.reset();
    if (result.outcome == PrimesFileCheckResult::Outcome::Damaged)
        TakeLateDamage(asked.file, asked.fileEnd, {result.soundCount, result.lastSound}, asked.told);
}

void PrimeJobs::CheckAgainWhenUnchecked()
{
    const std::optional<FileCheckAsked> unchecked = UncheckedFile();
    if (!unchecked) {
        m_checkAsked.reset();
        return;
    }
    if (!m_fileCheck->Running())
        CheckFileInBackground(unchecked->fileEnd, unchecked->count, unchecked->perLine, unchecked->told);
}

void PrimeJobs::TakeLateDamage(const KnownPrimesFile& checked,
                               quint64 fileEnd,
                               SoundPart sound,
                               DamageTold told)
{
    // Written or read again since the check began: its findings are of a file no longer known.
    if (m_knownFile.path != checked.path || m_knownFile.stamp != checked.stamp)
        return;
    if (m_calculEnCours) {
        // The running job may use the range: the change waits for its end.
        connect(
            this,
            &PrimeJobs::Idle,
            this,
            [this, checked, fileEnd, sound, told] { TakeLateDamage(checked, fileEnd, sound, told); },
            Qt::SingleShotConnection);
        return;
    }
    m_knownFile.damaged = true;
    if (m_known.upTo() <= fileEnd) {
        m_known.Reset();
        m_known.Extend(std::max(sound.lastPrime, m_table.last()));
    }
    // Only the file's sound part came from it: what the list window took beyond is new.
    m_primesFromFile = std::min(sound.count, Known().count());
    emit KnownChanged();
    if (told) {
        m_tellingDamage = true;
        told(checked.path, m_primesFromFile);
        m_tellingDamage = false;
    }
    emit DamageToldEnded();
}

void PrimeJobs::SetMemoryBudget(quint64 bytes)
{
    if (m_calculEnCours)
        return;
    m_table.setMemoryBudget(bytes != 0 ? bytes : PrimeTable::DefaultMemoryBudget());
}

void PrimeJobs::Reset()
{
    if (m_calculEnCours)
        return;
    m_table.reset();
    m_known.Reset();
    m_primesFromFile = 4;
}
