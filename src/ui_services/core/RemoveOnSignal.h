// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// While a RemoveOnSignal lives, the file it names is removed should the process be ended by
// SIGINT, SIGTERM or SIGHUP: the temporary of a save in progress, which nothing else would ever
// remove, goes with the process instead of filling the disk. Only once InstallRemoveOnSignal has
// set the handlers (the command-line tool; the window ends through its own closing).
//
// The handler may run at any moment on any thread: it only reads names written beforehand into
// fixed slots and calls unlink, then ends the process by the same signal, with its usual action.
class RemoveOnSignal {
  public:
    // `path` as the system takes it (QFile::encodeName). A path too long for a slot, or one more
    // file than there are slots, is not noted: the next run then removes it (a dead process's).
    explicit RemoveOnSignal(const QByteArray& path);
    ~RemoveOnSignal();
    RemoveOnSignal(const RemoveOnSignal&) = delete;
    RemoveOnSignal& operator=(const RemoveOnSignal&) = delete;

  private:
    int m_slot = -1;
};

// Sets the handlers of SIGINT, SIGTERM and SIGHUP, each one only where the signal keeps its usual
// action (one ignored by the caller, as under nohup, stays ignored).
void InstallRemoveOnSignal();
