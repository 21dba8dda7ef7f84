// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>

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

    // Announces Flags::DrapMenu to every window, which enables or disables its listed controls
    // (CommandSwitch). The number field, the origin-base field and "Décomposer" keep their state.
    static void EnableMenuBoutons();

    // The quit sequence has begun.
    bool DrapOkQuit = false;
    // The moment of this launch, set when the main window opens.
    std::optional<QDateTime> DateDuJour;

  private:
    std::unique_ptr<WinMain> m_winMain;
};
