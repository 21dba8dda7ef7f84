// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/QtThreadPool.h"

#include "ui_services/core/WorkerThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// The toolkit's image work is short: a few threads serve it, whatever the cores.
constexpr unsigned MostPoolThreads = 2;
// How long the start waits for the pool's threads to run.
constexpr int StartWaitMs = 2000;

} // namespace

void PrepareQtThreadPool()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const unsigned wanted = std::min(WorkerThreads::Cores(), MostPoolThreads);
    const int threads = static_cast<int>(std::max(1u, WorkerThreads::Affordable(wanted, 0)));
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    // One task per thread, each held until all have started, so that each gets a thread of its
    // own; a thread the system refused leaves its task unrun, and the others go on.
    // The semaphores outlive a task that would run late.
    const auto started = std::make_shared<QSemaphore>();
    const auto gate = std::make_shared<QSemaphore>();
    for (int i = 0; i < threads; ++i)
        pool->start([started, gate] {
            started->release();
            gate->tryAcquire(1, StartWaitMs);
        });
    started->tryAcquire(threads, StartWaitMs);
    gate->release(threads);
}
