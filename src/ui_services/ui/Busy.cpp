// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/Busy.h"

#include "ui_services/ui/WorkerThread.h"

#include "ui_services/core/WorkerThreads.h"

#include <utility>

Busy::Hold::Hold(Hold&& other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)), m_kind(other.m_kind)
{
}

Busy::Hold& Busy::Hold::operator=(Hold&& other) noexcept
{
    if (this != &other) {
        Release();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_kind = other.m_kind;
    }
    return *this;
}

void Busy::Hold::Release()
{
    if (Busy* owner = std::exchange(m_owner, nullptr))
        owner->Release(m_kind);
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
    m_worker->setObjectName(QStringLiteral("ThreadDecPrems"));
    connect(m_worker, &QThread::finished, this, &Busy::WorkEnded, Qt::QueuedConnection);
}

Busy::~Busy()
{
    DropJob();
}

Busy::Hold Busy::HoldCommands(HoldKind kind)
{
    ++m_holds;
    if (kind == HoldKind::Dialog)
        ++m_dialogHolds;
    if (kind == HoldKind::Job && ++m_jobHolds == 1)
        Announce();
    return Hold(this, kind);
}

void Busy::Release(HoldKind kind)
{
    --m_holds;
    if (kind == HoldKind::Job && --m_jobHolds == 0)
        Announce();
    if (kind == HoldKind::Dialog && --m_dialogHolds == 0)
        DeliverWhenFree();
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
    const bool outer = std::exchange(m_deliveringNow, true);
    Deliver();
    m_deliveringNow = outer;
}

void Busy::Deliver()
{
    WaitForWork();
    std::function<void()> done = std::exchange(m_done, nullptr);
    m_work = nullptr;
    m_workEnded = false;
    const bool contextAlive = !m_context.isNull();
    m_context.clear();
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
