// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/MovableModal.h"

class QCheckBox;
struct ProgramState;
class QPushButton;

// The preferences window: whether the program looks for a newer version at start-up
// (AutoCheckUpdt of the program's shared state). A movable modal window of 400 x 99, 30 pixels below the main
// window's top and centred on it, kept within the main screen's width. OK keeps the choice, Annuler (and
// Escape) leaves it; the value reaches the settings file at the next quit.
class WinPrefs : public MovableModal {
    Q_OBJECT

  public:
    // `parent` is the main window, which the window is placed on.
    WinPrefs(ProgramState& state, QWidget* parent);

    // Opens a preferences window modally over `parent` and returns when it has closed.
    static void ShowModal(ProgramState& state, QWidget* parent);

    // The left of this window: centred on the main window, at least 0, at most the screen's
    // width minus this window's, truncated to a whole pixel.
    static int PlaceLeft(int mainLeft, int mainWidth, int ownWidth, int screenWidth);

    void PushButtOk_Pressed();
    void PushButtAnnuler_Pressed();

    // Escape is the cancel button's key.
    void reject() override { PushButtAnnuler_Pressed(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Event_Opening();

    ProgramState& m_state;
    QCheckBox* CheckBoxAutoUpdt = nullptr;
    QPushButton* PushButtOk = nullptr;
    QPushButton* PushButtAnnuler = nullptr;
};
