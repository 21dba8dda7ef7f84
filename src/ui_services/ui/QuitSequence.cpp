// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_services/ui/QuitSequence.h"

// Keeps the quit's state, emits only real changes of it, and defers the next move through the
// event loop under one pending flag.
QuitSequence::QuitSequence(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("QuitSequence"));
}

void QuitSequence::Take(QuitEvent event)
{
    const QuitStep next = NextQuitStep(m_state, event);
    if (next == m_state)
        return;
    m_state = next;
    emit StateChanged(m_state);
}

void QuitSequence::GoOnSoon()
{
    if (m_goOnPending)
        return;
    m_goOnPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // CancelGoOn clears just the flag, so the queued call still arrives and must do
            // nothing.
            if (!m_goOnPending)
                return;
            m_goOnPending = false;
            emit GoOn();
        },
        Qt::QueuedConnection);
}
