// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/core/QuitSteps.h"

#include <QObject>

// The one owner of the program's quit: where it stands (QuitStep, see QuitSteps.h), told to the
// windows by StateChanged, and its next move, run from the event loop once what runs now has
// ended (GoOnSoon then GoOn: a close refused so that it comes back, a job's end). Nothing polls.
// The main window makes it and reports to it; the others ask it or listen.
class QuitSequence : public QObject {
    Q_OBJECT

  public:
    explicit QuitSequence(QObject* parent = nullptr);

    QuitStep State() const { return m_state; }
    // Moves on `event`; a new state is told.
    void Take(QuitEvent event);

    // GoOn is emitted from the event loop, once however many times it was asked until then.
    void GoOnSoon();
    // A GoOn is on its way.
    bool GoOnPending() const { return m_goOnPending; }
    // The move on its way is not wanted (the program ends without its event loop).
    void CancelGoOn() { m_goOnPending = false; }

  signals:
    void StateChanged(QuitStep state);
    void GoOn();

  private:
    QuitStep m_state = QuitStep::None;
    bool m_goOnPending = false;
};
