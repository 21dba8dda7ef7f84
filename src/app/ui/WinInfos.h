// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_services/ui/MovableModal.h"

#include <QUrl>

class DevLogoCanvas;
class QLabel;
class QPushButton;
class QTextEdit;
struct ProgramState;

// The About window: the program's name, version, rights notice and information text, the two
// credited authors' web and e-mail links, the toolkit's logo (a link to its site) and the
// donation button. A movable modal window of 430 x 480 placed by the desktop; only BoutonOk,
// BevButtDon and BevButtDejDon close it. At start-up it also serves as the donation reminder:
// PrepareDonationReminder changes its text and shows the already-donated button.
class WinInfos : public MovableModal {
    Q_OBJECT

  public:
    enum class Mode { About, DonationReminder };

    // The donation buttons set DejaDonne in `state`.
    WinInfos(ProgramState& state, QWidget* parent);

    // Opens an About window modally over `parent` and returns when it has closed.
    static void ShowModal(Mode mode, ProgramState& state, QWidget* parent);

    // The donation reminder: the information area gets "Faire un don…", an empty line and the
    // donation text, its title line bold, underlined and 2 points larger; the caret goes to the
    // start; the already-donated button shows.
    void PrepareDonationReminder();

    // The address that the e-mail links open for `address`.
    static QUrl MailUrl(const QString& address);

    // A press began on that link and has not been released yet.
    bool OnWeb1 = false;
    bool OnWeb2 = false;
    bool OnEmail1 = false;
    bool OnEmail2 = false;
    bool OnDevLogo = false;

    void BoutonOk_Pressed();
    void BevButtDon_Pressed();
    void BevButtDejDon_Pressed();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* StaticTextNomProg = nullptr;
    QLabel* StaticTextVersion = nullptr;
    QLabel* StTextCopRight = nullptr;
    QTextEdit* TexteInfo = nullptr;
    QLabel* Web1 = nullptr;
    QLabel* Email1 = nullptr;
    QLabel* Web2 = nullptr;
    QLabel* Email2 = nullptr;
    QPushButton* BevButtDon = nullptr;
    QPushButton* BevButtDejDon = nullptr;
    DevLogoCanvas* CanvDevLogo = nullptr;
    QLabel* CanvIcon = nullptr;
    QPushButton* BoutonOk = nullptr;

    ProgramState& m_state;

    void BuildControls();
    void FillTexts();
    void ConnectLinks();
    void Event_Opening();
};
