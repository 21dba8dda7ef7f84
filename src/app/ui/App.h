// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

// The application object: the program-wide state that outlives a window, and the switch that
// makes the commands follow Flags::DrapMenu.
class App : public QObject {
    Q_OBJECT

  public:
    explicit App(QObject* parent = nullptr);
    ~App() override;

    // The single application object, or null before it is made.
    static App* Instance();

    // Enables the listed main-window controls exactly when Flags::DrapMenu is true. The number
    // field, the origin-base field and the "Décomposer" button keep their own state.
    static void EnableMenuBoutons();

    // The quit sequence has begun.
    bool DrapOkQuit = false;
    // The moment of this launch, set when the main window opens.
    std::optional<QDateTime> DateDuJour;
};
