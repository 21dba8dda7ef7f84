// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/core/ProgramState.h"
#include "ui_services/ui/Busy.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MenuBar1;
class QWidget;
class UpdateCheck;
class WinAide;
class WinMain;

// The application object: it owns the program's shared state (ProgramState) and whether the
// program is busy (Busy), which outlive a window, creates the main window and its menu bar once
// and hands both by reference to the windows that need them (the dialogs, free functions, reach
// the Busy through DialogGuard, to which it is handed once here); the windows tell it what they need through
// signals. No window looks the application or another window up.
class App : public QObject {
    Q_OBJECT

  public:
    explicit App(QObject* parent = nullptr);
    ~App() override;

    // What the windows share while the program runs (the primes file, the list window's bounds,
    // the quit state, the launch dates…).
    ProgramState& State() { return m_state; }
    const ProgramState& State() const { return m_state; }
    // Whether the program is busy: the commands held, the handlers muted, the stop request, the
    // runner of the background jobs.
    Busy& ProgramBusy() { return m_busy; }
    // Makes the windows' listed controls and the menu bar follow the commands' state now.
    void EnableMenuBoutons() { m_busy.Announce(); }

    // How the main window opens: as the program (the screen and data folder checks, the settings
    // read, the greeting; the settings written at the close), or bare (factory defaults, no file
    // read or written, no greeting) for programs that measure the window.
    enum class Opening { Program, Bare };
    // Opens and shows the main window, the program's start: the launch is stamped first
    // (DrapOkQuit false, DateDuJour now), then the opening runs. The window fits the screen,
    // scrolling on a small one; an unusable data folder or settings file is told once, and the
    // program runs without saving its settings.
    // A quit asked during the opening (SIGTERM during the greeting) ends the greeting and is
    // carried out once the event loop runs. Made once; later calls return the same window.
    // The primes file is read as a background job: when there is one to read, the opening goes
    // on from the event loop once it is read (OpeningUnderWay until then).
    WinMain& OpenWinMain(Opening opening = Opening::Program);
    // The opening has not yet come to its end (the primes file is being read, or the greeting).
    bool OpeningUnderWay() const { return m_opening; }
    // A quit was asked while the opening ran its start-up dialogs; it runs once they are over.
    bool QuitAskedDuringOpening() const { return m_quitDuringOpening; }
    // A quit was asked while the message of damage found in the background was up: it has been
    // closed, and the quit goes on from its close.
    bool QuitWaitsForDamageMessage() const { return m_quitAfterDamageMessage; }
    // A quit was asked while dialogs or movable modal windows were up: they are closing (a save
    // goes on to its end), and the quit goes on once the last has gone.
    bool QuitWaitsForModals() const { return m_quitAfterModals; }
    // Closes the main window through its closing (the settings are written when the opening
    // completed), then destroys it (a running job is stopped and joined first).
    void CloseWinMain();
    // A quit asked by the application (the quit menu item, the desktop session, SIGTERM, SIGINT,
    // SIGHUP): it goes through the main window's closing, from the event loop.
    void RequestQuit();
    // The same, asked by the system (SIGTERM, SIGINT, SIGHUP, the desktop session's end), which
    // waits for no answer: no question is asked from now on.
    void RequestQuitFromSystem();

    // The settings file (AppPrefs.cpp). PrefsCharger reads it from the data folder and applies it
    // to this object and the main window while the handlers are quiet; it returns true for a first
    // run (no file). A bad value is told once and passed over; a file that cannot be read is told
    // once and never written over during the run. PrefsSauver writes it from them; `listOpen`
    // says whether the prime list window is open. A write that fails is told (file and cause),
    // the old file stays whole, and the quit goes on.
    bool PrefsCharger();
    void PrefsSauver(bool listOpen);
    // The settings file is a link to another of the user's files: it is left alone, the settings
    // are not written during this run, and the user is told once.
    void TellForeignSettingsLink(const QString& target);
    // "Marvolentix Prefs.txt" in the data folder; empty without a data folder.
    QString SettingsFilePath() const;

    // The data folder found at the opening (DefDossAppDataPref); none before or when unusable.
    const std::optional<QString>& DataFolder() const { return m_dataFolder; }

    // The main window, parent of the program's modal windows; null before it opens.
    QWidget* MainWindow() const;

    // The menu commands (AppCommands.cpp), which the menu bar asks for only while their item is
    // enabled.
    void AideAide_Action();
    void AppleAPropos_Action();
    void AppleDon_Action();
    void ApplePrefs_Action();
    void AppleVMaJ_Action();
    void FichChoixFichNbP_Action();
    void FichSauvFichNbP_Action();

    // The update check (URLCnctVerMaJ, VrfVerMaJ): one per run, made at first use.
    UpdateCheck& UpdateChecker();

  private:
    void StartUpChecks();
    // The opening's steps after the primes file: the greeting, the commands and handlers live,
    // the update check.
    void FinishOpening(bool firstRun);
    // The main window's menu bar, its commands connected to this object.
    void InstallMenuBar();
    // Runs `then` once the dialogs and modal windows up have closed, dialogs resumed.
    void WhenModalsClosed(std::function<void()> then);

    ProgramState m_state;
    // Made before the windows and gone after them.
    Busy m_busy;
    Busy* m_outerDialogOwner = nullptr;
    std::optional<QString> m_dataFolder;
    std::unique_ptr<WinMain> m_winMain;
    QPointer<MenuBar1> m_menuBar;         // owned by the main window
    UpdateCheck* m_updateCheck = nullptr; // child of this object
    QPointer<WinAide> m_winAide;          // the user guide, owned by the main window
    bool m_useSettingsFile = true;
    // The settings file could not be read or is a link to another file, or there is no data
    // folder: nothing is written, and
    // no greeting is shown, the earlier runs being unknown.
    bool m_settingsWritable = true;
    // The opening runs its start-up dialogs (load, greeting); a quit asked meanwhile waits for it.
    bool m_opening = false;
    bool m_quitDuringOpening = false;
    bool m_quitAfterDamageMessage = false;
    bool m_quitAfterModals = false;
    // The settings' primes file, as written there, when it named nothing reachable at the start
    // (a volume not mounted): written back as it was unless the user chooses another file.
    QString m_fichNbPremsAbsent;
};
