// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

// The main window's menu bar. The seven items the program handles (FichChoixFichNbP,
// FichSauvFichNbP, ApplePrefs, AideAide, AppleAPropos, AppleDon, AppleVMaJ) are enabled exactly
// when Flags::DrapMenu is true: Event_MenuBarSelected applies it whenever a menu opens, whenever
// App::EnableMenuBoutons runs, and again before an item's handler acts, so that a shortcut does
// nothing while the commands are held. The quit item, the edit items and the separators are
// never disabled by the program; the edit items act on the field that has the focus.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

  public:
    explicit MenuBar1(QWidget* parent = nullptr);
    ~MenuBar1() override;

    // The menu bar of the main window, or null while there is none.
    static MenuBar1* Instance();

    // Sets the enabled state of the seven program-handled items to Flags::DrapMenu.
    void Event_MenuBarSelected();
    // While the update check the user asked for waits for its answer, its item rests disabled.
    void SetUpdateCheckRunning(bool running);

    QMenu* FichMenu = nullptr;
    QAction* FichChoixFichNbP = nullptr;
    QAction* FichSauvFichNbP = nullptr;
    QAction* FichierQuitter = nullptr;

    QMenu* EditMenu = nullptr;
    QAction* EditUndo = nullptr;
    QAction* EditCut = nullptr;
    QAction* EditCopy = nullptr;
    QAction* EditPaste = nullptr;
    QAction* EditClear = nullptr;
    QAction* EditSelectAll = nullptr;
    QAction* ApplePrefs = nullptr;

    QMenu* AideMenu = nullptr;
    QAction* AideAide = nullptr;
    QAction* AppleAPropos = nullptr;
    QAction* AppleDon = nullptr;
    QAction* AppleVMaJ = nullptr;

  private:
    bool m_updateCheckRunning = false;

    void BuildFichMenu();
    void BuildEditMenu();
    void BuildAideMenu();
    void ConnectCommands();
    // Enables the edit items that the focused field can carry out, as the desktop does.
    void RefreshEditItems();
};
