// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: one decimal number, shown three ways at once.
//
// Who owns what
//   WinMain keeps the number row (EditFieldNbre, Format Auto, the progress wheel), the dispatch
//   timer TimerTempo and ChangeNbre. Each panel is a widget of its subsystem that owns its
//   controls and state: BasePanel (bases/ui), DecompPanel (primes/ui), WordsPanel (words/ui). The
//   prime table and the background job belong to PrimeJobs (primes/ui), which this window owns
//   and hands by reference to the windows that need it. The panels tell this window what the
//   user asked through signals; the methods under the program's handler names forward to them.
//   The application object (app/ui, the layer above) owns the program's shared state
//   (ProgramState: the primes file, the list window's bounds, the quit state) and hands it to
//   this window, which hands it on to the prime list window; it installs the menu bar and hears
//   ClosingAccepted to write the settings. This window knows nothing of that layer. Whether the
//   program is busy (the commands held, the handlers muted, the stop request, the runner of the
//   background jobs) belongs to Busy (ui_services/ui), which the application makes and hands to
//   this window like the shared state; this window hands it on to its panels, PrimeJobs and the
//   prime list window, and connects their listed controls to its announcements.
//
// From a keystroke to the three panels
//   EditFieldNbre is a GroupedNumberField (ui_services/ui): plain while edited, grouped by
//   FormatNbre otherwise. A key typed there passes its validator (twelve figures, two decimals, no
//   sign); the field reports the change made while it is edited (ChangedWhileEditing), and
//   EditFieldNbre_TextChanged (NumberEntry.cpp) starts the 20 ms single-shot TimerTempo while the
//   handlers are live (Busy::HandlersLive). Keystrokes that fall while it is pending share one shot.
//   TimerTempo_Action (NumberDispatch.cpp) runs ChangeNbre, or re-arms itself every 20 ms while a
//   computation runs (CalculEnCours), so that the latest number is dispatched once at its end.
//   ChangeNbre reads the number field once into a NumberReading (number/core: a value, or a typed
//   error) and hands it on; no panel reads the text again. The base panel ConvNbreBaseD comes
//   first; then, when the reading is a number or the empty field, the decomposition
//   DecompPremDeb(false) and the words ConvNbreLettresD. Each panel writes the catalogue's text of
//   an error where it shows it. A number typed in the base panel's origin field
//   (BasePanel::DecimalTyped) takes the same timer with m_dispatchFromNumberField false; the base
//   panel then says what number its digits are (or why there is none), this window shows it in
//   EditFieldNbre, and the decomposition and the words follow that number. This window decides
//   what every panel is given: a reading that is no number is an error in all three.
//
// How a background job comes back
//   DecompPremDeb has PrimeJobs decompose a typed number at once, under a half-second deadline
//   (at most the primes below 10^6 are needed: under a millisecond, far less than a job's
//   handover). When the user presses "Décomposer", the panel shows "…" and PrimeJobs has the
//   program's runner (Busy::Run) take the work off this thread: the runner holds the commands
//   (announced, so every window's listed controls and the menu bar follow) and starts its
//   thread; PrimeJobs shows the busy pointer (Busy::ShowBusyPointer). The thread only reads the
//   job's argument and the stop request and writes the factors and the prime table. Its end
//   comes back to this thread as the thread's finished signal; once no dialog is up (or as soon
//   as the last one closes) the runner gives the commands back and calls
//   PrimeJobs::TakeJobResult, which hands the factors to the panel (DecompPremFin) and clears
//   CalculEnCours. Nothing polls. Escape raises the stop request,
//   which the computation reads after each division. The primes file's load and save run on the
//   same runner (WinChargSauvNb1ers, its progress window a view of the job): the opening, the
//   file commands and the quit go on from the job's end.

#include "bases/ui/BasePanel.h"
#include "number/core/NumberReading.h"
#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/GroupedNumberField.h"
#include "words/ui/WordsPanel.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>

class Busy;
class DecompPanel;
class PrimeJobs;
class WinLireMontant;
class WinNbresPremiers;
class ProgressWheel;
class QuitSequence;
class QCheckBox;
class QLabel;
class QTimer;

class WinMain : public QMainWindow {
    Q_OBJECT

  public:
    // `state` is the program's shared state and `busy` says whether the program is busy; both
    // outlive this window (the application object owns them), which hands them on.
    WinMain(ProgramState& state, Busy& busy, QWidget* parent = nullptr);
    ~WinMain() override;

    // The prime table and its background jobs, for the windows this one hands it to.
    PrimeJobs& Jobs() { return *m_jobs; }
    // Whether the program is busy, which this window's panels, the prime list window and the
    // menu bar follow.
    Busy& ProgramBusy() { return m_busy; }

    // Makes the window fit a screen of `screen` (less a margin for the desktop's panels): on a
    // screen smaller than the window, its controls keep their size and scroll in a smaller
    // window, and Tab brings each into sight. A screen that holds the window changes nothing.
    void FitScreen(QSize screen);

    // The opening's last steps, once the settings are applied and the greeting is over: the
    // commands are free and the handlers live (Busy::OpeningDone), the number field has the focus.
    void FinishOpening();

    // The prime list window (ListWindowLink.cpp), made on first use: null until then.
    WinNbresPremiers* ListWindow() const { return m_winNbresPremiers; }
    // Shows the prime list window, making it first when needed; it runs its opening.
    WinNbresPremiers& ShowListWindow();
    // The window that reads an amount in words (AmountWindowLink.cpp), made on first use, shown;
    // its figures, when the user hands them over, become the number, which every panel follows.
    WinLireMontant& ShowLireMontant();
    // Puts a number, given in its plain form, into the number field and dispatches it.
    void PutNumber(const QString& plain);
    // Closes the prime list window as the application quits (it records its bounds and the
    // per-line count); true when it is closed or was not open.
    bool CloseListWindow();
    // The quit goes on from the event loop (another window's "Stopper et quitter", a quit asked
    // before its sequence began).
    void QuitGoesOn();
    // A close while a computation runs, from this window or another: beeps and asks whether to stop
    // the computation and quit ("Stopper et quitter": the quit goes on once it has ended).
    void AskStopAndQuit();
    // Where the quit stands, told to whoever listens (StateChanged).
    QuitSequence& Quit() { return *m_quit; }

    // What this window keeps in the settings file (applied at the opening while the handlers are
    // quiet, collected at the quit). The window's place and the language are apart.
    struct Settings {
        bool formatAuto = true;
        std::optional<bool> listSelected;
        BasePanel::Choices bases;
        WordsPanel::Choices words;
    };
    void ApplySettings(const Settings& settings);
    Settings CollectSettings() const;
    QString LanguageCode() const;
    void SetLanguageRow(qint32 row);

    // Number entry and dispatch.
    void ChangeNbre();
    QString FormatNbre(QStringView text, bool grouped) const;

    // The three panels, given the current number. The base panel comes first and gives the number
    // the other two then follow: the number field's own, or, from the origin field, the one its
    // digits are, which the number field then shows. The other two read the number field when
    // called alone.
    NumberReading ConvNbreBaseD();
    void ConvNbreLettresD();
    void DecompPremDeb(bool onWorker);

    // Event handlers.
    void EditFieldNbre_TextChanged();
    bool EditFieldNbre_KeyDown(int key);
    void EditFieldBaseOrg_TextChanged();
    void TimerTempo_Action();
    void CheckBoxFormatAuto_ValueChanged();
    void PushButtDecomposer_Pressed();
    void SegButtListNb1ers_Pressed(bool checked);
    // The quit's next move: the close replayed, or the application's end once it was accepted.
    void GoOnWithQuit();

    // The primes file through the progress window (WinChargSauvNb1ers), with the shared
    // FichNbPrems and NbreNbPparLigne; `then` runs once the file work has ended.
    void LoadNb1ers(std::function<void()> then);
    void SaveNb1ers(std::function<void(bool written)> then);

    // Shut-down
    //   Every request to end the program comes here. A quit asked by the application (the quit
    //   menu item, the desktop session, SIGTERM: RequestQuit) is refused once and replayed from
    //   the event loop (QuitSequence::GoOn) as a close of this window, so that the close button
    //   and the quit go through one sequence, whose states QuitSequence keeps (QuitSteps.h): a
    //   running computation is stopped when the user agrees (the quit then waits to be told of its
    //   end, PrimeJobs::Idle), new primes are offered for saving when a usable primes file is set
    //   (the closing goes on from the save's end), the settings are written once
    //   (ClosingAccepted), and the sequence's last move quits the application.
    void RequestQuit();
    // The application is ending without its event loop (aboutToQuit, App closing the window):
    // a running job is stopped and finished, then the closing runs as for the close button.
    void CloseAtExit();

  signals:
    // The close is accepted and the quit sequence has begun (DrapOkQuit): the settings are to be
    // written now, while the windows still hold them. `listOpen`: the prime list window was open.
    void ClosingAccepted(bool listOpen);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildNumberRow(class QBoxLayout* layout, QWidget* central);
    void ConnectHandlers();
    void Event_Opening();
    // Returns true to refuse the close; `quitAsked` when the application asked for it.
    bool Event_CancelClosing(bool quitAsked);
    // The new primes question: whether to save them, or nothing when the close is called off.
    std::optional<bool> AskToSaveNewPrimes();
    // Whether a quit asked by the system keeps the new primes: there are some, and a usable primes
    // file to write them to.
    bool NewPrimesToKeep() const;
    // The close is accepted: the quit sequence begins (DrapOkQuit). `opened`: the opening had
    // completed (the settings are then written).
    void AcceptClosing(bool opened);
    bool Event_KeyDown(int key);
    void EnableCommands(bool on);
    bool Grouped() const;
    static GroupedNumberField::Forms NumberFieldForms();
    void StartDispatch();
    NumberReading ReadNumberField() const;
    NumberReading ConvertOriginField();
    void FollowNumber(const NumberReading& number);
    QString NumberFieldMessage(BaseError error) const;
    void ConvNbreLettresD(const NumberReading& number);
    void DecompPremDeb(const NumberReading& number, bool onWorker);
    void ConvertAgainFromSource();
    void RefreshListWindow();

    ProgramState& m_state;
    Busy& m_busy;
    PrimeJobs* m_jobs = nullptr;
    // Being edited (it has the focus): shown plain, its changes dispatched.
    GroupedNumberField* EditFieldNbre = nullptr;
    QLabel* StaticTextEnBase10 = nullptr;
    QCheckBox* CheckBoxFormatAuto = nullptr;
    ProgressWheel* ProgressWheel1 = nullptr;
    BasePanel* m_basePanel = nullptr;
    DecompPanel* m_decompPanel = nullptr;
    WordsPanel* m_wordsPanel = nullptr;
    WinNbresPremiers* m_winNbresPremiers = nullptr;
    WinLireMontant* m_winLireMontant = nullptr;
    QTimer* TimerTempo = nullptr;
    QuitSequence* m_quit = nullptr;

    // The close under way was asked by the application's quit (the sequence's last move).
    bool m_quitAsked = false;
    // The memory budget as the settings gave it (0: the machine's default), saved back as it came.
    // Where the pending dispatch comes from: the number field, or else the base panel's origin
    // field (whose decimal value then goes into the number field).
    bool m_dispatchFromNumberField = true;
};
