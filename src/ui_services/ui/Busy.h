// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <vector>

class QThread;

// The one owner of "the program is busy". The application makes it and hands it by reference to
// the windows, the menu bar, the prime jobs and the update check, as it does the shared state.
//
//   - The commands (the menus' program-handled items and the windows' listed controls) may be
//     used once the opening is done and until the quit begins, while no hold is taken. A hold
//     (Hold, RAII) is taken by each dialog, each movable modal window and each job for as long as
//     it lasts; nested holds simply count, so an inner dialog's end leaves the outer one holding.
//     A job's hold, and the opening's end, announce the commands' state (CommandsEnabled), which
//     the windows' listed controls and the menu bar follow. The holds of dialogs and modal windows
//     are quiet: such a window takes every input while it is up, and the window behind keeps its
//     look; the menu bar reads CommandsFree() whenever a menu opens.
//   - The control handlers react only while HandlersLive(); a Mute silences them while the
//     program edits controls itself.
//   - The stop request of the running computation is one flag, which the core computations get
//     by reference.
//   - One runner takes work off the UI thread (Run): a job's result is delivered on the UI thread
//     once its work has ended and no dialog is up, as soon as the last dialog hold is released;
//     nothing polls, no event loop is nested. What must wait for the commands to be free (the
//     update check's answer) is handed over once (WhenFree) and runs as soon as they are.
//   - The mouse pointer: busy while a Pointer lives (a job, a check the user waits for), an arrow
//     over it while a dialog is up. Nothing else sets the application's pointer.
//
// UI thread only, except the stop flag, which the work reads.
class Busy : public QObject {
    Q_OBJECT

  public:
    enum class HoldKind { Dialog, Window, Job };

    // Holds the commands while it lives; movable, released once.
    class [[nodiscard]] Hold {
      public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { Release(); }

        void Release();
        bool Holds() const { return m_owner != nullptr; }

      private:
        friend class Busy;
        Hold(Busy* owner, HoldKind kind) : m_owner(owner), m_kind(kind) {}
        QPointer<Busy> m_owner;
        HoldKind m_kind = HoldKind::Dialog;
    };

    // Shows the busy pointer while it lives; movable, released once.
    class [[nodiscard]] Pointer {
      public:
        Pointer() = default;
        Pointer(Pointer&& other) noexcept;
        Pointer& operator=(Pointer&& other) noexcept;
        Pointer(const Pointer&) = delete;
        Pointer& operator=(const Pointer&) = delete;
        ~Pointer() { Release(); }

        void Release();

      private:
        friend class Busy;
        explicit Pointer(Busy* owner) : m_owner(owner) {}
        QPointer<Busy> m_owner;
    };

    // Silences the control handlers while it lives; gives back the state it found.
    class [[nodiscard]] Mute {
      public:
        explicit Mute(Busy& owner) : m_owner(&owner), m_saved(owner.m_handlersLive)
        {
            owner.m_handlersLive = false;
        }
        ~Mute()
        {
            if (m_owner)
                m_owner->m_handlersLive = m_saved;
        }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

      private:
        QPointer<Busy> m_owner;
        bool m_saved;
    };

    explicit Busy(QObject* parent = nullptr);
    ~Busy() override;

    Hold HoldCommands(HoldKind kind);
    Pointer ShowBusyPointer();
    // The commands may be used (the opening done, the quit not begun, no hold).
    bool CommandsFree() const { return m_ready && m_holds == 0; }
    // A dialog (message, open or save) is up.
    bool DialogOpen() const { return m_dialogHolds > 0; }
    // A dialog or a movable modal window is up (ModalsClosed once the last has gone).
    bool ModalUp() const { return m_dialogHolds > 0 || m_windowHolds > 0; }
    // Announces the commands' state to the windows and the menu bar.
    void Announce();
    // The windows' listed controls look enabled while the commands stay held: behind a modal
    // start-up dialog, which takes every input, the window looks as it will once it closes.
    void ShowEnabledBehindModal();

    // The opening is done: the commands are free (announced), then the handlers are live.
    void OpeningDone();
    // The quit begins: the commands are held and the handlers silent for good (nothing announced,
    // the windows are closing).
    void QuitBegun();
    // The commands are free again (no hold aside), so that a close goes through after a quit was
    // put off (a computation stopped first) or at an opening that failed.
    void FreeForClose() { m_ready = true; }

    bool HandlersLive() const { return m_handlersLive; }
    Mute MuteHandlers() { return Mute(*this); }

    // The stop request of the running computation.
    std::atomic<bool>& StopFlag() { return m_stop; }
    bool StopRequested() const { return m_stop.load(); }

    // Runs `work` off the UI thread and then `done` on the UI thread, once the work has ended and
    // no dialog is up, unless `context` is gone by then. The commands are held (a job hold,
    // announced) from now until just before `done`. False, doing nothing, while a job is under
    // way (one at a time).
    bool Run(QObject* context, std::function<void()> work, std::function<void()> done);
    // A job is under way: its work runs, or its result waits to be delivered.
    bool JobUnderWay() const { return static_cast<bool>(m_done); }
    // The work runs on its thread.
    bool WorkRunning() const;
    // Waits for the work's end (the UI thread blocked); the result is delivered as usual.
    void WaitForWork();
    // Waits for the work's end and delivers its result at once, dialogs or not (the program ends
    // without its event loop).
    void DeliverNow();
    // A result is being delivered by DeliverNow: no event loop will run what is left for later.
    bool DeliveringNow() const { return m_deliveringNow; }
    // Forgets the result of the job under way after waiting for its work (its owner is going).
    void DropJob();

    // Runs `run` on the UI thread, from the event loop, as soon as the commands are free (at once
    // when they are), unless `context` is gone by then. Never during the quit.
    void WhenFree(QObject* context, std::function<void()> run);

    // The quit command from a window that holds the commands (the primes file's progress window,
    // where the menu's shortcut does not reach): the program's quit, as from the menu.
    void AskQuit() { emit QuitAsked(); }

  signals:
    void CommandsEnabled(bool on);
    void QuitAsked();
    // The last dialog or movable modal window up has closed.
    void ModalsClosed();

  private:
    void Release(HoldKind kind);
    void ReleasePointer();
    // The pointer the program shows now: an arrow over dialogs, busy while a Pointer lives.
    void ShowPointer();
    void RunWhenFree();
    void WorkEnded();
    void DeliverWhenFree();
    void Deliver();

    bool m_ready = false;
    bool m_handlersLive = false;
    int m_holds = 0;
    int m_dialogHolds = 0;
    int m_windowHolds = 0;
    int m_jobHolds = 0;
    std::atomic<bool> m_stop{false};

    QThread* m_worker = nullptr;
    std::function<void()> m_work;
    std::function<void()> m_done;
    QPointer<QObject> m_context;
    bool m_workEnded = false;
    std::atomic<bool> m_workEndedOnThread{false};
    bool m_deliveryQueued = false;
    bool m_deliveringNow = false;
    Hold m_jobHold;

    int m_busyPointers = 0;
    bool m_pointerSet = false;
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> run;
    };
    std::vector<Waiting> m_whenFree;
    bool m_whenFreeQueued = false;
};
