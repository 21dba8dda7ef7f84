// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StageTimer.h"
#include "cli/TerminalText.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/WorkerThreads.h"

#include <cstdio>
#include <optional>
#include <utility>

#include <unistd.h>

namespace Cli {

// Counts the seconds of one piece of work on standard error from its own thread, started here and
// ended by Stop. Run holds the mutex except while waiting, so Stop can interrupt the wait at once
// but lets a line being drawn finish.
StageTimer::StageTimer(QString stage) : m_stage(std::move(stage))
{
    // A timer is worth no refusal: without a thread there is none.
    if (isatty(STDERR_FILENO))
        if (std::optional<std::thread> thread = WorkerThreads::Start([this] { Run(); }))
            m_thread = std::move(*thread);
}

StageTimer::~StageTimer()
{
    Stop();
}

void StageTimer::Stop()
{
    // The join below leaves the thread unjoinable, so the destructor's call after an explicit Stop
    // does nothing.
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
    if (m_shown)
        std::fputs("\r\033[K", stderr);
}

void StageTimer::Run()
{
    std::unique_lock lock(m_mutex);
    // Deadlines are counted from m_start (1 s, 2 s, 3 s), so the time spent drawing does not add
    // up as drift.
    for (auto next = m_start + std::chrono::seconds(1);; next += std::chrono::seconds(1)) {
        if (m_wake.wait_until(lock, next, [this] { return m_done; }))
            return;
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_start)
                .count();
        const QString line =
            QStringLiteral("\r\033[K") +
            Fncts::FillTemplate(Localisation::Cli_EtapeDuree(), {m_stage, QString::number(seconds)});
        std::fputs(ToTerminal(line).c_str(), stderr);
        std::fflush(stderr);
        m_shown = true;
    }
}

} // namespace Cli
