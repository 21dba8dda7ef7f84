// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QWidget;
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

    // Opens the main window, the program's start: the launch is stamped first (DrapOkQuit false,
    // DateDuJour now). Made once; later calls return the same window.
    WinMain& OpenWinMain();
    // Closes and destroys the main window (a running job is stopped and joined first).
    void CloseWinMain();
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
    std::unique_ptr<WinMain> m_winMain;
};
