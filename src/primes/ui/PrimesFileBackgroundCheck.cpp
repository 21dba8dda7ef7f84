// SPDX-License-Identifier: GPL-3.0-or-later
#include "primes/ui/PrimesFileBackgroundCheck.h"

#include <QPointer>

#include <system_error>
#include <utility>

PrimesFileBackgroundCheck::PrimesFileBackgroundCheck(QObject* parent) : QObject(parent) {}

PrimesFileBackgroundCheck::~PrimesFileBackgroundCheck()
{
    Stop();
}

void PrimesFileBackgroundCheck::Start(
    const QString& path, quint64 upTo, quint64 count, int perLine, Ended ended)
{
    // Assigning to a std::thread that is still joinable ends the program, so the previous one is
    // joined first.
    Stop();
    // Each check has its own flag, shared with its thread and its queued delivery: raised by Stop,
    // it still silences a late result after m_stop was reset or given to a newer check.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    const QPointer<PrimesFileBackgroundCheck> self(this);
    try {
        m_thread = std::thread([self, stop, path, upTo, count, perLine, ended = std::move(ended)] {
            if (Seams::BeforeBackgroundCheck.IsSet())
                Seams::BeforeBackgroundCheck(*stop);
            const PrimesFileCheckResult result = PrimesFileCheck(path, upTo, count, perLine, stop.get());
            if (result.outcome == PrimesFileCheckResult::Outcome::Stopped)
                return;
            // Delivered on the UI thread, unless the check was stopped or its owner went meanwhile
            // (the owner joins this thread before it goes).
            QMetaObject::invokeMethod(
                self.data(),
                [self, stop, result, ended] {
                    if (self && !stop->load()) {
                        // Joined before `ended` runs, so that Running() is already false there and
                        // the callback may start another check.
                        if (self->m_thread.joinable())
                            self->m_thread.join();
                        ended(result);
                    }
                },
                Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        m_stop.reset();
    }
}

void PrimesFileBackgroundCheck::Stop()
{
    // Raised before the join, which would otherwise last as long as the whole check. The thread
    // posts its result without waiting for the UI thread, so joining here can't deadlock.
    if (m_stop)
        m_stop->store(true);
    if (m_thread.joinable())
        m_thread.join();
    m_stop.reset();
}
