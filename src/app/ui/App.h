// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class UpdateCheck;
class WinMain;

// The application object: the program-wide state that outlives a window. It creates each window
// once and hands it what it needs, so that no window looks another one up.
class App : public QObject {
    Q_OBJECT

  public:
    explicit App(QObject* parent = nullptr);
    ~App() override;

    // The single application object, or null before it is made.
    static App* Instance();

    // How the main window opens: as the program (the screen and data folder checks, the settings
    // read, the greeting; the settings written at the close), or bare (factory defaults, no file
    // read or written, no greeting) for programs that measure the window.
    enum class Opening { Program, Bare };
    // Opens and shows the main window, the program's start: the launch is stamped first
    // (DrapOkQuit false, DateDuJour now), then the opening runs. When the screen is too small the
    // user is told, the window closes and the application quits (OpeningFailed); an unusable data
    // folder or settings file is told once, and the program runs without saving its settings.
    // A quit asked during the opening (SIGTERM during the greeting) ends the greeting and is
    // carried out once the event loop runs. Made once; later calls return the same window.
    WinMain& OpenWinMain(Opening opening = Opening::Program);
    // The last opening stopped at the start-up checks.
    bool OpeningFailed() const { return m_openingFailed; }
    // A quit was asked while the opening ran its start-up dialogs; it runs once they are over.
    bool QuitAskedDuringOpening() const { return m_quitDuringOpening; }
    // Closes the main window through its closing (the settings are written when the opening
    // completed), then destroys it (a running job is stopped and joined first).
    void CloseWinMain();
    // A quit asked by the application (the quit menu item, the desktop session, SIGTERM, SIGINT,
    // SIGHUP): it goes through the main window's closing, one quit timer shot later.
    void RequestQuit();

    // The settings file (AppPrefs.cpp). PrefsCharger reads it from DossierPref and applies it
    // to this object and the main window while the handlers are quiet; it returns true for a first
    // run (no file). A bad value is told once and passed over; a file that cannot be read is told
    // once and never written over during the run. PrefsSauver writes it from them; `listOpen`
    // says whether the prime list window is open. A write that fails is told (file and cause),
    // the old file stays whole, and the quit goes on.
    bool PrefsCharger();
    void PrefsSauver(bool listOpen);
    // "Marvolentix Prefs.txt" in DossierPref; empty without a data folder.
    QString SettingsFilePath() const;

    // The data folder found at the opening (DefDossAppDataPref); none before or when unusable.
    std::optional<QString> DossierPref;
    // The settings file's "Afficher HelpTag" (tooltips shown), held while the program runs.
    bool AffHelpTag = true;

    // Test seam: the main screen's size as the opening sees it. Empty in the program (the primary
    // screen).
    static std::function<QSize()> ScreenSizeSeam;
    static QSize ScreenSize();
    // The main window, parent of the program's modal windows; null before it opens.
    QWidget* MainWindow() const;

    // Announces Flags::DrapMenu to every window, which enables or disables its listed controls
    // (CommandSwitch), the menu bar's commands among them. The number field, the origin-base
    // field and "Décomposer" keep their state.
    static void EnableMenuBoutons();

    // The menu commands (AppCommands.cpp). Each does nothing while its item is disabled, and
    // returns true: the command is handled.
    bool _AideAide_Action();
    bool _AppleAPropos_Action();
    bool _AppleDon_Action();
    bool _ApplePrefs_Action();
    bool _AppleVMaJ_Action();
    bool _FichChoixFichNbP_Action();
    bool _FichSauvFichNbP_Action();

    // The update check (URLCnctVerMaJ, TimerVerMaJ, VrfVerMaJ): one per run, made at first use.
    UpdateCheck& UpdateChecker();

    // The program's open windows (AppWindows.cpp): how many, and the i-th from 0.
    static qint16 Fnct_NbFenetrs();
    static QWidget* Fnct_FenetrNo(qint16 i);

    // Left, top, width and height of the prime list window; empty until known.
    QList<qint16> WinNBP;
    // The primes file, by its absolute path; none until the user chooses one.
    std::optional<QString> FichNbPrems;
    // Check for a newer version at start-up.
    bool AutoCheckUpdt = false;
    // The quit sequence has begun.
    bool DrapOkQuit = false;
    // The moment of this launch, set when the main window opens.
    std::optional<QDateTime> DateDuJour;
    // The launch moment recorded at the previous quit.
    std::optional<QDateTime> DateDerLaunch;
    // The donation page was visited, or the user said so: no donation reminder at start-up.
    bool DejaDonne = false;

  private:
    bool StartUpChecksPass();

    std::unique_ptr<WinMain> m_winMain;
    UpdateCheck* m_updateCheck = nullptr; // child of this object
    bool m_openingFailed = false;
    bool m_useSettingsFile = true;
    // The settings file could not be read, or there is no data folder: nothing is written, and
    // no greeting is shown, the earlier runs being unknown.
    bool m_settingsWritable = true;
    // The opening runs its start-up dialogs (load, greeting); a quit asked meanwhile waits for it.
    bool m_opening = false;
    bool m_quitDuringOpening = false;
    // The settings' primes file, as written there, when it named nothing reachable at the start
    // (a volume not mounted): written back as it was unless the user chooses another file.
    QString m_fichNbPremsAbsent;
};
