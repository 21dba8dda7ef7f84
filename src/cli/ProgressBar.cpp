// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"
#include "cli/TerminalText.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "ui_services/core/WorkerThreads.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <unistd.h>

namespace Cli {

// Draws a progress line on standard error from a background thread while the caller's work
// advances the counter behind `reached`. The constructor starts the thread only when limit > from,
// so Run never divides by zero. The counter is held by reference and must outlive the bar.
// Destruction sets m_done under the mutex, wakes the thread, joins it and then erases the line.
ProgressBar::ProgressBar(quint64 from, quint64 limit, const std::atomic<quint64>& reached)
    : m_from(from), m_limit(limit), m_reached(reached)
{
    // A bar is worth no refusal: without a thread there is none.
    if (isatty(STDERR_FILENO) && limit > from && WorkerThreads::Affordable(1, 0) == 1)
        m_thread = WorkerThreads::Start([this] { Run(); });
}

ProgressBar::~ProgressBar()
{
    if (!m_thread)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_one();
    m_thread->join();
    // After the join no other thread touches m_shown, so it is read without the lock.
    if (m_shown)
        std::fputs("\r\033[K", stderr);
}

void ProgressBar::Run()
{
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_done; }))
        return;
    while (!m_done) {
        // The counter may still be below m_from, and the unsigned subtraction would wrap. From 100
        // to 200, a reached of 0 counts as 100 (0 %), 150 gives 50 % and 15 marks, 250 counts as
        // 200.
        const quint64 reached = std::max(m_reached.load(std::memory_order_relaxed), m_from);
        const double share = double(std::min(reached, m_limit) - m_from) / double(m_limit - m_from);
        const int percent = static_cast<int>(share * 100);
        constexpr int Width = 30;
        const int filled = static_cast<int>(share * Width);
        const QString line = QStringLiteral("\r[") + QString(filled, u'#') + QString(Width - filled, u' ') +
                             QStringLiteral("] ") +
                             Fncts::FillTemplate(Localisation::Cli_PremiersProgression(),
                                                 {QString::number(m_limit), QString::number(percent)});
        std::fputs(ToTerminal(line).c_str(), stderr);
        std::fflush(stderr);
        m_shown = true;
        m_wake.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_done; });
    }
}

} // namespace Cli
