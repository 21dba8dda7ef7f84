// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenuBar>

class Busy;
class QAction;
class QMenu;

// The main window's menu bar. The seven items the program handles (FichChoixFichNbP,
// FichSauvFichNbP, ApplePrefs, AideAide, AppleAPropos, AppleDon, AppleVMaJ) are enabled exactly
// when the program's commands are free (Busy::CommandsFree): Event_MenuBarSelected applies it
// whenever a menu opens, whenever Busy announces the command state, and again before an item's command is
// asked for, so that a shortcut does nothing while the commands are held. Each item asks for its command
// through a signal, which the application connects. The quit item, the edit items and the separators are
// never disabled by the program; the edit items act on the field that has the focus. Tests find the items by
// their object names.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

  public:
    explicit MenuBar1(Busy& busy, QWidget* parent = nullptr);
    ~MenuBar1() override;

    // Enables the seven program-handled items when the commands are free; EnableMenuBoutons's
    // announcement comes here as well.
    void Event_MenuBarSelected();
    // While the update check the user asked for waits for its answer, its item rests disabled.
    void SetUpdateCheckRunning(bool running);

  signals:
    // One per command: the user chose the item (menu or shortcut) while it was enabled.
    void ChooseFileAsked();
    void SaveFileAsked();
    void PrefsAsked();
    void HelpAsked();
    void AboutAsked();
    void DonationAsked();
    void UpdateCheckAsked();
    void QuitAsked();
    // "Lire un montant en lettres…": never held, the window only reads what is typed in it.
    void ReadAmountAsked();

  private:
    Busy& m_busy;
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
    QAction* EditLireMontant = nullptr;
    QAction* ApplePrefs = nullptr;

    QMenu* AideMenu = nullptr;
    QAction* AideAide = nullptr;
    QAction* AppleAPropos = nullptr;
    QAction* AppleDon = nullptr;
    QAction* AppleVMaJ = nullptr;

    bool m_updateCheckRunning = false;

    void BuildFichMenu();
    void BuildEditMenu();
    void BuildAideMenu();
    void ConnectCommands();
    // Enables the edit items that the focused field can carry out, as the desktop does.
    void RefreshEditItems();
};
