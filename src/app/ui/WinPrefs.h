// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/MovableModal.h"

class QCheckBox;
class QPushButton;

// The preferences window: whether the program looks for a newer version at start-up
// (App::AutoCheckUpdt). A movable modal window of 400 x 99, 30 pixels below the main window's
// top and centred on it, kept within the main screen's width. OK keeps the choice, Annuler
// (and Escape) leaves it; the value reaches the settings file at the next quit.
class WinPrefs : public MovableModal {
    Q_OBJECT

  public:
    explicit WinPrefs(QWidget* parent = nullptr);

    // Opens a preferences window modally and returns when it has closed.
    static void ShowModal();

    // The left of this window: centred on the main window, at least 0, at most the screen's
    // width minus this window's, truncated to a whole pixel.
    static int PlaceLeft(int mainLeft, int mainWidth, int ownWidth, int screenWidth);

    QCheckBox* CheckBoxAutoUpdt = nullptr;
    QPushButton* PushButtOk = nullptr;
    QPushButton* PushButtAnnuler = nullptr;

    void PushButtOk_Pressed();
    void PushButtAnnuler_Pressed();

    // Escape is the cancel button's key.
    void reject() override { PushButtAnnuler_Pressed(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Event_Opening();
};
