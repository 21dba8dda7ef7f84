// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StageDisplay.h"
#include "cli/TerminalText.h"

#include "messages/core/Fncts.h"
#include "messages/core/Localisation.h"
#include "primes/core/BigFactor.h"
#include "ui_services/core/WorkerThreads.h"

#include <QString>

#include <cstdio>
#include <optional>
#include <utility>

#include <unistd.h>

namespace Cli {
namespace {

// Reports on standard error which stage a factoring is in and for how many seconds, from one
// thread reused across numbers. Begin restarts the clock and wakes that thread, End puts it back
// to idle and erases the line, and the destructor ends it. The mutex guards the flags, the start
// time and the drawing, while the stage is a separate atomic read without it.
QString StageName(int stage)
{
    switch (static_cast<BigFactor::Stage>(stage)) {
    case BigFactor::Stage::EllipticCurves:
        return Localisation::Cli_EtapeCourbes();
    case BigFactor::Stage::QuadraticSieve:
        return Localisation::Cli_EtapeCrible();
    default:
        return Localisation::Cli_EtapePetitsFacteurs();
    }
}

} // namespace

StageDisplay::StageDisplay() : m_terminal(isatty(STDERR_FILENO) != 0) {}

StageDisplay::~StageDisplay()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        // Run tests m_done under this same lock before it draws, so nothing reappears after this
        // erasure.
        Clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void StageDisplay::Begin()
{
    if (!m_terminal)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_started = std::chrono::steady_clock::now();
        m_working = true;
    }
    // A display is worth no refusal: without a thread there is none.
    if (!m_thread.joinable())
        if (std::optional<std::thread> thread = WorkerThreads::Start([this] { Run(); }))
            m_thread = std::move(*thread);
    m_wake.notify_one();
}

void StageDisplay::End()
{
    if (!m_terminal)
        return;
    std::lock_guard lock(m_mutex);
    m_working = false;
    Clear();
}

// The caller holds m_mutex, since m_shown and the terminal line are shared with Run.
void StageDisplay::Clear()
{
    if (!m_shown)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_shown = false;
}

void StageDisplay::Run()
{
    using namespace std::chrono;
    std::unique_lock lock(m_mutex);
    while (!m_done) {
        if (!m_working) {
            // Between two numbers the thread sleeps here without a timeout, until Begin or the
            // destructor notifies it.
            m_wake.wait(lock, [this] { return m_done || m_working; });
            continue;
        }
        const auto spent = steady_clock::now() - m_started;
        if (spent >= seconds(1)) {
            const QString line =
                QStringLiteral("\r\033[K") +
                Fncts::FillTemplate(Localisation::Cli_FacteursEtape(),
                                    {StageName(m_stage.load(std::memory_order_relaxed)),
                                     QString::number(duration_cast<seconds>(spent).count())});
            std::fputs(ToTerminal(line).c_str(), stderr);
            std::fflush(stderr);
            m_shown = true;
        }
        // No predicate is needed: after a timeout or any wake-up, the loop tests both flags again
        // under the lock.
        m_wake.wait_for(lock, milliseconds(250));
    }
}

} // namespace Cli
