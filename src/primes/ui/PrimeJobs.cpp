// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/PrimeJobs.h"

#include "messages/core/InternalError.h"
#include "messages/core/Ticks.h"
#include "primes/core/Decomposition.h"
#include "primes/ui/WorkerThread.h"
#include "ui_services/ui/CommandSwitch.h"
#include "ui_services/ui/ProgramFlags.h"
#include "ui_services/ui/StepTimer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace {
constexpr int TimerThrFirstMs = 1;
constexpr int TimerThrPollMs = 50;
constexpr qint64 TimedPathTicks = 30; // half a second
} // namespace

std::function<void()> PrimeJobs::BeforeDecompJob;

PrimeJobs::PrimeJobs(CommandSwitch& commands, QObject* parent) : QObject(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("PrimeJobs"));
    ThreadDecPrems = new WorkerThread([this] { ThreadDecPrems_Run(); }, this);
    ThreadDecPrems->setObjectName(QStringLiteral("ThreadDecPrems"));
    TimerThr = new QTimer(this);
    TimerThr->setObjectName(QStringLiteral("TimerThr"));
    TimerThr->setSingleShot(true);
    TimerThr->setInterval(TimerThrFirstMs);
    connect(TimerThr, &QTimer::timeout, this, &PrimeJobs::TimerThr_Action);
    // The thread's end comes back to the UI thread as its finished signal (queued here).
    connect(ThreadDecPrems, &QThread::finished, this, [this] {
        TimerThr->setInterval(TimerThrFirstMs);
        TimerThr->start();
    });
    Nbre_Decompose = {0};
}

PrimeJobs::~PrimeJobs()
{
    StopAndWait();
    ReleaseBusyCursor();
}

bool PrimeJobs::StartDecomposition(quint64 n, bool onWorker)
{
    if (m_calculEnCours)
        return false;
    m_calculEnCours = true;
    Flags::ArretUrg = false;
    // Bounded by the square root, a number of the program needs at most the 78 498 primes below
    // 10^6: under a millisecond of divisions when the table holds them, a few more to extend it.
    // A job on the worker would cost more than that in its handover alone (the held commands
    // greyed and restored, "…", a busy cursor: two repaints of the whole window at each keystroke),
    // so a typed number is decomposed at once; only "Décomposer" takes the worker, with no deadline.
    if (onWorker) {
        ThrPn1 = n;
        StartWorker(Job::Decomposition);
        return true;
    }
    CalcStop stop{Flags::ArretUrg};
    stop.timed = true;
    stop.TicksFinCalc = Ticks::Now() + TimedPathTicks;
    {
        const StepTimer step("DecompPremCalc on the UI thread");
        Nbre_Decompose = DecompPremCalc(m_table, n, stop);
    }
    const StepTimer step("DecompositionDone");
    emit DecompositionDone(n, Nbre_Decompose);
    m_calculEnCours = false;
    return true;
}

bool PrimeJobs::StartPrimeList(quint64 limit)
{
    if (m_calculEnCours)
        return false;
    m_calculEnCours = true;
    Flags::ArretUrg = false;
    ThrPn1 = limit;
    m_progress = m_table.last();
    m_found = m_table.size();
    StartWorker(Job::PrimeList);
    return true;
}

void PrimeJobs::StartWorker(Job job)
{
    const StepTimer step("StartWorker");
    {
        const StepTimer started("JobStarted");
        emit JobStarted(job);
    }
    m_commandsHeld.emplace();
    {
        const StepTimer disabled("EnableMenuBoutons (off)");
        m_commands.EnableMenuBoutons();
    }
    {
        const StepTimer cursor("setOverrideCursor");
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    m_busyCursor = true;
    m_running = job;
    const StepTimer thread("ThreadDecPrems start");
    ThreadDecPrems->start();
}

// Worker thread: no widget, no timer of the UI thread; its finished signal starts TimerThr there.
void PrimeJobs::ThreadDecPrems_Run()
{
    if (m_running == Job::Decomposition) {
        if (BeforeDecompJob)
            BeforeDecompJob();
        const CalcStop stop{Flags::ArretUrg};
        Nbre_Decompose = DecompPremCalc(m_table, ThrPn1, stop);
    } else {
        CalcStop stop{Flags::ArretUrg};
        stop.reached = &m_progress;
        stop.found = &m_found;
        m_listResult = NbresPremCalc(m_table, ThrPn1, stop);
    }
    ThrNo = m_running;
}

void PrimeJobs::TimerThr_Action()
{
    if (ThreadDecPrems->isRunning() || Flags::DrapDiagBox) {
        if (TimerThr->interval() != TimerThrPollMs)
            TimerThr->setInterval(TimerThrPollMs);
        TimerThr->start();
        return;
    }
    TakeResultOver();
}

void PrimeJobs::TakeResultOver()
{
    const StepTimer step("TimerThr_Action (job's end)");
    if (TimerThr->interval() != TimerThrFirstMs)
        TimerThr->setInterval(TimerThrFirstMs);
    TimerThr->stop();
    {
        const StepTimer wait("ThreadDecPrems wait");
        ThreadDecPrems->wait();
    }
    const Job job = ThrNo.exchange(Job::None);
    if (job == Job::None)
        return;
    m_commandsHeld.reset();
    {
        const StepTimer enabled("EnableMenuBoutons (on)");
        m_commands.EnableMenuBoutons();
    }
    emit JobEnded(job);
    {
        const StepTimer cursor("restoreOverrideCursor");
        ReleaseBusyCursor();
    }
    const StepTimer done(job == Job::Decomposition ? "DecompositionDone" : "PrimeListDone");
    if (job == Job::Decomposition)
        emit DecompositionDone(ThrPn1, Nbre_Decompose);
    else
        emit PrimeListDone(m_listResult);
    m_running = Job::None;
    m_calculEnCours = false;
}

bool PrimeJobs::RequestStop()
{
    if (!m_calculEnCours || Flags::ArretUrg)
        return false;
    Flags::ArretUrg = true;
    return true;
}

void PrimeJobs::ClearStop()
{
    if (!m_calculEnCours)
        Flags::ArretUrg = false;
}

void PrimeJobs::StopAndWait()
{
    if (ThreadDecPrems->isRunning()) {
        Flags::ArretUrg = true;
        ThreadDecPrems->wait();
    }
    // The thread's last write is ThrNo: reading it orders everything the thread wrote (the
    // factors, the table) before what follows here (the table's release at the window's end),
    // also when the thread has ended without TimerThr taking its result over.
    (void)ThrNo.load(std::memory_order_acquire);
}

void PrimeJobs::StopAndFinish()
{
    if (!m_calculEnCours || m_running == Job::None)
        return;
    StopAndWait();
    TakeResultOver();
}

const PrimeTable* PrimeJobs::Table() const
{
    if (QThread::currentThread() != thread() || ThreadDecPrems->isRunning()) {
        ShowInternalError(QStringLiteral("PrimeJobs::Table, the table is read during a job"));
        return nullptr;
    }
    return &m_table;
}

bool PrimeJobs::WithTableModal(const std::function<void(TableAndFile)>& use)
{
    if (m_calculEnCours || QThread::currentThread() != thread())
        return false;
    m_calculEnCours = true;
    const quint64 sizeBefore = m_table.size();
    {
        const ModalScope modal;
        m_commands.EnableMenuBoutons();
        use({m_table, m_nbNbrePcharg, m_knownFile});
    }
    // A file read replaced the table: the range known is the new table's.
    if (m_table.size() != sizeBefore)
        m_known.Reset();
    m_commands.EnableMenuBoutons();
    m_calculEnCours = false;
    return true;
}

const KnownPrimes& PrimeJobs::Known()
{
    if (!m_calculEnCours && m_table.last() > m_known.upTo())
        m_known.Extend(m_table.last());
    return m_known;
}

void PrimeJobs::ExtendKnown(quint64 upTo)
{
    if (m_calculEnCours)
        return;
    m_known.Extend(upTo);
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
    m_nbNbrePcharg = 4;
}

void PrimeJobs::ReleaseBusyCursor()
{
    if (m_busyCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
}
