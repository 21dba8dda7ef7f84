// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/Busy.h"

#include "ui_services/ui/WorkerThread.h"

#include "ui_services/core/WorkerThreads.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

// Counts the holds on the commands and runs one job at a time on a worker thread. Run stores the
// work and its result handler and takes the job hold; the thread's end reaches WorkEnded, and
// DeliverWhenFree then queues the delivery for a moment with no dialog up. A set m_done is what
// marks a job under way, so each path that ends a job empties it.
Busy::Hold::Hold(Hold&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)), m_kind(other.m_kind)
{
}

Busy::Hold& Busy::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        // The hold owned so far is given back first, or its count would never fall.
        Release();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_kind = other.m_kind;
    }
    return *this;
}

void Busy::Hold::Release()
{
    // The owner is emptied before the call, so a second release does nothing.
    if (Busy* owner = std::exchange(m_owner, nullptr))
        owner->Release(m_kind);
}

Busy::Pointer::Pointer(Pointer&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) {}

Busy::Pointer& Busy::Pointer::operator=(Pointer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_owner = std::exchange(other.m_owner, nullptr);
    }
    return *this;
}

void Busy::Pointer::Release()
{
    if (Busy* owner = std::exchange(m_owner, nullptr))
        owner->ReleasePointer();
}

Busy::Busy(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Busy"));
    m_worker = new WorkerThread(
        [this] {
            m_work();
            // The work's writes are ordered before the flag's release; WorkEnded reads it back.
            m_workEndedOnThread.store(true, std::memory_order_release);
        },
        this);
    m_worker->setObjectName(QStringLiteral("JobThread"));
    connect(m_worker, &QThread::finished, this, &Busy::WorkEnded, Qt::QueuedConnection);
}

Busy::~Busy()
{
    DropJob();
    if (m_pointerSet)
        QGuiApplication::restoreOverrideCursor();
}

Busy::Hold Busy::HoldCommands(HoldKind kind)
{
    ++m_holds;
    if (kind == HoldKind::Dialog && ++m_dialogHolds == 1)
        ShowPointer();
    if (kind == HoldKind::Job && ++m_jobHolds == 1)
        Announce();
    if (kind == HoldKind::Window)
        ++m_windowHolds;
    return Hold(this, kind);
}

void Busy::Release(HoldKind kind)
{
    --m_holds;
    if (kind == HoldKind::Job && --m_jobHolds == 0)
        Announce();
    const bool modalUp = ModalUp();
    if (kind == HoldKind::Window)
        --m_windowHolds;
    if (kind == HoldKind::Dialog && --m_dialogHolds == 0) {
        ShowPointer();
        DeliverWhenFree();
    }
    if (modalUp && !ModalUp())
        emit ModalsClosed();
    if (CommandsFree())
        RunWhenFree();
}

Busy::Pointer Busy::ShowBusyPointer()
{
    if (++m_busyPointers == 1)
        ShowPointer();
    return Pointer(this);
}

void Busy::ReleasePointer()
{
    if (--m_busyPointers == 0)
        ShowPointer();
}

// One entry of the application's pointer stack is the program's, changed in place: a busy
// pointer that ends while a dialog is up leaves the dialog's arrow on top.
void Busy::ShowPointer()
{
    const bool wanted = m_dialogHolds > 0 || m_busyPointers > 0;
    if (!wanted) {
        if (std::exchange(m_pointerSet, false))
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor shape(m_dialogHolds > 0 ? Qt::ArrowCursor : Qt::BusyCursor);
    if (std::exchange(m_pointerSet, true))
        QGuiApplication::changeOverrideCursor(shape);
    else
        QGuiApplication::setOverrideCursor(shape);
}

void Busy::WhenFree(QObject* context, std::function<void()> run)
{
    m_whenFree.push_back({context, std::move(run)});
    if (CommandsFree())
        RunWhenFree();
}

// From the event loop, after the code that freed the commands has gone on; what a run takes
// again (a dialog) leaves the rest waiting for the next time the commands are free.
void Busy::RunWhenFree()
{
    if (m_whenFree.empty() || m_whenFreeQueued)
        return;
    m_whenFreeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_whenFreeQueued = false;
            while (CommandsFree() && !m_whenFree.empty()) {
                Waiting next = std::move(m_whenFree.front());
                m_whenFree.erase(m_whenFree.begin());
                if (next.context)
                    next.run();
            }
        },
        Qt::QueuedConnection);
}

void Busy::Announce()
{
    emit CommandsEnabled(CommandsFree());
}

void Busy::ShowEnabledBehindModal()
{
    emit CommandsEnabled(true);
}

void Busy::OpeningDone()
{
    m_ready = true;
    Announce();
    m_handlersLive = true;
    RunWhenFree();
}

void Busy::QuitBegun()
{
    m_handlersLive = false;
    m_ready = false;
}

bool Busy::Run(QObject* context, std::function<void()> work, std::function<void()> done)
{
    if (m_done || m_worker->isRunning())
        return false;
    m_context = context;
    m_work = std::move(work);
    m_done = std::move(done);
    m_workEnded = false;
    m_workEndedOnThread.store(false, std::memory_order_relaxed);
    m_jobHold = HoldCommands(HoldKind::Job);
    // A thread only where the address space left holds one (the sizing of every worker); one
    // the system refuses all the same leaves the work here too.
    bool started = false;
    if (WorkerThreads::Affordable(1, 0) == 1) {
        m_worker->start();
        started = m_worker->isRunning() || m_worker->isFinished();
    }
    if (!started) {
        // No thread could be made (memory short): the work runs here, the windows not repainted.
        m_work();
        QMetaObject::invokeMethod(this, &Busy::WorkEnded, Qt::QueuedConnection);
    }
    return true;
}

bool Busy::WorkRunning() const
{
    return m_worker->isRunning();
}

void Busy::WaitForWork()
{
    if (!m_done)
        return;
    m_worker->wait();
    (void)m_workEndedOnThread.load(std::memory_order_acquire);
}

void Busy::WorkEnded()
{
    // Ignores a late signal from a job already delivered or dropped, or one arriving while a newer
    // job's work runs.
    if (!m_done || m_worker->isRunning())
        return;
    m_workEnded = true;
    DeliverWhenFree();
}

// The last dialog has closed, or the work has ended: the result goes out from the event loop,
// after the code that closed the dialog has gone on.
void Busy::DeliverWhenFree()
{
    if (!m_done || !m_workEnded || m_deliveryQueued)
        return;
    m_deliveryQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_deliveryQueued = false;
            // Checked again because a dialog may have opened since the queuing; its release then
            // queues a new delivery.
            if (m_done && m_workEnded && !DialogOpen())
                Deliver();
        },
        Qt::QueuedConnection);
}

void Busy::DeliverNow()
{
    if (!m_done)
        return;
    WaitForWork();
    // The former value is put back, so a nested call leaves the outer one's flag set.
    const bool outer = std::exchange(m_deliveringNow, true);
    Deliver();
    m_deliveringNow = outer;
}

void Busy::Deliver()
{
    WaitForWork();
    // The job's state is emptied before the handler is called, so the handler may itself start the
    // next job with Run.
    std::function<void()> done = std::exchange(m_done, nullptr);
    m_work = nullptr;
    m_workEnded = false;
    const bool contextAlive = !m_context.isNull();
    m_context.clear();
    // Released before the handler, which thus finds this job's hold gone.
    m_jobHold.Release();
    if (contextAlive && done)
        done();
}

void Busy::DropJob()
{
    WaitForWork();
    m_done = nullptr;
    m_work = nullptr;
    m_workEnded = false;
    m_context.clear();
    m_jobHold.Release();
}
