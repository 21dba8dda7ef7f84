// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <sys/types.h>

// While a RemoveOnSignal lives, the file it names is removed should the process be ended by
// SIGINT, SIGTERM or SIGHUP: the temporary of a save in progress, which nothing else would ever
// remove, goes with the process instead of filling the disk, and the lock held for it goes after it. Only
// once InstallRemoveOnSignal has set the handlers (the command-line tool; the window ends through its own
// closing).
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

// While a RemoveFolderOnSignal lives, the same signals first end the child process it was told of
// (killed, then waited for, so that it writes nothing more) and then empty and remove the folder it
// names: a private working folder in which a library names its own files.
class RemoveFolderOnSignal {
  public:
    explicit RemoveFolderOnSignal(const QByteArray& path);
    ~RemoveFolderOnSignal();
    RemoveFolderOnSignal(const RemoveFolderOnSignal&) = delete;
    RemoveFolderOnSignal& operator=(const RemoveFolderOnSignal&) = delete;

    // The child working in the folder, or 0 once it has ended.
    void SetChild(pid_t child);

  private:
    int m_slot = -1;
};

// Sets the handlers of SIGINT, SIGTERM and SIGHUP, each one only where the signal keeps its usual
// action (one ignored by the caller, as under nohup, stays ignored).
void InstallRemoveOnSignal();
