// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/Busy.h"

class QDialog;

// What every dialog (the message dialog, the open and save dialogs) keeps while it is up, put
// back on every way out: a dialog hold of the program's Busy (the commands held, a job's result
// kept back until the last dialog has closed, an arrow pointer over a busy one).
//
// The dialogs are free functions called from everywhere, so the application hands its Busy to
// them once (SetOwner) rather than to each caller; the movable modal windows take their hold the
// same way. With none set (a program without one) a dialog holds nothing. Only this file reads
// the owner handed over.
//
// A quit asked while dialogs are up (EndForQuit) closes the real ones up as if by none of their
// buttons, and the next ones end unseen, until Resume: no dialog holds off a quit.
class DialogGuard {
  public:
    DialogGuard();
    ~DialogGuard();
    DialogGuard(const DialogGuard&) = delete;
    DialogGuard& operator=(const DialogGuard&) = delete;

    // What the program's state was while this dialog was up, for the record of a scripted one.
    bool CommandsHeld() const;
    bool DialogOpen() const;

    // The real dialog this guard keeps, which a quit closes; it must outlive the guard's use.
    void Keeps(QDialog& dialog);

    // A quit: the real dialogs up are closed unanswered, and dialogs end unseen until Resume.
    static void EndForQuit();
    static void Resume();
    static bool EndedForQuit();

    // A movable modal window's hold on the commands, taken the same way (none without an owner).
    static Busy::Hold HoldForWindow();

    // Returns the owner it replaces, so that the one who set it puts it back.
    static Busy* SetOwner(Busy* owner);
    static Busy* Owner();

  private:
    Busy::Hold m_hold;
    bool m_keeps = false;
};
